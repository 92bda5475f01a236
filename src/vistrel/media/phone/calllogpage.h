#pragma once
// CCallLogPage: the phone panel's "Incoming Calls" tab: the calls the
// gateway logged, how many and over which days, the caller of a call in
// progress, and the call's audio when the gateway offers it. While a caller
// is shown or call audio plays, touching the list does not move the
// selection.
#include "av/audioface.h"
#include "core/zvserver.h"
#include "vistrel/media/phone/callinprogress.h"
#include "vistrel/media/phone/phonestatus.h"
#include "widgets/window/zvwindow.h"

class CCallerIdList;
class CZV3DButton;
class CZVLabel;
class CZVLevelBar;

class CCallLogPage : public CZVWindow, public CSocketSink {
public:
    enum Command : int { kUp = 1001, kDown = 1002, kVolume = 1004, kListChanged = 1009 };
    enum State : int { kCallerShown = 0x10, kCallAudio = 0x40 };
    static constexpr int kTimerInterval = 200;  // ms

    CCallLogPage(CZVWindow* parent, CZVRect rect, int styleClass, CZVServer& server);
    ~CCallLogPage() override;

    int OnCommand(int id) override;
    void OnTimer() override;
    void OnKeyDown(int key, int flags) override;
    void OnMessage(CZVMSG* message) override;
    virtual void HandleCommand(int id, bool redraw);

    CCallerIdList* GetList() const { return m_list; }
    CZVLabel* GetInfoLine(int line) const { return line == 0 ? m_top.line1 : m_top.line2; }
    int GetState() const { return m_state; }

private:
    void UpdateStatus(bool redraw);
    void UpdateArrows(bool redraw);
    void UpdateProgress(bool redraw);
    void UpdateDisplay(bool redraw);
    void Reload();

    // The player that the call's audio plays on (null: none); it is stopped as the page goes.
    IAudioPlayer* m_audio;
    CCallerIdList* m_list = nullptr;
    PhonePageTop m_top;
    CZV3DButton* m_up = nullptr;
    CZV3DButton* m_down = nullptr;
    bool m_reloadPending = true;
    int m_state = 0;
    CCallInProgress m_call{m_state, kCallerShown, kCallAudio};
    int m_current = -1;
};
