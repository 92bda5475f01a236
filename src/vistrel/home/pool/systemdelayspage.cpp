/*
 * Shows controller errors, running delays and the spa-side remotes switch in three panels. Delays
 * and remotes follow the model through OnStatusUpdate, whereas errors are asked for separately on
 * a timer, paced by m_pacer. The error labels are built from the answer itself, and their number
 * decides whether a new answer rebuilds them or only changes their highlights.
 */
#include "vistrel/home/pool/systemdelayspage.h"

#include <algorithm>

#include "core/basinsetup.h"
#include "vistrel/home/pool/commandrelay.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/regions/rregion.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kButtonShape = 10;  // corner radius and bevel
constexpr int kCancelWidth = 200;
constexpr int kErrorColumns = 2;

}  // namespace

CSystemDelaysPage::CSystemDelaysPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model)
    : CSubPanel(parent, rect, kClassPage, model) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    const int gap = PickByScreenHeight(*this, kSmallScreen, 2, 5);
    const int remotesHeight = PickByScreenHeight(*this, kSmallScreen, 50, 120);
    const int delaysHeight = PickByScreenHeight(*this, kSmallScreen, 130, 140);
    // Heights are laid out from the bottom up and the errors panel takes what is left. With a
    // height of 480 and the larger sizes, remotes start at 360, delays at 215, and the errors
    // panel is 210 high.
    const int remotesTop = rect.h - remotesHeight;
    const int delaysTop = remotesTop - gap - delaysHeight;
    m_errorsPanel = CreateCaptionPanel(this, CZVRect(0, 0, rect.w, delaysTop - gap), "System Errors", false);
    BuildDelays(CreateCaptionPanel(this, CZVRect(0, delaysTop, rect.w, delaysHeight), "System Delays", false));
    BuildRemotes(CreateCaptionPanel(this, CZVRect(0, remotesTop, rect.w, remotesHeight), "Spa-Side Remotes", false));
    CSystemDelaysPage::OnStatusUpdate();  // no subclass is built yet
    SetTimer(kPollInterval);
    // The first poll runs here and does not wait for a timer tick; it follows the panels because
    // ShowErrors puts its labels into m_errorsPanel.
    PollErrors(false);
}

void CSystemDelaysPage::BuildDelays(CRRegion* panel) {
    const int gap = PickByScreenHeight(*this, kSmallScreen, 2, 5);
    const CZVRect area = CaptionPanelBody(panel);
    const int top = area.y;
    // Each row gives up one gap, and the cancel button spans all three rows with the two gaps
    // between them. A body 100 high with gap 5 gives rows of 28 and a button of 94.
    const int rowHeight = (area.y + area.h - top) / 3 - gap;
    const int labelWidth = area.w - kCancelWidth - 2 * gap;
    const char* captions[] = {"Cleaner On Delay", "Pool Off Delay", "Spa Off Delay"};
    for (int row = 0; row < 3; ++row)
        m_delays[static_cast<size_t>(row)] = CreatePanelButton(
            panel, CZVRect(area.x, top + row * (rowHeight + gap), labelWidth, rowHeight), captions[row], 0);
    CZVButton* cancel =
        AddButton(panel, CZVRect(area.x + area.w - kCancelWidth, top, kCancelWidth, 3 * rowHeight + 2 * gap),
                  kCancelDelaysId, kClassLargeButton, "Cancel Delays");
    cancel->SetCornerRadius(kButtonShape);
    cancel->SetBevel(kButtonShape);
}

void CSystemDelaysPage::BuildRemotes(CRRegion* panel) {
    const int gap = PickByScreenHeight(*this, kSmallScreen, 2, 5);
    const int band = 2 * PickByScreenHeight(*this, kSmallScreen, 20, 30);
    CZVRect area;
    panel->GetContentRect(&area);
    // Right of the caption, side by side, centred on the panel's height.
    const int middle = panel->GetHeight() / 2;
    const int left = area.x + area.w / 3;
    // One gap separates the buttons and the other stays free at the right edge. An area 300 wide
    // from 0 with gap 5 has left 100 and width 95, so Enable runs from 200 to 295.
    const int width = (area.x + area.w - left - 2 * gap) / 2;
    const int top = middle - band / 2;
    m_disable = AddCheckButton(panel, CZVRect(left, top, width, band), kDisableId, kClassMediumButton, "Disable");
    m_enable =
        AddCheckButton(panel, CZVRect(left + width + gap, top, width, band), kEnableId, kClassMediumButton, "Enable");
    for (CZVCheckButton* button : {m_disable, m_enable}) {
        button->SetCornerRadius(kButtonShape);
        button->SetBevel(kButtonShape);
    }
}

int CSystemDelaysPage::OnChildCommand(int id, int /*count*/) {
    switch (id) {
    case kCancelDelaysId: m_model->CancelDelays(); return 1;
    case kDisableId:
    case kEnableId: {
        const bool enable = id == kEnableId;
        m_model->EnableRemotes(enable);
        // The buttons change with the touch; the next OnStatusUpdate sets them again from the
        // model's value.
        ShowRemotes(enable, true);
        return 1;
    }
    default: return 0;
    }
}

// The two buttons work as one switch: each call checks one and unchecks the other.
void CSystemDelaysPage::ShowRemotes(bool enabled, bool redraw) {
    m_disable->SetCheck(!enabled, redraw);
    m_enable->SetCheck(enabled != 0, redraw);
}

void CSystemDelaysPage::OnStatusUpdate() {
    // The labels' order (cleaner, pool off, spa off) of the status's flags (pool off, spa off, cleaner).
    constexpr int kFlagOfLabel[] = {2, 0, 1};
    // The loop uses one index for both arrays, so a label added without its flag stops the build.
    static_assert(std::size(kFlagOfLabel) == std::tuple_size_v<decltype(m_delays)>);
    for (size_t i = 0; i < std::size(kFlagOfLabel); ++i)
        SetButtonHighlight(m_delays[i], m_model->GetDelayFlag(kFlagOfLabel[i]) != 0, true);
    ShowRemotes(m_model->GetRemotesEnabled() != 0, true);
}

void CSystemDelaysPage::OnTimer() { PollErrors(true); }

// The timer only offers a chance to poll; the pacer, given the link's silence, decides whether to
// ask. The pacer is told the outcome even when no answer came. A missing or unreadable answer
// leaves the labels as they were.
void CSystemDelaysPage::PollErrors(bool redraw) {
    if (!m_pacer.IsDue(m_model->Link().IsSilent())) return;
    CZVMSG request(0, ZVM_POOL_GETERRORSQ);
    request.WriteInt(m_model->GetControllerIndex());
    std::unique_ptr<CZVMSG> answer = m_model->Link().Ask(request, kDefaultQueryTimeout);
    m_pacer.Polled(answer != nullptr);
    std::vector<CPoolErrorEntry> entries;
    if (answer && ReadPoolErrors(*answer, &entries)) ShowErrors(entries, redraw);
}

void CSystemDelaysPage::ShowErrors(const std::vector<CPoolErrorEntry>& entries, bool redraw) {
    const int total = static_cast<int>(entries.size());
    // Ten entries show seven labels and four show one, but a list of three or fewer is shown
    // whole.
    const int count = total > kUnshownErrors ? total - kUnshownErrors : total;
    // Texts are set only in a rebuild; with an unchanged count just the highlights follow the new
    // flags.
    if (count != GetErrorCount()) RebuildErrorLabels(entries, count, redraw);
    for (int i = 0; i < std::min(total, count); ++i)
        SetButtonHighlight(m_errorLabels[static_cast<size_t>(i)], entries[static_cast<size_t>(i)].flag != 0, redraw);
}

void CSystemDelaysPage::RebuildErrorLabels(const std::vector<CPoolErrorEntry>& entries, int count, bool redraw) {
    for (CZVLabel* label : m_errorLabels) {
        if (redraw) m_errorsPanel->EraseChildArea(label);
        m_errorsPanel->DestroyChild(label);
    }
    m_errorLabels.clear();
    // Leaves the panel empty for an empty list, and keeps rows below from being 0, by which the
    // code divides.
    if (count <= 0) return;
    const int gap = PickByScreenHeight(*this, kSmallScreen, 2, 5);
    const CZVRect area = CaptionPanelBody(m_errorsPanel);
    const int top = area.y;
    // Rounded up so that an odd count fits, and filled column by column: seven errors make four
    // rows, and i = 4 starts column 1 at row 0.
    const int rows = (count + kErrorColumns - 1) / kErrorColumns;
    // Adding one gap first makes up for the last row, which needs none below it. A height of 145
    // with gap 5 and four rows gives 150 / 4 - 5 = 32, and the rows take 143 in all.
    const int rowHeight = (area.h + gap) / rows - gap;
    const int width = (area.w - (kErrorColumns - 1) * gap) / kErrorColumns;
    for (int i = 0; i < count; ++i) {
        const int column = i / rows;
        const int row = i % rows;
        CZVLabel* label = CreatePanelButton(
            m_errorsPanel, CZVRect(area.x + column * (width + gap), top + row * (rowHeight + gap), width, rowHeight),
            entries[static_cast<size_t>(i)].text.c_str(), 0);
        m_errorLabels.push_back(label);
        if (redraw) label->Redraw();
    }
}
