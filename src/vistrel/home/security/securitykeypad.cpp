/*
 * Lays out the arming modes over a numeric keypad and runs the entry of a code. A mode button
 * starts an entry, digits collect in m_code, and Enter, pressed or reached by itself, sends the
 * request and ends the entry. m_selected is the state the rest hangs on: while it is -1 the keys
 * are off and the mode checks follow the partition; otherwise the checks are left alone. Cancel or
 * a timeout noticed in OnIdle ends an entry without sending.
 */
#include "vistrel/home/security/securitykeypad.h"

#include <algorithm>
#include <utility>

#include "core/messages/securitymessages.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "vistrel/shell/mainwnd.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/pads/numerickeypad.h"
#include "widgets/regions/rregion.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kBandGap = 5;
constexpr int kCellGap = 2;
constexpr int kKeyGap = 2;
constexpr int kBothOptionalKeys = 3;
constexpr int kSmallestKeyFont = 11;
constexpr int kKeyFontDivisor = 7;
constexpr const char* kKeySound = "beep2.wav";
constexpr int kModesPerRow = 4;
constexpr int kKeyRows = 4;
constexpr int kLeastRowHeight = 2 * kSmallestKeyFont;  // a row of keys or modes, its gaps and bevels
constexpr int kBareKeyFontShare = 75;                  // % of a key's height its caption takes without the panel

// Rounds up, for a count of zero or more and a positive divisor: 5 over 4 gives (5 + 3) / 4 = 2.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

// Spreads the modes evenly over the rows they need: 5 modes take 2 rows, then CeilDiv(5, 2) = 3
// columns, not 4 and a lone one. No modes still yield a grid of 1 by 1, so callers can divide by
// its rows.
CSecurityModeGrid SecurityModeGrid(int modes) {
    CSecurityModeGrid grid;
    grid.rows = std::max(1, CeilDiv(modes, kModesPerRow));
    grid.columns = modes <= 1 ? 1 : CeilDiv(modes, grid.rows);
    return grid;
}

int CSecurityKeypadWnd::LeastHeight(int modes) {
    // For 5 modes this is (2 + 4) * 22 + 5 = 137.
    return (SecurityModeGrid(modes).rows + kKeyRows) * kLeastRowHeight + kBandGap;
}

CSecurityKeypadWnd::CSecurityKeypadWnd(CZVWindow* parent, CZVRect rect, CSecurityPartition* partition)
    : CZVWindow(parent, rect, kClassPage), m_partition(partition) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
    const CSecurityModeGrid grid = SecurityModeGrid(m_partition->GetShownModeCount());
    // The mode rows take their share of all rows: one mode row in a height of 245 gets 245 / 5 =
    // 49, and the keys get 245 - 49 - 5 = 191.
    const int band = grid.rows * rect.h / (grid.rows + kKeyRows);
    BuildModeButtons(CZVRect(0, 0, rect.w, band));
    BuildKeys(CZVRect(0, band + kBandGap, rect.w, rect.h - band - kBandGap));
    EnableKeys(false, false);
    UpdateModeChecks();
}

CSecurityKeypadWnd::~CSecurityKeypadWnd() = default;

// The command id of a button is kFirstMode plus its place among the shown modes, and OnCommand
// turns it back into that index. Buttons are therefore stored in the same order.
void CSecurityKeypadWnd::BuildModeButtons(CZVRect band) {
    const int count = m_partition->GetShownModeCount();
    if (count == 0) return;
    const CSecurityModeGrid grid = SecurityModeGrid(count);
    const int rowHeight = band.h / grid.rows;
    CCaptionFitter fitter(this);
    for (int row = 0, placed = 0; row < grid.rows && placed < count; ++row) {
        // A short last row shares the full width among its own buttons: 5 modes in a width of 300
        // give three of 100 and then two of 150.
        const int cells = std::min(grid.columns, count - placed);
        const int cellWidth = band.w / cells;
        for (int cell = 0; cell < cells; ++cell, ++placed) {
            CZVRect rect(band.x + cell * cellWidth, band.y + row * rowHeight, cellWidth, rowHeight);
            rect.Deflate(kCellGap / 2, kCellGap / 2);
            CZVCheckButton* button = AddCheckButton(this, rect, kFirstMode + placed, kClassMediumButton,
                                                    CZVString(m_partition->GetShownMode(placed)->name.c_str()));
            button->SetTextFormat(kTextCentred);
            fitter.AddWindow(button);
            m_modeButtons.push_back(button);
        }
    }
    // The early return for no modes guarantees that there is a front button here.
    fitter.Apply(m_modeButtons.front()->GetFontSize());
}

void CSecurityKeypadWnd::BuildKeys(CZVRect rect) {
    // A width of 140 gives a font of 20; a width of 70 gives 10, which is replaced by the
    // smallest, 11.
    const int font = rect.w / kKeyFontDivisor > 10 ? rect.w / kKeyFontDivisor : kSmallestKeyFont;
    m_panel = &AddChild<CRRegion>(rect, kClassPanel);
    m_panel->SetBackColor(GetFaceColor());
    CZVRect client(0, 0, rect.w, rect.h);
    // The keys stand clear of the panel's rounded corners above and below them; beside them, where
    // the keys' own ends are rounded, clear of its edge only: "Cancel" needs the width.
    client.Deflate(m_panel->GetEdgeInset(), m_panel->GetCornerInset());
    // The panel stays only if its inner height reaches 4 * 22 = 88.
    if (client.h >= kKeyRows * kLeastRowHeight) {
        BuildKeypad(m_panel, client, kKeyGap, font, kKeySound, kBothOptionalKeys, m_keys, false, kClassLargeButton);
        return;
    }
    // A panel too low for rows of keys with room for their captions gives way to the keys alone,
    // their captions as tall as their rows let them be.
    DestroyChild(std::exchange(m_panel, nullptr));
    // A height of 80 leaves 80 / 4 - 4 = 16 for a key, so its caption is at most 16 * 75 / 100 =
    // 12.
    const int keyHeight = rect.h / kKeyRows - 2 * kKeyGap;
    BuildKeypad(this, rect, kKeyGap, std::min(font, keyHeight * kBareKeyFontShare / 100), kKeySound, kBothOptionalKeys,
                m_keys, false, kClassLargeButton);
}

CZVCheckButton* CSecurityKeypadWnd::GetModeButton(int index) const {
    return index >= 0 && index < GetModeButtonCount() ? m_modeButtons[static_cast<size_t>(index)] : nullptr;
}

CZV3DButton* CSecurityKeypadWnd::GetKey(int id) const {
    for (CZV3DButton* key : m_keys)
        if (key && key->GetCommandId() == id) return key;
    return nullptr;
}

void CSecurityKeypadWnd::EnableKeys(bool on, bool redraw) {
    for (CZV3DButton* key : m_keys)
        if (key) key->Enable(on, redraw);
}

// Sets m_selected first because UpdateModeChecks returns early during an entry; the checks come
// back only once it is -1. The typed digits are cleared both at the start and at the end, so none
// carry over into the next entry.
void CSecurityKeypadWnd::SelectMode(int index) {
    m_selected = index < 0 ? -1 : index;
    if (m_selected >= 0) {
        m_entryTick = platform::GetTickCount();
        EnableKeys(true, true);
        UpdateModeChecks();
        if (CZVCheckButton* button = GetModeButton(m_selected)) button->SetBlink(1);
    } else {
        EnableKeys(false, true);
        UpdateModeChecks();
        for (CZVCheckButton* button : m_modeButtons) button->SetBlink(0);
    }
    m_code.clear();
}

void CSecurityKeypadWnd::UpdateModeChecks() {
    if (m_selected >= 0) return;
    const int32_t status = m_partition->GetStatusWord();
    // When not armed, button 0 is checked; when armed in the mode of index 2, button 2 is.
    const int checked = (status & kSecurityArmed) ? m_partition->GetCurrentModeIndex() : 0;
    for (int i = 0; i < GetModeButtonCount(); ++i) {
        // Armed in the first shown mode (the disarm mode) checks nothing.
        const int on = i == checked && (i >= 1 || !(status & kSecurityArmed));
        m_modeButtons[static_cast<size_t>(i)]->SetCheck(on, true);
    }
}

int CSecurityKeypadWnd::OnCommand(int id) {
    if (id >= kFirstMode && id <= kLastMode) {
        // Ending the running entry first stops the blinking of its button before the new one
        // starts.
        if (m_selected >= 0) SelectMode(-1);
        SelectMode(id - kFirstMode);
        const CSecurityMode* mode = m_partition->GetShownMode(m_selected);
        // Goes straight to Enter, with the code still empty from SelectMode.
        if (mode && mode->armWithoutCode) return OnCommand(kEnter);
        // A goal of 0 turns off sending by itself, and the entry then waits for Enter. With a goal
        // of 4 the fourth digit sends it.
        m_codeGoal = mode ? std::clamp(mode->codeLength, 0, 255) : 0;
    } else if (id >= kFirstDigit && id <= kLastDigit) {
        if (m_selected < 0) return 1;
        m_entryTick = platform::GetTickCount();
        m_code += static_cast<char>('0' + (id - kFirstDigit));
        if (m_codeGoal > 0 && static_cast<int>(m_code.size()) >= m_codeGoal) return OnCommand(kEnter);
    } else if (id == kCancel) {
        SelectMode(-1);
    } else if (id == kEnter) {
        // Without a chosen mode there is nothing to send.
        if (m_selected < 0) return 1;
        // SendRequest reads m_selected and m_code, so the entry may end only after it. It ends
        // whether or not the request succeeded, but the parent hears only of success.
        if (SendRequest() && GetParent()) GetParent()->OnCommand(kSecurityArmedOrDisarmed);
        SelectMode(-1);
    }
    return 1;
}

// The shown mode of index 0 stands for disarming and is sent with its own message id and a mode
// value of 0. The fields go out in the order partition, mode value, code.
int CSecurityKeypadWnd::SendRequest() {
    const CSecurityMode* mode = m_partition->GetShownMode(m_selected);
    CZVServer* server = m_partition->GetServer();
    if (!mode || !server) return 0;
    const bool disarm = m_selected == 0;
    CZVMSG request(0, disarm ? ZVM_SECURITY_DISARMQ : ZVM_SECURITY_ARMQ);
    request.WriteInt(m_partition->GetPartitionId());
    request.WriteInt(disarm ? 0 : mode->value);
    request.WriteString(m_code);
    CZVQuery query(*server);
    CZVMSG* answer = nullptr;
    return query.Query(&answer, &request);
}

IdleResult CSecurityKeypadWnd::OnIdle(bool busy) {
    // Choosing a mode and typing a digit both restart the 30 seconds.
    if (m_selected >= 0 && platform::GetTickCount() - m_entryTick > kEntryTimeout) SelectMode(-1);
    return CZVWindow::OnIdle(busy);
}

// The state of the keys is read before the base class call and put back after it, so enabling the
// window does not open the keys without a mode. The first key speaks for all, since EnableKeys
// switches them together.
void CSecurityKeypadWnd::Enable(bool enable, bool redraw) {
    // The keys follow the mode selection alone, whatever the keypad's state.
    const bool keysOn = m_keys[0] && m_keys[0]->IsEnabled();
    // The panel is hidden during the change and shown again afterwards only if the keypad itself
    // is shown.
    if (m_panel) m_panel->Show(false, false);
    CZVWindow::Enable(enable, redraw);
    if (m_panel) {
        m_panel->Enable(false, false);
        m_panel->Show(IsShown(), false);
    }
    EnableKeys(keysOn, redraw);
}
