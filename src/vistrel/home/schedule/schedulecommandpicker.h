#pragma once
// CScheduleCommandPicker: the keypad and switch commands to add to a lighting schedule's event.
#include "core/zvserver.h"
#include "vistrel/home/schedule/lightcommandwnd.h"
#include "widgets/tabs/trregion.h"

// The keypad and switch commands to add, one tab each.
class CScheduleCommandPicker : public CTRRegion {
public:
    enum : int { kSwitchesFlag = 1, kKeypadsFlag = 2 };
    enum : int { kKeypadsTab = 1003, kSwitchesTab = 1004 };

    CScheduleCommandPicker(CZVWindow* parent, CZVRect rect, int styleClass, COLORREF backColour,
                           ILightCommandOwner* owner, int kinds, CZVServer& server);

    int OnCommand(int id) override;

private:
    friend struct CScheduleCommandPickerTestPeer;

    void ShowCommands(int id, bool redraw);

    CZVServer& m_server;
    ILightCommandOwner* m_owner;
    CLightCommandWnd* m_commands = nullptr;
};
