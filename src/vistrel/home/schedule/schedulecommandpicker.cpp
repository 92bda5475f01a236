/*
 * Shows keypad or switch commands under up to two tabs, with one command window alive at a time.
 * The kinds flags decide at construction which tabs exist, and a tab's command rebuilds the window
 * in the matching mode. Picked commands go from that window straight to the owner.
 */
#include "vistrel/home/schedule/schedulecommandpicker.h"

#include <utility>
#include <vector>

CScheduleCommandPicker::CScheduleCommandPicker(CZVWindow* parent, CZVRect rect, int styleClass, COLORREF backColour,
                                               ILightCommandOwner* owner, int kinds, CZVServer& server)
    : CTRRegion(parent, rect, styleClass, backColour), m_server(server), m_owner(owner) {
    std::vector<CTabDescriptor> descriptors;
    int count = 0;
    // Keypads must be added before switches, since ShowCommands derives the tab position from the
    // id.
    if (kinds & kKeypadsFlag) descriptors.push_back({"Add Keypad Commands", kKeypadsTab}), ++count;
    if (kinds & kSwitchesFlag) descriptors.push_back({"Add Switch Commands", kSwitchesTab}), ++count;
    SetTabCount(count, true, descriptors);
    GetTabs()->SetFaceColor(GetFaceColor());
    GetTabs()->SetTabsPerRow(2, count);
    // With neither flag set there is no tab and no command window.
    if (count > 0) ShowCommands(kinds & kKeypadsFlag ? kKeypadsTab : kSwitchesTab, false);
}

void CScheduleCommandPicker::ShowCommands(int id, bool redraw) {
    if (m_commands) {
        if (redraw) EraseChildArea(m_commands);
        DestroyChild(std::exchange(m_commands, nullptr));
    }
    CZVRect rect;
    GetContentRect(&rect);
    const int mode = id == kKeypadsTab ? CLightCommandWnd::kKeypads : CLightCommandWnd::kSwitches;
    // With both tabs, ids 1003 and 1004 give positions 0 and 1; a lone tab is at 0 whichever kind
    // it is.
    GetTabs()->Select(GetTabs()->GetTabCount() > 1 ? id - kKeypadsTab : 0, 0);
    m_commands = &AddChild<CLightCommandWnd>(m_owner, rect, GetStyleClass(), mode, m_server);
    if (redraw) m_commands->Redraw();
}

int CScheduleCommandPicker::OnCommand(int id) {
    if (id == kKeypadsTab || id == kSwitchesTab) ShowCommands(id, true);
    return 1;
}
