/*
 * Shows and edits one period of a day's climate schedule, with a row for the start time, cool and
 * heat set points and fan mode as the options ask. A rocker press reaches OnCommand, which has
 * Step check the limits and write to the day record; after a change, Fill rewrites the labels from
 * that record and kChangedId is passed on. The labels are the only copy of the values here, so a
 * change to the record needs a Fill to show. With followsShared there are no rockers and the row
 * commands change nothing.
 */
#include "vistrel/home/climate/thermostatpage.h"

#include <algorithm>

#include "core/dayminutes.h"
#include "gfx/icon.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"

namespace {

constexpr int kPanelRadius = 2;
constexpr int kPanelMargin = 2;
constexpr int kCaptionHeight = 15;
constexpr int kDayPartsCaptionSize = 12;
constexpr int kTimeSize = 15;
constexpr int kValueSize = 18;
constexpr int kFitStart = 24;
constexpr int kButtonColumn = 90;
constexpr int kButtonGap = 2;

constexpr int kFanSpeedsHighest = 4;
constexpr int kFanSkipped = 2;  // the mode a kind-4 gateway does not have

// Without a style server the answer is 0, which leaves the ordinary set of fan modes.
int Kind4() {
    CSetServer* style = CSetServer::Get();
    return style && style->IsSpecial();
}

}  // namespace

CThermostatPage::CThermostatPage(CZVWindow* parent, CZVRect rect, const CZVString& name, COLORREF face,
                                 CMaskRecord& day, int index, const CPeriodOptions& options)
    : CZVWindow(parent, rect, kClassPanel), m_day(day), m_index(index), m_options(options) {
    SetFaceColor(face);
    if (parent) SetBackColor(parent->GetFaceColor());
    SetCornerRadius(kPanelRadius);
    SetMargin(kPanelMargin);
    const CZVRect inner(kPanelMargin, kPanelMargin, rect.w - 2 * kPanelMargin, rect.h - 2 * kPanelMargin);
    // The height is split by three or four even when the time, cool or heat row is left out, so
    // only the fan row alters the row height: an inner height of 196 gives 49 with it and 65
    // without.
    const int rows = options.hasFan ? 4 : 3;
    const int rowHeight = inner.h / rows;
    int row = 0;
    // Hands out the next row down at each call. The rows therefore stand in the order of the calls
    // below, and one that is left out leaves no hole between the others.
    auto next = [&] { return CZVRect(inner.x, inner.y + rowHeight * row++, inner.w, rowHeight); };
    const COLORREF arrows = CSetServer::CurrentStyleColor(kClassIndicator, 0);
    const COLORREF text = GetTextColor();
    if (options.timeRow)
        m_time = AddRow(next(), name, kTimeSize, text, kEarlierId, kLaterId, kStockLeft, kStockRight, arrows);
    if (options.hasCool)
        m_cool = AddRow(next(), "Cool", kValueSize, MixColors(text, kCoolColour, kValueTint), kCoolDownId, kCoolUpId,
                        kStockDown, kStockUp, kCoolColour);
    if (options.hasHeat)
        m_heat = AddRow(next(), "Heat", kValueSize, MixColors(text, kHeatColour, kValueTint), kHeatDownId, kHeatUpId,
                        kStockDown, kStockUp, kHeatColour);
    if (options.hasFan)
        m_fan =
            AddRow(next(), "Fan Mode", kValueSize, text, kFanPreviousId, kFanNextId, kStockLeft, kStockRight, arrows);

    // One size for the captions and one for the values, the largest that fits them all; the
    // time is fitted on its widest text.
    Fill(0);
    if (m_time) m_time->SetText(kTimeTemplate, false);
    // The value labels are created empty, so they had to be filled before this fitting; an empty
    // text would say nothing about the size needed.
    CCaptionFitter captions(this), values(this);
    for (CZVLabel* caption : m_captions) captions.AddWindow(caption);
    for (CZVLabel* value : {m_time, m_cool, m_heat, m_fan}) values.AddWindow(value);
    captions.Apply(kFitStart);
    values.Apply(kFitStart);
    // The list serves only the fitting above; the labels themselves stay on the page.
    m_captions.clear();
    // Puts the period's own start time back in place of the template.
    Fill(0);
}

CZVLabel* CThermostatPage::AddRow(CZVRect row, const CZVString& caption, int valueSize, COLORREF valueColour, int first,
                                  int second, int firstIcon, int secondIcon, COLORREF iconColour) {
    // At most half the row goes to the rocker. A row 200 wide gives it 90 and the text 108, with
    // the gap left at the right edge; a row 100 wide gives 50 and 48.
    const int column = std::min(row.w / 2, kButtonColumn);
    const int textWidth = m_options.followsShared ? row.w : row.w - column - kButtonGap;
    CZVLabel* title = AddLabel(this, CZVRect(row.x, row.y, textWidth, kCaptionHeight), caption, kDayPartsCaptionSize);
    title->SetTextFormat(kTextCentred);
    m_captions.push_back(title);
    CZVLabel* value =
        AddLabel(this, CZVRect(row.x, row.y + kCaptionHeight, textWidth, row.h - kCaptionHeight), "", valueSize);
    value->SetTextFormat(kTextCentred);
    value->SetTextColor(valueColour);
    value->SetColors(GetFaceColor(), GetFaceColor());
    // A period that follows a shared schedule is read only, so its texts take the whole row and no
    // rocker is made.
    if (m_options.followsShared) return value;
    // The rocker steps once on a tap and repeats while held.
    auto* rocker = &AddChild<CRockerSwitch>(
        CZVRect(row.x + row.w - column - kButtonGap, row.y + kButtonGap, column, row.h - 2 * kButtonGap),
        kClassSmallButton, first, second, 0, 2);
    const COLORREF segmentFace = MixColors(GetFaceColor(), CSetServer::CurrentStyleColor(kClassSmallButton, 0), 0.5);
    for (int i = 0; i < rocker->GetSegmentCount(); ++i) {
        CZV3DButton* segment = rocker->GetSegment(i);
        segment->SetIconKind(i == 0 ? firstIcon : secondIcon, &iconColour);
        segment->SetBevel(2);
        segment->SetAutoRepeat(1);
        segment->SetRepeatTiming(300, 50, 400, 1000);
        segment->SetFaceColor(segmentFace);
    }
    return value;
}

void CThermostatPage::Fill(bool redraw) {
    // The constructor passes 0 and so sets the texts without drawing. A label is null where its
    // row was left out.
    const bool animate = redraw && IsShown();
    if (m_time) m_time->SetText(FormatPeriodTime(Value(DayField::kTime)), animate);
    if (m_cool) m_cool->SetText(FormatTemperature(Value(DayField::kCool)), animate);
    if (m_heat) m_heat->SetText(FormatTemperature(Value(DayField::kHeat)), animate);
    if (m_fan) m_fan->SetText(FormatFanMode(Value(DayField::kFan), m_options.capabilities), animate);
}

int CThermostatPage::OnCommand(int id) {
    // The rocker ids are taken as one unbroken range, so an id added for a new row has to lie
    // between these two to reach Step.
    if (id < kEarlierId || id > kFanNextId) return CZVWindow::OnCommand(id);
    // A refused step is still handled, but brings no refill and no kChangedId.
    if (m_options.followsShared || !Step(id)) return 1;
    Fill(1);
    CZVWindow::OnCommand(kChangedId);
    return 1;
}

bool CThermostatPage::MoveStart(int delta) {
    const int start = GetStart();
    // Measures the period that the move would shorten: the previous one when this start goes
    // earlier, this one when it goes later. Both neighbours must be set before a time step
    // arrives.
    const int gap = delta < 0 ? MinutesAfter(m_previous->GetStart(), start) : MinutesAfter(start, m_next->GetStart());
    // A period already at the minimum may not shrink, so equality refuses too.
    if (gap <= kMinimumPeriod) return false;
    int moved = start + delta;
    // The start wraps round midnight: from 0, a step earlier gives the last step of the day, and a
    // step later that reaches kMinutesPerDay gives 0.
    if (moved < 0) moved = kMinutesPerDay - kTimeStep;
    if (moved >= kMinutesPerDay) moved = 0;
    SetPeriod(m_day, DayField::kTime, m_index, moved);
    return true;
}

bool CThermostatPage::Step(int id) {
    // The limits and the gap are compared in Fahrenheit, while the step of one is applied to the
    // value as stored.
    const int cool = Fahrenheit(Value(DayField::kCool));
    const int heat = Fahrenheit(Value(DayField::kHeat));
    auto change = [&](DayField field, int delta) { SetPeriod(m_day, field, m_index, Value(field) + delta); };
    switch (id) {
    case kEarlierId: return MoveStart(-kTimeStep);
    case kLaterId: return MoveStart(kTimeStep);
    case kCoolDownId:
        // Without a heating row the floor still holds: the byte on the wire never wraps.
        if (cool <= kLowestSetPoint || (m_options.hasHeat && cool <= heat + kSetPointGap)) return false;
        change(DayField::kCool, -1);
        return true;
    case kCoolUpId:
        if (cool >= kHighestSetPoint) return false;
        change(DayField::kCool, 1);
        return true;
    case kHeatDownId:
        if (heat <= kLowestSetPoint) return false;
        change(DayField::kHeat, -1);
        return true;
    case kHeatUpId:
        // The gap counts only where there is a cooling row. A step that finds the gap used up is
        // refused, and the cool value is not pushed along as it is on the thermostat dial.
        if (heat >= kHighestSetPoint || (m_options.hasCool && heat >= cool - kSetPointGap)) return false;
        change(DayField::kHeat, 1);
        return true;
    case kFanPreviousId:
    case kFanNextId: {
        const int kind4 = Kind4();
        // With fan speeds the modes run from 0 to 4, otherwise from 0 to 2, or from 0 to 1 on kind
        // 4.
        const int highest = (m_options.capabilities & kZoneFanSpeeds) ? kFanSpeedsHighest : kind4 ? 1 : 2;
        const int forward = id == kFanNextId;
        int mode = Value(DayField::kFan) + (forward ? 1 : -1);
        // Steps over the missing mode in the direction of travel. On kind 4 with fan speeds, 1
        // goes forward to 3 and 3 goes back to 1; without them, 1 goes to 3, which is past the
        // highest and wraps to 0 below.
        if (kind4 && mode == kFanSkipped) mode = forward ? kFanSkipped + 1 : kFanSkipped - 1;
        // The modes form a ring: back from 0 gives the highest and forward from the highest gives
        // 0, so a fan step always succeeds.
        if (mode < 0) mode = highest;
        if (mode > highest) mode = 0;
        SetPeriod(m_day, DayField::kFan, m_index, mode);
        return true;
    }
    default: return false;
    }
}
