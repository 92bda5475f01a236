/*
 * Shows the buttons of the remote whose tab is selected and stores each new choice at once. The
 * tab's kind steers everything: OnSelchangeTab shows the boxes and captions that remote has, and
 * GetGroup turns the kind into a block of ten entries. SelectStored reads and OnSelchangeButton
 * writes through the same ButtonEntry, so both follow the selected tab.
 */
#include "basinsetup/model/step5dlg.h"

#include <algorithm>

#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/tablechange.h"

namespace {

constexpr int kTopButton5 = 4;
constexpr int kBottomButton1 = 5;
constexpr int kBottomButton5 = 9;
constexpr int kShortRow = 4;

}  // namespace

CStep5Dlg::CStep5Dlg(CDialogView& view, std::shared_ptr<CBasinSetup> model)
    : CDialogLogic(view), m_model(std::move(model)) {}

void CStep5Dlg::AddTab(std::vector<CListItem>& tabs, const char* text, int kind) { tabs.push_back({text, kind}); }

void CStep5Dlg::OnInitDialog() {
    m_controls.SetText(kTitleId, "Configure Spa-Side Remotes (Step 5 of 5)");
    std::vector<CListItem> tabs;
    // The kind travels as the tab's data because positions differ: on a compact controller tab 0
    // is kind 4.
    if (IsCompactController(*m_model)) {
        AddTab(tabs, "KP4", kRemoteKp4);
    } else {
        AddTab(tabs, "KP10 #1", 0);
        AddTab(tabs, "KP10 #2", 1);
        AddTab(tabs, "KP10 #3", 2);
        AddTab(tabs, "KP10 #4", 3);
        AddTab(tabs, "KP4 #1/#2", kRemoteKp4);
    }
    AddTab(tabs, "Pivana", kRemotePivana);
    m_controls.SetItems(IDC_REMOTE_TABS, std::move(tabs));
    m_controls.Select(IDC_REMOTE_TABS, 0);
    OnSelchangeTab();
}

int CStep5Dlg::GetTabKind() const { return m_controls.SelectedData(IDC_REMOTE_TABS, -1); }

int CStep5Dlg::GetGroup() const {
    const int kind = GetTabKind();
    if (kind >= 0 && kind <= 3) return kind;
    // The four-button remotes use the group of KP10 #4, so a button set on one tab shows on the
    // other.
    if (kind == kRemoteKp4) return 3;
    return kind == kRemotePivana ? 4 : 0;
}

std::vector<CListItem> CStep5Dlg::OfferedItems(bool heatEntries) const {
    std::vector<CListItem> items = TriggerItems(*m_model, {0});
    if (heatEntries) {
        items.push_back({"Heat Boost", 0x85});
        items.push_back({"Heat Enable", 0x86});
    }
    for (const CListItem& item : CircuitItems(*m_model, false, IsOfferedCircuit)) items.push_back(item);
    return items;
}

void CStep5Dlg::OnSelchange(int id) {
    if (id == IDC_REMOTE_TABS)
        OnSelchangeTab();
    else if (std::find(std::begin(kRemoteButtonIds), std::end(kRemoteButtonIds), id) != std::end(kRemoteButtonIds))
        OnSelchangeButton(id);
}

void CStep5Dlg::OnClicked(int id) { EndWizardStep(m_controls, id); }

void CStep5Dlg::OnSelchangeTab() {
    const int kind = GetTabKind();
    const bool compact = IsCompactController(*m_model);
    // Which boxes the remote has: the top row's first four always.
    bool topButton5 = true, bottomRow = true, bottomButton5 = true;
    if (kind == kRemotePivana) {
        m_controls.Show(IDC_BOTTOM_CAPTION, false);
        m_controls.SetText(IDC_TOP_CAPTION, "Pivana");
        topButton5 = bottomRow = bottomButton5 = false;
    } else {
        m_controls.Show(IDC_BOTTOM_CAPTION, true);
        if (kind == kRemoteKp4 && compact) {
            m_controls.SetText(IDC_TOP_CAPTION, "KP4");
            m_controls.Show(IDC_BOTTOM_CAPTION, false);
            topButton5 = bottomRow = bottomButton5 = false;
        } else if (kind == kRemoteKp4) {
            m_controls.SetText(IDC_TOP_CAPTION, "KP4 #1");
            m_controls.SetText(IDC_BOTTOM_CAPTION, "KP4 #2");
            topButton5 = bottomButton5 = false;
        } else {
            m_controls.SetText(IDC_TOP_CAPTION, "Top Row");
            m_controls.SetText(IDC_BOTTOM_CAPTION, "Bottom Row");
        }
    }
    // Each tab change sets these boxes either way, so nothing stays hidden from the remote shown
    // before.
    m_controls.Show(kRemoteButtonIds[kTopButton5], topButton5);
    m_controls.Show(IDC_BUTTON5_CAPTION, topButton5);
    for (int button = kBottomButton1; button < kBottomButton5; ++button)
        m_controls.Show(kRemoteButtonIds[button], bottomRow);
    m_controls.Show(kRemoteButtonIds[kBottomButton5], bottomButton5);
    // A compact controller has no KP10 #4 tab, so its KP4 has nothing to share with.
    const bool shared = (kind == 3 || kind == kRemoteKp4) && !compact;
    m_controls.Show(IDC_SHARE_NOTE, shared);
    for (int id : kShareMarkerIds) m_controls.Show(id, shared);
    SelectStored();
}

// Box b of the tab's remote shows entry 10 x group + b of table 3; a
// stored code that is no longer offered shows as unknown and stays stored.
void CStep5Dlg::SelectStored() {
    // The list depends on the tab, as the Pivana is not offered the two heat entries.
    const std::vector<CListItem> offered = OfferedItems(GetTabKind() != kRemotePivana);
    // The KP4 tab loads its hidden boxes too. The Pivana uses only entries 40 to 43, so its other
    // six boxes get the list but no stored code.
    const int boxes = GetTabKind() <= kRemoteKp4 ? 10 : kShortRow;
    for (int box = 0; box < 10; ++box) {
        const int id = kRemoteButtonIds[box];
        if (box < boxes)
            ShowStoredCode(m_controls, id, offered, ConfigByte(*m_model, 3, ButtonEntry(box)));
        else
            m_controls.SetItems(id, offered);
    }
}

// Top button 5 of KP10 #2 is 10 * 1 + 4 = 14; the first button of KP4 #2 is 10 * 3 + 5 = 35.
int CStep5Dlg::ButtonEntry(int box) const { return 10 * GetGroup() + box; }

// Only the changed button's entry is written; the others stay as stored.
void CStep5Dlg::OnSelchangeButton(int id) {
    // OnSelchange passes only ids found in this array, so the result is 0 to 9. The array's order
    // decides the entry: 1040 is box 4 and 1076 is box 5.
    const int box = static_cast<int>(std::find(std::begin(kRemoteButtonIds), std::end(kRemoteButtonIds), id) -
                                     std::begin(kRemoteButtonIds));
    const int code = m_controls.SelectedData(id, -1);
    // Without this check a box with no selection would store -1 as 255.
    if (code < 0) return;
    CTableChange change(*m_model);
    change.Set(3, ButtonEntry(box), static_cast<uint8_t>(code));
    // After a refusal the model has its old byte back, and this returns the box to it.
    if (!change.Write(m_controls.View())) SelectStored();
}
