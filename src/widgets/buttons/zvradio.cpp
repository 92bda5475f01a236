/*
 * Lays out check buttons inside one window and makes them act as a single choice. An option's
 * command arrives in OnCommand, which checks the matching option, unchecks the others and passes
 * the group's own id to the parent. No selected index is stored: the options' check states are the
 * only record, so GetSelection scans them and Select rewrites them.
 */
#include "widgets/buttons/zvradio.h"

#include "gfx/zvdc.h"
#include "platform/report.h"
#include "widgets/buttons/arrowbutton.h"

namespace {

constexpr int kGap = 4;

}  // namespace

CZVRadio::CZVRadio(CZVWindow* parent, CZVRect rect, int groupId, int count, bool horizontal, int styleClass, int inset,
                   int itemSize, bool joined)
    : CZVWindow(parent, rect, styleClass), m_groupId(groupId) {
    // The group paints no face of its own: beside and between the options lies what is behind it,
    // which the options show outside their shapes (their back colour taken as they are made).
    SetOpaque(false);
    const int gap = joined ? 0 : kGap;
    // An inset would pull the cells apart again, so joined options ignore it.
    if (joined) inset = 0;
    CZVRect area;
    GetClientRect(&area);
    for (int i = 0; i < count; ++i) {
        CZVRect cell;
        if (horizontal)
            cell = itemSize > 0 ? area.CutLeft(itemSize, gap) : area.Column(i, count, gap);
        else
            cell = itemSize > 0 ? area.CutTop(itemSize, gap) : area.Row(i, count, gap);
        cell.Deflate(inset, inset);
        // Ids follow the position: option 0 gets 9000 and option 100 gets 9100, the last id
        // OnCommand takes as an option's.
        auto& option = AddChild<CZVCheckButton>(cell, kFirstOptionId + i, styleClass);
        option.SetTextFormat(kTextCentred);
        m_options.push_back(&option);
    }
    for (size_t i = 0; i < m_options.size(); ++i) {
        CZVCheckButton* option = m_options[i];
        if (!joined) {
            if (i > 0) option->SetLookSource(m_options[0]);
            continue;
        }
        option->SetMargin(0);
        ShapeAsJoinedPart(option, static_cast<int>(i), static_cast<int>(m_options.size()), horizontal);
    }
}

CZVCheckButton* CZVRadio::GetOption(int index) const {
    if (index < 0 || index >= GetOptionCount()) return nullptr;
    return m_options[static_cast<size_t>(index)];
}

void CZVRadio::SetOptionText(int index, const CZVString& text) {
    if (CZVCheckButton* option = GetOption(index))
        option->SetText(text, false);
    else
        ReportAssert("zvradio", 149, AssertReach::kGateway);
}

void CZVRadio::SetOptionIcon(int index, const CZVString& iconName, int layout) {
    if (CZVCheckButton* option = GetOption(index))
        option->SetIconName(iconName, layout);
    else
        ReportAssert("zvradio", 162, AssertReach::kGateway);
}

int CZVRadio::GetSelection() const {
    for (size_t i = 0; i < m_options.size(); ++i)
        if (m_options[i]->GetCheck()) return static_cast<int>(i);
    return -1;
}

void CZVRadio::Select(int index, bool redraw) {
    if (index != -1 && (index < 0 || index >= GetOptionCount()) && IsEnabled()) {
        ReportAssert("zvradio", 208, AssertReach::kGateway);
        return;
    }
    // Choosing an option also sets the enabled state to 1; clearing with -1 leaves that state
    // alone.
    if (index != -1) SetEnabledState(1);
    for (size_t i = 0; i < m_options.size(); ++i) m_options[i]->SetCheck(static_cast<int>(i) == index, redraw);
}

int CZVRadio::OnCommand(int id) {
    if (id < kFirstOptionId || id > kLastOptionId) return CZVWindow::OnCommand(id);
    // The checks change before the parent hears of it, so a handler there that calls GetSelection
    // already finds the new option.
    for (CZVCheckButton* option : m_options) option->SetCheck(option->GetCommandId() == id, true);
    return m_parent ? m_parent->OnCommand(m_groupId) : 0;
}

int CZVRadio::OnMouseMove(int x, int y, int keys) {
    int taken = 0;
    // The |= does not short-circuit, so each option gets the move even after an earlier one took
    // it.
    for (CZVCheckButton* option : m_options) taken |= option->OnMouseMove(x, y, keys);
    return taken;
}
