/*
 * Edits a schedule event's time in place with three type buttons and a rocker for earlier and
 * later. Each accepted command changes the event, refreshes the optional label, commits the event
 * and then tells the parent. The event is borrowed and must outlive the window.
 */
#include "vistrel/home/schedule/scheduleeventwnd.h"

#include <algorithm>
#include <cstdint>

#include "core/dayminutes.h"
#include "core/zvtime.h"
#include "gfx/icon.h"
#include "gfx/zvdc.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int32_t kDefaultClock = 480;  // 8:00 AM
constexpr int kTypeGap = 4;

}  // namespace

CScheduleEventWnd::CScheduleEventWnd(CZVWindow* parent, CZVRect rect, int styleClass, int labelFontSize,
                                     CScheduleEvent* event, bool withLabel)
    : CZVWindow(parent, rect, styleClass), m_event(event) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    const int left = withLabel ? kLabelWidth : 0;
    const int room = rect.w - left;
    const int rockerWidth = room * 2 / 5;
    CRockerSwitch* rocker = &AddChild<CRockerSwitch>(CZVRect(left + room - rockerWidth, 0, rockerWidth, rect.h),
                                                     kClassSmallButton, kEarlierId, kLaterId, 0, 2);
    COLORREF iconColour = GetTextColor();
    // Without a style server the arrows keep the window's text colour.
    if (CSetServer* style = CSetServer::Get()) iconColour = style->GetStyleColor(kClassIndicator, 0);
    for (int i = 0; i < 2; ++i) {
        CZV3DButton* segment = rocker->GetSegment(i);
        if (!segment) continue;
        // Holding a segment repeats its command, and each repeat steps and commits the time again.
        segment->SetAutoRepeat(1);
        segment->SetRepeatTiming(250, 10, 500, 1500);
        segment->SetIconKind(i == 0 ? kStockLeft : kStockRight, &iconColour);
    }
    const int columns = room - rockerWidth;
    // Three gaps are taken off, the third parting the buttons from the rocker: a room of 300 gives
    // a rocker of 120 and buttons 56 wide at 0, 60 and 120.
    const int width = (columns - 3 * kTypeGap) / 3;
    // Button ids and names both rely on the types being numbered 0 to 2 in the order sunrise,
    // sunset, clock.
    for (int type = 0; type < 3; ++type)
        m_types[type] = AddCheckButton(this, CZVRect(left + type * (width + kTypeGap), 0, width, rect.h),
                                       kSunriseId + type, kClassMediumButton, CScheduleEvent::kTypeNames[type]);
    if (withLabel) {
        m_label = AddLabel(this, CZVRect(0, 0, kLabelWidth, rect.h), m_event->GetTimeText().c_str(), labelFontSize);
        m_label->SetTextFormat(kTextCentred);
    }
    ShowType(false);
}

void CScheduleEventWnd::ShowType(bool redraw) {
    // A type outside 0 to 2 leaves all three buttons unchecked.
    for (int type = 0; type < 3; ++type) m_types[type]->SetCheck(type == m_event->m_timeType, redraw);
}

int CScheduleEventWnd::OnCommand(int id) {
    if (id == kEarlierId || id == kLaterId) {
        m_event->m_timeValue += id == kLaterId ? kStep : -kStep;
        // A clock time of 1430 stepped later wraps to 5, while an offset of 715 stops at 720.
        m_event->Clamp();
    } else if (id >= kSunriseId && id <= kClockId) {
        m_event->m_timeType = id - kSunriseId;
        // Minutes after midnight and minutes of offset do not convert, so choosing a type starts
        // afresh at 480 for a clock time or at no offset.
        m_event->m_timeValue = m_event->m_timeType == CScheduleEvent::kClock ? kDefaultClock : 0;
        m_event->Clamp();
        ShowType(true);
    } else {
        // Unknown ids leave before the commit, so nothing is stored or reported.
        return 0;
    }
    if (m_label) m_label->SetText(m_event->GetTimeText().c_str(), true);
    // Committed once the value is in range and before the parent hears of it, so both see the
    // final time.
    m_event->Commit();
    if (m_parent) m_parent->OnCommand(kChangedId);
    return 1;
}
