/*
 * Lets the user pick which shared schedule a zone follows, without itself asking the gateway for
 * the change. The constructor copies ids and names from the zone list into two parallel vectors,
 * with "Individual" at place 0. Previous and Next move m_index round that ring, refresh the panel
 * and raise the change command, while Save only raises its own command. ShowFollowed later sets
 * the index to the schedule that was actually taken.
 */
#include "vistrel/home/climate/thermostatschedulewnd.h"

#include <algorithm>

#include "vistrel/shell/mainwnd.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kChooserGap = 5;

constexpr int kCaptionSize = 18;

}  // namespace

CThermostatScheduleWnd::CThermostatScheduleWnd(CZVWindow* parent, CZVRect rect, const CHvacZoneList& list,
                                               CThermostatZone& zone, int changeCommand, int saveCommand)
    : CRRegion(parent, rect, kClassGroupPanel), m_changeCommand(changeCommand), m_saveCommand(saveCommand) {
    if (parent) SetBackColor(parent->GetFaceColor());
    // This may block, as the zone loads its information first when it has not done so yet.
    const int current = zone.GetSharedScheduleId();
    m_ids.push_back(0);
    m_names.push_back("Individual");
    for (int i = 0; i < list.GetCount(); ++i) {
        m_ids.push_back(list.GetAt(i)->GetScheduleId());
        m_names.push_back(list.GetAt(i)->GetName());
    }
    m_index = IndexOf(current);

    // The panel is low: its frame's corners would leave the buttons no room.
    // The caption over the schedule's name at the left, and the buttons beside
    // them at the panel's full height, where two lines of a caption fit.
    const CZVRect inner(kChooserGap, 2, rect.w - 2 * kChooserGap, rect.h - 4);
    const int textWidth = inner.w * 2 / 5;
    const int line = inner.h / 2;
    AddLabel(this, CZVRect(inner.x, inner.y, textWidth, line), "Active Schedule:", kCaptionSize)
        ->SetTextFormat(kTextLeft | kTextVCentre);
    m_name = AddLabel(this, CZVRect(inner.x, inner.y + line, textWidth, inner.h - line), "", kCaptionSize);
    m_name->SetTextFormat(kTextLeft | kTextVCentre);
    const int buttonsLeft = inner.x + textWidth + kChooserGap;
    // The added gap makes up for the one cut from the last button, so the row ends flush with
    // inner. For rect.w 310, inner is 300 wide from x 5, buttonsLeft is 130 and third is 60: the
    // buttons are 55 wide at 130, 190 and 250, and the last ends at 305.
    const int third = (inner.x + inner.w - buttonsLeft + kChooserGap) / 3;
    const char* captions[] = {"Previous", "Next", "Save as\nIndividual"};
    CCaptionFitter fitter(this);
    for (int i = 0; i < 3; ++i) {
        CZVButton* button = AddButton(this, CZVRect(buttonsLeft + i * third, inner.y, third - kChooserGap, inner.h),
                                      kPreviousId + i, kClassMediumButton, captions[i]);
        fitter.AddWindow(button);
        if (i == 2) m_save = button;
    }
    fitter.Apply(kCaptionSize);
    ShowCurrent(false);
}

int CThermostatScheduleWnd::IndexOf(int scheduleId) const {
    const auto found = std::find(m_ids.begin(), m_ids.end(), scheduleId);
    return found != m_ids.end() ? static_cast<int>(found - m_ids.begin()) : 0;
}

void CThermostatScheduleWnd::ShowFollowed(int scheduleId) {
    m_index = IndexOf(scheduleId);
    ShowCurrent(true);
}

void CThermostatScheduleWnd::ShowCurrent(bool animate) {
    const bool redraw = animate && IsShown();
    m_name->SetText(m_names[static_cast<size_t>(m_index)], redraw);
    // On "Individual" the zone already has its own program, so there is nothing to copy.
    m_save->Enable(GetCurrentId() != 0, redraw);
}

int CThermostatScheduleWnd::OnCommand(int id) {
    const int count = static_cast<int>(m_ids.size());
    switch (id) {
    case kPreviousId:
    case kNextId:
        // Adding count - 1 steps back without a negative remainder: with 3 entries, Previous at 0
        // gives (0 + 2) % 3 = 2.
        m_index = (m_index + (id == kNextId ? 1 : count - 1)) % count;
        ShowCurrent(true);
        // Raised through the base class, past this switch, and only after the index has moved, so
        // GetCurrentId already gives the new choice.
        CZVWindow::OnCommand(m_changeCommand);
        return 1;
    case kSaveId:
        // The page leaves the shared schedule it follows now and shows what the gateway took.
        CZVWindow::OnCommand(m_saveCommand);
        return 1;
    default: return CRRegion::OnCommand(id);
    }
}
