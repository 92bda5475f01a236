/*
 * Edits one day record in place and pictures it. The selector builds a panel for each period and
 * one graph, all holding a reference to the same record, so that record has to outlive them. A tap
 * on a rocker reaches its panel as a command; the panel checks the step, writes the record,
 * refills its labels and then sends kChangedId upward. The selector answers that by marking itself
 * changed and repainting the graph, which reads the record afresh. Panels also read their
 * neighbours' starts, so the ring has to be linked before start times can be stepped.
 */
#include "vistrel/home/climate/dayparts.h"

#include <algorithm>
#include <utility>

#include "core/dayminutes.h"
#include "gfx/colour.h"
#include "gfx/icon.h"
#include "platform/report.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"

namespace {

constexpr const char* kGraphSource = "hvacpgmgraph";
constexpr int kNoColourLine = 349;

constexpr int kPanelRadius = 2;
constexpr int kPanelMargin = 2;
constexpr int kCaptionHeight = 15;
constexpr int kDayPartsCaptionSize = 12;
constexpr int kTimeSize = 15;
constexpr int kValueSize = 18;
constexpr int kFitStart = 24;
constexpr int kButtonColumn = 90;
constexpr int kButtonGap = 2;
// A COLORREF holds blue in its high byte and red in its low one, so cooling is blue and heating
// red.
constexpr COLORREF kCoolColour = 0xFF0000;
constexpr COLORREF kHeatColour = 0x0000FF;
constexpr double kValueTint = 0.25;
constexpr const char* kTimeTemplate = "55:55 PM";

constexpr int kFanSpeedsHighest = 4;
constexpr int kFanSkipped = 2;  // the mode a kind-4 gateway does not have

constexpr int kTickHeight = 5;
constexpr int kBottomSpace = 6;
constexpr int kLowestShown = 55;
constexpr int kHighestShown = 100;
constexpr int kHighestShownCelsius = 35;
constexpr int kNoPeriodValue = 72;
constexpr double kLineShade = 0.75;
constexpr double kLineLight = 1.1;
// The rows of PeriodName and the block colours both end here; a higher count needs a further row
// of names there.
constexpr int kNamedPeriods = 4;

// Without a set server this is 0, and the fan modes then step as on an ordinary gateway.
int Kind4() {
    CSetServer* style = CSetServer::Get();
    return style && style->IsSpecial();
}

// Minutes from `from` forward to `to`, across midnight.
int MinutesAfter(int from, int to) {
    // From 1320 (10 PM) to 360 (6 AM) the difference is -960, which becomes 480 minutes. Equal
    // times give 0, not a whole day.
    const int gap = to - from;
    return gap < 0 ? gap + kMinutesPerDay : gap;
}

}  // namespace

CZVString FormatPeriodTime(int minutes) {
    minutes %= kMinutesPerDay;  // 1440, the end of the day, is midnight
    int hours = minutes / 60;
    // The suffix is chosen before the hours are folded to 12, or noon and midnight could not be
    // told apart. 780 gives 13 hours, so " PM", and then reads "1:00  PM".
    const char* suffix = hours > 11 ? " PM" : " AM";
    if (hours == 0) hours = 12;
    if (hours > 12) hours -= 12;
    CZVString text;
    text.Format("%d:%02d %s", hours, minutes % 60, suffix);
    return text;
}

CZVString FormatFanMode(int mode, int capabilities) {
    switch (mode) {
    case 0: return "AUTO";
    case 1: return (capabilities & kZoneFanSpeeds) ? "MED" : "ON";
    case 3: return "HIGH";
    case 4: return "LOW";
    default: return "--";
    }
}

CZVString PeriodName(int periods, int index) {
    static const char* const kNames[][4] = {
        {"All"}, {"Day", "Night"}, {"Day", "Evening", "Night"}, {"Morning", "Day", "Evening", "Night"}};
    // The shorter rows of the table are filled up with null pointers; holding the index below the
    // period count keeps those from being returned as text.
    if (periods < 1 || periods > kNamedPeriods || index < 0 || index >= periods) return "";
    return kNames[periods - 1][index];
}

// ---- one period

CThermostatPage::CThermostatPage(CZVWindow* parent, CZVRect rect, CZVServer* server, const CZVString& name,
                                 COLORREF face, CMaskRecord& day, int index, const CPeriodOptions& options)
    : CZVWindow(parent, rect, kClassPanel), m_server(server), m_day(day), m_index(index), m_options(options) {
    // The face has to be set before the rows are added, since AddRow mixes the label and rocker
    // colours from it.
    SetFaceColor(face);
    if (parent) SetBackColor(parent->GetFaceColor());
    SetCornerRadius(kPanelRadius);
    SetMargin(kPanelMargin);
    const CZVRect inner(kPanelMargin, kPanelMargin, rect.w - 2 * kPanelMargin, rect.h - 2 * kPanelMargin);
    // The height is shared out as if time, cooling and heating were all present, so rows keep one
    // height whichever are left out. A strip of 160 with a fan leaves 156 inside, four rows of 39.
    const int rows = options.hasFan ? 4 : 3;
    const int rowHeight = inner.h / rows;
    int row = 0;
    // The row counter advances only when a row is really added, so the rows close up from the top
    // and a missing one leaves its space at the bottom.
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
    // The template stands in only while the sizes are measured, so that a later step to a longer
    // time still fits. The Fill at the end puts the real start back.
    if (m_time) m_time->SetText(kTimeTemplate, nullptr, 0);
    CCaptionFitter captions(this), values(this);
    for (CZVLabel* caption : m_captions) captions.AddWindow(caption);
    for (CZVLabel* value : {m_time, m_cool, m_heat, m_fan}) values.AddWindow(value);
    captions.Apply(kFitStart);
    values.Apply(kFitStart);
    // The captions never change after this, so the list has served its purpose once they are
    // fitted.
    m_captions.clear();
    Fill(0);
}

CZVLabel* CThermostatPage::AddRow(CZVRect row, const CZVString& caption, int valueSize, COLORREF valueColour, int first,
                                  int second, int firstIcon, int secondIcon, COLORREF iconColour) {
    // The rocker takes half of a narrow row and at most 90 pixels of a wide one. A row of 200
    // gives 90 to the rocker and 108 to the text, and the rocker starts just where the text ends.
    // A read-only row has no rocker and gives the text its full width.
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
    if (m_options.followsShared) return value;
    // The rocker steps once on a tap and repeats while held.
    auto* rocker = &AddChild<CRockerSwitch>(
        CZVRect(row.x + row.w - column - kButtonGap, row.y + kButtonGap, column, row.h - 2 * kButtonGap),
        kClassSmallButton, first, second, 0, 2);
    const COLORREF segmentFace = MixColors(GetFaceColor(), CSetServer::CurrentStyleColor(kClassSmallButton, 0), 0.5);
    // The first segment carries the lowering or earlier command and its icon, the other the
    // raising or later one; the order of the ids and icons passed in has to agree.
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

// A null label stands for a row the options left out. The constructor passes 0 so that the first
// texts appear without animation; a hidden panel does not animate either.
void CThermostatPage::Fill(int redraw) {
    const int animate = redraw && IsShown();
    if (m_time) m_time->SetText(FormatPeriodTime(Value(DayField::kTime)), nullptr, animate);
    if (m_cool) m_cool->SetText(FormatTemperature(Value(DayField::kCool)), nullptr, animate);
    if (m_heat) m_heat->SetText(FormatTemperature(Value(DayField::kHeat)), nullptr, animate);
    if (m_fan) m_fan->SetText(FormatFanMode(Value(DayField::kFan), m_options.capabilities), nullptr, animate);
}

// The ids between the heating and fan commands pass the range test but are refused by Step's
// default case. A refused step still returns 1, as the command has been dealt with, but sends no
// change to the selector.
int CThermostatPage::OnCommand(int id) {
    if (id < kEarlierId || id > kFanNextId) return CZVWindow::OnCommand(id);
    if (m_options.followsShared || !Step(id)) return 1;
    Fill(1);
    // This has to be the base class's handler: kChangedId has the same number as kEarlierId, so
    // calling this class's own would step the start time again. The labels and the record are
    // already up to date when the selector hears of it.
    CZVWindow::OnCommand(kChangedId);
    return 1;
}

bool CThermostatPage::MoveStart(int delta) {
    const int start = GetStart();
    // Only the neighbour the start moves towards matters. With the previous start at 420, a start
    // of 480 is 60 minutes away and cannot go earlier, while 495 can move to 480. A panel alone in
    // its ring is its own neighbour, so its gap is 0 and the start stays put.
    const int gap = delta < 0 ? MinutesAfter(m_previous->GetStart(), start) : MinutesAfter(start, m_next->GetStart());
    if (gap <= kMinimumPeriod) return false;
    int moved = start + delta;
    // Stepping back past midnight lands on 1425 (11:45 PM), and stepping forward from 1425 gives
    // 1440, which is stored as 0. The stored start thus stays within one day.
    if (moved < 0) moved = kMinutesPerDay - kTimeStep;
    if (moved >= kMinutesPerDay) moved = 0;
    SetPeriod(m_day, DayField::kTime, m_index, moved);
    return true;
}

bool CThermostatPage::Step(int id) {
    // The limits are compared in Fahrenheit, but a step adds or takes one in the unit the record
    // holds. Each test looks at the value before the step, so a value already at its limit is
    // refused.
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
        // The mirror of the cooling test: the gap counts only when the zone has a cooling row, as
        // otherwise the user could not see what holds the value back.
        if (heat >= kHighestSetPoint || (m_options.hasCool && heat >= cool - kSetPointGap)) return false;
        change(DayField::kHeat, 1);
        return true;
    case kFanPreviousId:
    case kFanNextId: {
        const int kind4 = Kind4();
        // The modes form a ring from 0 to the highest. With fan speeds on a kind-4 gateway the
        // order is 0, 1, 3, 4 and back to 0, mode 2 being passed over in both directions. Without
        // fan speeds such a gateway only alternates 0 and 1: forward from 1 gives 2, then 3, which
        // is above 1 and wraps to 0.
        const int highest = (m_options.capabilities & kZoneFanSpeeds) ? kFanSpeedsHighest : kind4 ? 1 : 2;
        const int forward = id == kFanNextId;
        int mode = Value(DayField::kFan) + (forward ? 1 : -1);
        if (kind4 && mode == kFanSkipped) mode = forward ? kFanSkipped + 1 : kFanSkipped - 1;
        if (mode < 0) mode = highest;
        if (mode > highest) mode = 0;
        SetPeriod(m_day, DayField::kFan, m_index, mode);
        return true;
    }
    default: return false;
    }
}

// ---- the graph

CHvacPgmGraph::CHvacPgmGraph(CZVWindow* parent, CZVRect rect, CZVServer* server, const CMaskRecord& day, int periods,
                             const CPeriodOptions& options, std::vector<COLORREF> colours)
    : CZVWindow(parent, rect, kClassPage),
      m_server(server),
      m_day(day),
      m_periods(std::clamp(periods, 0, kMaxPeriods)),
      m_options(options),
      m_colours(std::move(colours)) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
}

void CHvacPgmGraph::ValueRange(const CMaskRecord& day, int periods, const CPeriodOptions& rows, int celsius,
                               int plotHeight, int textHeight, int* low, int* high) {
    int lowest = kNoPeriodValue, highest = kNoPeriodValue;
    bool found = false;
    for (int p = 0; p < periods; ++p)
        for (const auto& [shown, field] :
             {std::pair{rows.hasCool, DayField::kCool}, std::pair{rows.hasHeat, DayField::kHeat}}) {
            if (!shown) continue;
            const int value = GetPeriod(day, field, p);
            lowest = found ? std::min(lowest, value) : value;
            highest = found ? std::max(highest, value) : value;
            found = true;
        }
    // In Fahrenheit, 68 and 76 give 55..100. In Celsius the set points usually lie below 55, so
    // the lowest of them forms the bottom: 20 and 25 give 20..35.
    lowest = std::min(lowest, kLowestShown);
    highest = std::max(highest, celsius ? kHighestShownCelsius : kHighestShown);
    // Room for a label above the top line and below the bottom one; a plot
    // too short for two labels is left as it is.
    const int room = plotHeight - 2 * textHeight - 1;
    if (room > 0) {
        // Converts a label's height into degrees on the scale left between the two labels. A plot
        // of 101 with text 15 high leaves 70, so 55..100 widens by 16 * 45 / 70 = 10 at each end,
        // to 45..110.
        const int widen = (textHeight + 1) * (highest - lowest) / room;
        lowest -= widen;
        highest += widen;
    }
    *low = lowest;
    *high = highest;
}

COLORREF CHvacPgmGraph::PeriodColour(int index) const {
    if (index < 0 || index >= static_cast<int>(m_colours.size())) {
        ReportAssert(kGraphSource, kNoColourLine, 1);
        return 0xFFFFFF;
    }
    return m_colours[static_cast<size_t>(index)];
}

void CHvacPgmGraph::OnPaint(CZVDC* dc) {
    const COLORREF back = GetBackColor();
    dc->FillRect(back, 0, 0, m_width, m_height, 0);
    dc->SetFont(kFontSize, 0, 0);
    const int text = dc->GetTextSize(kTimeTemplate).cy;
    // Below the plot: two lines of times and kBottomSpace, which holds the ticks.
    const int bottom = m_height - 2 * text - kBottomSpace;
    // Too low a window shows only its background. Returning here also keeps the plot height
    // positive for the scaling below.
    if (bottom <= 0 || m_periods == 0) return;
    int low = 0, high = 0;
    ValueRange(m_day, m_periods, m_options, IsCelsius(m_server), bottom, text, &low, &high);
    // The low end maps to the bottom of the plot and the high end to 0; an empty range is drawn
    // halfway down instead of dividing by zero.
    auto y = [&](int value) { return high == low ? bottom / 2 : bottom - bottom * (value - low) / (high - low); };
    // The left edge is the start of the first period, not midnight, so no block is ever split in
    // two by the end of the day.
    const int first = GetPeriod(m_day, DayField::kTime, 0);
    auto x = [&](int minutes) { return m_width * minutes / kMinutesPerDay; };
    const COLORREF textColour = GetTextColor();
    int lastLabelEnd = -1, labelLine = 0;
    auto label = [&](int at, int minutes) {
        const CZVString time = FormatPeriodTime(minutes);
        const int w = dc->GetTextSize(time).cx;
        // The inner max keeps the upper bound from falling below 0 when a label is wider than the
        // window, as std::clamp requires ordered bounds.
        int left = std::clamp(at - w / 2, 0, std::max(0, m_width - w));
        // A label that would run into the one before it drops to the second line. A further one
        // that collides stays on that line, and the next with room returns to the first.
        labelLine = left < lastLabelEnd ? labelLine + 1 : 0;
        const int top = bottom + kTickHeight + std::min(labelLine, 1) * text;
        dc->SetColor(textColour);
        dc->DrawText(time, CZVRect(left, top, w, text), kTextLeft);
        lastLabelEnd = left + w;
    };
    for (int p = 0; p < m_periods; ++p) {
        const COLORREF colour = PeriodColour(p);
        const int from = MinutesAfter(first, GetPeriod(m_day, DayField::kTime, p));
        // The last period runs to the end of the axis; measuring from the first start to itself
        // would give 0. Starts at 360 and 1320 in a width of 480 give blocks of 0..320 and
        // 320..480.
        const int to =
            p + 1 < m_periods ? MinutesAfter(first, GetPeriod(m_day, DayField::kTime, p + 1)) : kMinutesPerDay;
        const int x1 = x(from), x2 = p + 1 < m_periods ? x(to) : m_width;
        dc->FillRect(MixColors(back, colour, CDayPartSelector::kColourShare), x1, 0, x2 - x1, bottom, 0);
        dc->Line(textColour, x1, bottom, x1, bottom + kTickHeight);
        label(x1, GetPeriod(m_day, DayField::kTime, p));
        struct Line {
            bool shown;
            DayField field;
            COLORREF tint;
        };
        const Line lines[] = {{m_options.hasCool != 0, DayField::kCool, kCoolColour},
                              {m_options.hasHeat != 0, DayField::kHeat, kHeatColour}};
        // Cooling comes first in the table so that its height is known when the heating text is
        // placed; -1 means no cooling line was drawn.
        int coolY = -1;
        for (const Line& line : lines) {
            if (!line.shown) continue;
            const int value = GetPeriod(m_day, line.field, p);
            const int ly = y(value);
            dc->Line(ScaleColor(kLineShade, colour), x1, ly, x2 - 1, ly);
            dc->Line(ScaleColor(kLineLight, colour), x1, ly + 1, x2 - 1, ly + 1);
            // Text normally sits on top of its line. With text 14 high, cooling at 40 and heating
            // at 50 are closer than 21, so the heating text moves from 36 to 57, below its own
            // line.
            int textTop = ly - text;
            // The heating text makes way for a cooling text close above it.
            if (line.field == DayField::kHeat && coolY >= 0 && ly - coolY < text * 3 / 2) textTop += text * 3 / 2;
            if (line.field == DayField::kCool) coolY = ly;
            dc->SetColor(MixColors(textColour, line.tint, kValueTint));
            dc->DrawText(FormatTemperature(value), CZVRect(x1, textTop, x2 - x1, text), kTextCentre);
        }
    }
    dc->Line(textColour, m_width - 1, bottom, m_width - 1, bottom + kTickHeight);
    // The right edge is the first start again, a day later. It goes on the second line, to leave
    // the first to the last period's label.
    const CZVString end = FormatPeriodTime(first);
    const int w = dc->GetTextSize(end).cx;
    dc->SetColor(textColour);
    dc->DrawText(end, CZVRect(m_width - w, bottom + kTickHeight + text, w, text), kTextLeft);
}

// ---- the day editor

CDayPartSelector::CDayPartSelector(CZVWindow* parent, CZVRect rect, CZVServer* server, CMaskRecord& day, int periods,
                                   const CPeriodOptions& options)
    : CZVWindow(parent, rect, kClassPage), m_day(day) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    // The count is bounded before anything is sized by it; 0 builds no panels and leaves the graph
    // blank.
    periods = std::clamp(periods, 0, kMaxPeriods);
    // The graph tints its blocks from the style's colours; the panels take the tint.
    std::vector<COLORREF> colours;
    colours.reserve(static_cast<size_t>(std::min(periods, kNamedPeriods)));
    for (int i = 0; i < std::min(periods, kNamedPeriods); ++i)
        colours.push_back(CSetServer::CurrentStyleColor(kClassGraph1 + i, 0));
    const int strip = options.hasFan ? kStripHeightWithFan : kStripHeight;
    CPeriodOptions panel = options;
    // A single period fills the whole day, so its start has no meaning to edit and the row is
    // dropped.
    panel.timeRow = periods != 1;
    // Three periods in a width of 400 get (400 - 10) / 3 = 130 each, at 0, 135 and 270. Pixels
    // lost to the division stay free at the right.
    const int width = periods > 0 ? (rect.w - kPanelGap * (periods - 1)) / periods : 0;
    for (int i = 0; i < periods; ++i) {
        // A period without a style colour of its own keeps the plain face.
        const COLORREF face = i < static_cast<int>(colours.size())
                                  ? MixColors(GetFaceColor(), colours[static_cast<size_t>(i)], kColourShare)
                                  : GetFaceColor();
        auto* page = &AddChild<CThermostatPage>(CZVRect(i * (width + kPanelGap), 0, width, strip), server,
                                                PeriodName(periods, i), face, day, i, panel);
        m_panels.push_back(page);
    }
    // Linking needs every panel to exist, hence the second loop. Of four, panel 0 gets panel 3 as
    // its previous one, so the spacing rule holds across midnight too.
    for (int i = 0; i < periods; ++i)
        m_panels[static_cast<size_t>(i)]->SetNeighbours(m_panels[static_cast<size_t>((i + periods - 1) % periods)],
                                                        m_panels[static_cast<size_t>((i + 1) % periods)]);
    const int graphTop = strip + kGraphGap;
    // The colours are moved into the graph, so this has to follow the loop that tints the panels.
    m_graph = &AddChild<CHvacPgmGraph>(CZVRect(0, graphTop, rect.w, std::max(0, rect.h - graphTop)), server, day,
                                       periods, options, std::move(colours));
}

int CDayPartSelector::OnCommand(int id) {
    if (id != CThermostatPage::kChangedId) return CZVWindow::OnCommand(id);
    // The mark stays until SetChanged clears it; stepping a value back to where it was does not.
    m_changed = true;
    if (m_graph->IsShown()) m_graph->Redraw(1);
    return 1;
}
