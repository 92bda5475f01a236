#pragma once
// CSecurityZonesPage: the "Status" sub-tab of the security page for one
// partition: a line that tells whether it is armed, arming, in entry delay,
// in alarm or ready (a red panel in its place during an alarm), the arming
// keypad where the partition offers one, and the lists of system faults,
// bypassed zones and faulted zones, with the bypass buttons.
#include <memory>

#include "vistrel/home/security/securitymodel.h"
#include "widgets/window/lendablechild.h"
#include "widgets/window/zvwindow.h"

class CRRegion;
class CSecurityKeypadWnd;
class CTextList;
class CZVLabel;

// The status line of a status word, and whether it is the alarm's white.
struct CSecurityStatusText {
    CZVString text;
    int white = 0;
};
CSecurityStatusText SecurityStatusText(const CSecurityPartition& partition);

class CSecurityZonesPage : public CZVWindow {
public:
    static constexpr int kBypass = 1000;
    static constexpr int kUnbypass = 1001;
    static constexpr int kRefreshDelay = 5000;  // ms after an arm or disarm
    static constexpr COLORREF kAlarmFace = 0x0A0AC8;

    CSecurityZonesPage(CZVWindow* parent, CZVRect rect, CSecurityPartition* partition);
    // Whether a page of the rect, in the window's tree, holds the partition's keypad: the partition
    // offers one and the page has the height for its keys beside the lists.
    static bool HoldsKeypad(CZVWindow& window, CZVRect rect, const CSecurityPartition& partition);
    ~CSecurityZonesPage() override;

    int OnCommand(int id) override;
    void OnTimer() override;

private:
    friend struct CSecurityZonesPageTestPeer;

    CZVLabel* GetShownLabel() const { return m_alarmShown ? m_alarmLabel : m_statusLabel; }

    std::unique_ptr<CRRegion> MakePanel(CZVRect band, CZVLabel** label);
    // The lists in the column at the page's right, as many as it has room for.
    void MakeBlocks(CZVRect column);
    CTextList* MakeBlock(CZVRect rect, int captionHeight, const char* caption, const char* emptyText, COLORREF colour);
    void Refresh();
    void FillZones(CTextList* list, int32_t listed, int32_t active);
    void ShowAlarmPanel(bool alarm);
    void UpdateStatusText(bool redraw);
    // The zone of the list's selected row to the gateway; nothing without one.
    void SendZone(CTextList* list, uint16_t request);

    CSecurityPartition* m_partition;
    // The one shown is among the children, the other held hidden.
    CLendableChild<CRRegion> m_statusPanel;
    CLendableChild<CRRegion> m_alarmPanel;
    CZVLabel* m_statusLabel = nullptr;
    CZVLabel* m_alarmLabel = nullptr;
    bool m_alarmShown = false;
    CSecurityKeypadWnd* m_keypad = nullptr;
    // Each null where the page is too low for it (and the bypassed zones where bypassing is not allowed).
    CTextList* m_faults = nullptr;
    CTextList* m_bypassed = nullptr;
    CTextList* m_zoneFaults = nullptr;
    bool m_working = false;
};
