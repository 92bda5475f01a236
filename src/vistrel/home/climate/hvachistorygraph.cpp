/*
 * Asks the server for a zone's climate history and paints it as curves above rows of running
 * times. The constructor registers the graph as a sink and asks for the first range; answers reach
 * OnMessage, which refills m_history or m_summary and sets m_rescale after new history. The next
 * painting rebuilds m_valueTable, the map from value to y that ValueToY reads. SetTimeRange clears
 * the summary and flags a new one, which the next DrawData requests.
 */
#include "vistrel/home/climate/hvachistorygraph.h"

#include <algorithm>

#include "core/messages/climatemessages.h"
#include "core/messages/shellmessages.h"
#include "core/msgreader.h"
#include "gfx/zvdc.h"
#include "vistrel/home/history/historyreaders.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/style/setserver.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kFixedSeries = 4;
constexpr int kLegendPerRow = 4;
constexpr int kLegendTop = 5;
constexpr int kLegendHeight = 25;
constexpr int kRequestLeadMinutes = 60;
constexpr int kSummaryInset = 8;
constexpr int kSummaryGap = 2;
constexpr double kSummaryTint = 0.2;
constexpr int kBoxDistance = 10;
constexpr int kBoxAbove = 18;
constexpr int kBoxBelow = 6;
constexpr int kBoxPadding = 2;

// Boxes that merely touch do not overlap: one at x 0 with width 10 leaves x 10 free for the next.
bool Overlap(const CZVRect& a, const CZVRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Black on a light box, white on a dark one.
COLORREF TextOn(COLORREF box) {
    const int r = static_cast<int>(box & 0xFF), g = static_cast<int>((box >> 8) & 0xFF),
              b = static_cast<int>((box >> 16) & 0xFF);
    // The weights add up to 1000, so the sum runs from 0 to 255000 and the limit lies about
    // halfway. Pure green gives 149685 and takes black text, pure red gives 76245 and takes white.
    return r * 299 + g * 587 + b * 114 > 128000 ? 0x000000 : 0xFFFFFF;
}

int Themed() {
    CSetServer* style = CSetServer::Get();
    return style && style->IsThemed();
}

// Legend rows: one for the four fixed entries of a zone that is not
// extended, and one for every four of the zone's own series.
int TopMargin(CThermostatZone& zone) {
    if (CHvacHistoryGraph::ValueSeriesCount(zone) == 0) return 0;
    // Rounds the zone's own series up to full rows: five series in a zone that is not extended
    // make 1 + 2 rows, a margin of 3 * 30 + 5 = 95.
    const int rows = (zone.IsExtended() ? 0 : 1) + (zone.GetSeriesCount() + kLegendPerRow - 1) / kLegendPerRow;
    return CHvacHistoryGraph::kLegendRow * rows + kLegendTop;
}

// Stands in for a band the answer did not bring. Rows() hands out its address, so it has to
// outlive the call.
const CTimeRanges kNoRanges;

}  // namespace

// The lists carry no tags, so the order of the reads is the message format and must not change.
// Each one starts where the last one stopped, which is why a failed read ends the whole reading.
int ReadClimateHistory(CZVMSG& message, bool themed, CClimateHistory* out) {
    for (CValuePoints* points : {&out->room, &out->outside, &out->heat, &out->cool})
        if (!ReadValuePoints(message, points)) return 0;
    for (CTimeRanges* ranges : {&out->fan, &out->heating, &out->cooling})
        if (!ReadTimeRanges(message, ranges)) return 0;
    if (!themed) return 1;
    int32_t count = 0;
    if (!message.ReadInt(count)) return 0;
    // Each list takes at least its count.
    if (!ReadRecords(message, count, 4, [&](int32_t) {
            // The list is added before it is read, so a list that breaks off still stands at its
            // own index with whatever was read into it.
            out->extraSeries.emplace_back();
            return ReadValuePoints(message, &out->extraSeries.back());
        }))
        return 0;
    if (!message.ReadInt(count)) return 0;
    return ReadRecords(message, count, 4, [&](int32_t) {
        out->extraBands.emplace_back();
        return ReadTimeRanges(message, &out->extraBands.back());
    });
}

int ReadClimateSummary(CZVMSG& message, CClimateSummary* out) {
    // Read into a local first, so an incomplete message leaves the caller's summary as it was.
    CClimateSummary read;
    if (!CMsgReader(message).String(read.first).String(read.second)) return 0;
    *out = std::move(read);
    return 1;
}

// ---- the graph

CHvacHistoryGraph::CHvacHistoryGraph(CZVWindow* parent, CZVRect rect, CZVServer& server, CThermostatZone& zone,
                                     CTimeWindow* window)
    : CTimeView(parent, rect, window, zone.IsExtended() ? kExtendedLeftMargin : kLeftMargin, 0, TopMargin(zone)),
      CSocketSink(server),
      m_zone(zone) {
    server.RegisterSink(this);
    AddLegend();
    // An extended zone has no heat, cool or fan rows: only its bands name rows.
    std::vector<CZVString> names;
    if (!zone.IsExtended()) names.push_back("Cool");
    for (int i = 0; i < zone.GetBandCount(); ++i) names.push_back(zone.GetBand(i)->text);
    if (!names.empty()) FitLeftMargin(names, true);
    // The range starts an hour before the window: for a window from 0:00 the history is asked for
    // from 23:00 of the day before.
    AskForRange(PlusMinutes(GetTimeWindow()->GetStart(), -kRequestLeadMinutes), GetTimeWindow()->GetEnd());
    // The order is heat, cool, fan. OnDrawTimeBand counts its series in the same order to find
    // their tints, so the two must change together.
    for (int styleClass : {kClassGraph1, kClassGraph5, kClassGraph4})
        AddSeries(CSetServer::CurrentStyleColor(styleClass, 0));
}

CHvacHistoryGraph::~CHvacHistoryGraph() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CHvacHistoryGraph::AddLegend() {
    if (ValueSeriesCount(m_zone) == 0) return;
    const int width = m_width / kLegendPerRow;
    int slot = 0;
    auto add = [&](int styleClass, COLORREF colour, const CZVString& text) {
        // Slots fill from left to right, then down: slot 5 stands in row 1, column 1. The row
        // count has to agree with TopMargin, which reserved the space before the entries were
        // added.
        const int row = slot / kLegendPerRow, column = slot % kLegendPerRow;
        AddLegendEntry(CZVRect(column * width, kLegendTop + row * kLegendRow, width, kLegendHeight), styleClass, colour,
                       text);
        ++slot;
    };
    if (!m_zone.IsExtended()) {
        const bool humidistat = m_zone.IsHumidistat();
        add(kClassGraph1, 0, humidistat ? " Low Set Point" : " Heat Set Point");
        add(kClassGraph5, 0, humidistat ? " High Set Point" : " Cool Set Point");
        add(kClassGraph6, 0, humidistat ? " Room Humidity" : " Room Temperature");
        add(kClassGraph7, 0, " Outside Temperature");
    }
    for (int i = 0; i < m_zone.GetSeriesCount(); ++i) add(0, m_zone.GetSeries(i)->colour, m_zone.GetSeries(i)->text);
}

int CHvacHistoryGraph::ValueSeriesCount(CThermostatZone& zone) {
    return zone.GetSeriesCount() + (zone.IsExtended() ? 0 : kFixedSeries);
}

// The rows are listed from the bottom of the graph upwards, heat lowest. The underlay and the bars
// both walk this list, which keeps each name beside its bars. The range pointers lead into
// m_history, so the result is for immediate use and must not be kept across a new answer.
std::vector<CHvacHistoryGraph::Row> CHvacHistoryGraph::Rows() {
    std::vector<Row> rows;
    if (m_zone.HasHeat()) rows.push_back({"Heat", CSetServer::CurrentStyleColor(kClassGraph1, 0), &m_history.heating});
    if (m_zone.HasCool()) rows.push_back({"Cool", CSetServer::CurrentStyleColor(kClassGraph5, 0), &m_history.cooling});
    if (m_zone.HasFan()) rows.push_back({"Fan", CSetServer::CurrentStyleColor(kClassGraph4, 0), &m_history.fan});
    for (int i = 0; i < m_zone.GetBandCount(); ++i) {
        const size_t index = static_cast<size_t>(i);
        // The zone may name more bands than the answer holds, for instance before the first
        // answer. Such a band keeps its row, with no bars in it.
        const CTimeRanges* ranges = index < m_history.extraBands.size() ? &m_history.extraBands[index] : &kNoRanges;
        rows.push_back({m_zone.GetBand(i)->text, m_zone.GetBand(i)->colour, ranges});
    }
    return rows;
}

int CHvacHistoryGraph::GetBarRowCount() { return static_cast<int>(Rows().size()); }

int CHvacHistoryGraph::BarRowHeight(int bottom) {
    const int rows = GetBarRowCount();
    // Without curves the bars take the whole graph.
    if (ValueSeriesCount(m_zone) == 0 && rows > 0) return (bottom - GetTop()) / rows;
    return kRowHeight;
}

// The upper edge of the bar rows is also the lower edge of the curves: with three rows of 20 and
// bottom at 300, the curves end at 240.
int CHvacHistoryGraph::BarTop(int bottom) { return bottom - GetBarRowCount() * BarRowHeight(bottom); }

// ---- loading

void CHvacHistoryGraph::Request() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(GetId(), m_zone.IsExtended() ? ZVM_HVAC_GETHISTORYEXTQ : ZVM_HVAC_GETHISTORYQ);
    message.WriteInt(m_zone.GetZoneId());
    message.WriteTime(GetLoadedStart());
    message.WriteTime(GetLoadedEnd());
    message.WriteInt(GetId());
    server->Send(&message);
    m_busy = 0;
}

void CHvacHistoryGraph::LoadTimeRange(const CZVTime& start, const CZVTime& end) {
    // The texts belong to the former range and would otherwise stay over the new one until the
    // next answer.
    m_summary = {};
    if (LoadRange(start, end)) SetLoadingFlag(1);
}

void CHvacHistoryGraph::SetTimeRange(const CZVTime& start, const CZVTime& end, bool redraw) {
    // The request itself waits for DrawData, which takes the start and end from the time window at
    // that moment.
    m_summaryWanted = true;
    m_summary = {};
    ShowRange(start, end, redraw);
}

void CHvacHistoryGraph::OnMessage(CZVMSG* message) {
    if (!message) return;
    message->ResetPosition();
    // Data that comes while the tree is covered (the idle screen, a modal view) has the menu
    // checked once it is uncovered.
    const bool covered = IsInputBlockedInTree();
    switch (message->GetId()) {
    case ZVM_HVAC_HISTORYDATA:
        // Starting from an empty history keeps curves of the former range from mixing with an
        // answer that breaks off early. m_rescale must be set with it, since the value table still
        // fits the old values.
        m_history = CClimateHistory();
        ReadClimateHistory(*message, Themed(), &m_history);
        m_rescale = true;
        SetLoading(false);
        ShowArrivedData();
        break;
    case ZVM_HVAC_HISTORYLABELS:
        ReadClimateSummary(*message, &m_summary);
        // The graph is painted again with the summary and its pictures kept with it: a selection
        // puts back strips of them, which must not wipe out a summary that came after it.
        if (!IsZoomBarAnimating()) RedrawGraph();
        break;
    case ZVM_UI_BUSYSTATE:
        // A state of 0 ends the loading display even when no history came with it.
        CMsgReader(*message).Int(m_busy);
        if (m_busy == 0) SetLoading(false);
        break;
    default: return;
    }
    if (covered)
        if (IPageHost* host = PageHostOf(this)) host->SetMenuReloadPending(true);
}

// ---- values

bool CHvacHistoryGraph::ValueAt(const CValuePoints& points, const CZVTime& time, int* value) {
    for (size_t i = 1; i < points.size(); ++i) {
        const CValuePoint& a = points[i - 1];
        const CValuePoint& b = points[i];
        // Both ends belong to a stretch, so a time that falls exactly on a point finds a value.
        // Times before the first point or after the last match no stretch and return false, as
        // does a curve with fewer than two points.
        if (time < a.time || b.time < time) continue;
        const int64_t span = MillisecondsBetween(a.time, b.time);
        // Two points of one time: the later one counts.
        if (span <= 0) {
            *value = b.value;
            return true;
        }
        // Interpolates in a straight line: from 200 at 10:00 to 300 at 10:10, the time 10:05 gives
        // 200 + 100 * 300000 / 600000 = 250. The product is taken in 64 bits because a value
        // difference times milliseconds soon exceeds an int.
        const int64_t into = MillisecondsBetween(a.time, time);
        *value = static_cast<int>(a.value + (static_cast<int64_t>(b.value) - a.value) * into / span);
        return true;
    }
    return false;
}

void CHvacHistoryGraph::RebuildValueTable(int top, int valueBottom) {
    // Cleared before anything is found, so without values the table stays empty. The callers take
    // an empty table as the sign to draw neither axis nor curves.
    m_valueTable.clear();
    m_rescale = false;
    int min = 0, max = 0;
    bool found = false;
    // found is passed from curve to curve, so that the starting zeros of min and max do not count
    // as values.
    for (const CValuePoints* points : {&m_history.room, &m_history.outside, &m_history.heat, &m_history.cool})
        found = ExtendValueRange(found, &min, &max, *points);
    for (const CValuePoints& points : m_history.extraSeries) found = ExtendValueRange(found, &min, &max, points);
    if (!found) return;
    const int low = RoundDownTen(min - 1), high = RoundUpTen(max);
    SetValueRange(low, high);
    // Clamping changes the stored history itself, so the points that are drawn later lie within
    // the range of the table.
    for (CValuePoints* points : {&m_history.room, &m_history.outside, &m_history.heat, &m_history.cool})
        ClampValues(low, high, points);
    for (CValuePoints& points : m_history.extraSeries) ClampValues(low, high, &points);
    // One entry for each whole value, both ends included. With 100 entries between top 20 and
    // valueBottom 220, entry 0 gets y 220, entry 50 gets 120 and entry 99 gets 22.
    const int count = high - low + 1;
    m_valueTable.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_valueTable[static_cast<size_t>(i)] =
            static_cast<int>(valueBottom - static_cast<double>(valueBottom - top) * i / count);
}

int CHvacHistoryGraph::ValueToY(int value) {
    if (m_valueTable.empty()) return m_height - kBottomMargin;
    // Values beyond the table take its nearest end: with a minimum of 190, the value 185 uses
    // entry 0 rather than a negative index.
    const int index = std::clamp(value - GetValueMin(), 0, static_cast<int>(m_valueTable.size()) - 1);
    return m_valueTable[static_cast<size_t>(index)];
}

// ---- drawing

void CHvacHistoryGraph::OnDrawTimeBand(CZVDC* dc, COLORREF colour, int x1, int x2, int, int y2) {
    const int height = BarRowHeight(y2);
    // Works upwards from y2 in the order of Rows(), one strip for each of heat, cool and fan that
    // the zone has. The zone's own bands get no strip here.
    int y = y2 - height;
    int series = 0;
    for (const bool present : {m_zone.HasHeat(), m_zone.HasCool(), m_zone.HasFan()}) {
        if (present) {
            dc->FillRect(GetSeriesTint(series, colour), x1, y, x2 - x1 + 1, height, false);
            y -= height;
        }
        // Counts absent equipment too. In a zone without heat, cool takes the lowest strip but
        // keeps tint 1.
        ++series;
    }
}

void CHvacHistoryGraph::DrawUnderlay(CZVDC* dc, int top, int bottom) {
    const int barTop = BarTop(bottom);
    if (ValueSeriesCount(m_zone) > 0) {
        // DrawData makes the same check. Whichever of the two runs first rebuilds the table and
        // clears the flag, and both pass the same kind of bounds: the top and the upper edge of
        // the bars.
        if (m_rescale) RebuildValueTable(top, barTop);
        if (!m_valueTable.empty()) DrawValueAxis(dc, top, barTop);
    }
    const int height = BarRowHeight(bottom);
    int y = bottom - height;
    for (const Row& row : Rows()) {
        DrawIntervalRow(dc, CZVRect(0, y, GetLeft() + 1, height + 1), 0, row.colour, *row.ranges, row.name);
        y -= height;
    }
}

void CHvacHistoryGraph::DrawData(CZVDC* dc, int top, int bottom) {
    if (m_summaryWanted) {
        // Cleared before sending, so repeated paintings do not repeat the request; SetTimeRange
        // sets it again.
        m_summaryWanted = false;
        if (CZVServer* server = GetServer()) {
            CZVMSG message(0, ZVM_HVAC_GETGRAPHQ);
            message.WriteInt(m_zone.GetZoneId());
            message.WriteTime(GetTimeWindow()->GetStart());
            message.WriteTime(GetTimeWindow()->GetEnd());
            message.WriteInt(GetId());
            server->Send(&message);
        }
    }
    const int left = GetLeft(), right = m_width - GetRightMargin();
    const int barTop = BarTop(bottom);
    const CZVRect graph(left, top, right - left, bottom - top + 1);
    dc->PushClip(&graph);
    const int curves = ValueSeriesCount(m_zone) > 0;
    if (curves) {
        if (m_rescale) RebuildValueTable(top, barTop);
        if (!m_valueTable.empty()) {
            // The filled set point curves come first, so that their fills do not cover the room,
            // outside and extra curves.
            if (m_zone.HasHeat())
                DrawSeries(dc, m_history.heat, CSetServer::CurrentStyleColor(kClassGraph1, 0), false,
                           SeriesFill::kBelow, top, barTop, 0);
            if (m_zone.HasCool())
                DrawSeries(dc, m_history.cool, CSetServer::CurrentStyleColor(kClassGraph5, 0), false,
                           SeriesFill::kAbove, top, barTop, 0);
            // The room, outside and extra curves, thick and without fill.
            for (const Curve& curve : Curves())
                if (curve.points != &m_history.heat && curve.points != &m_history.cool)
                    DrawSeries(dc, *curve.points, curve.colour, true, SeriesFill::kNone, 0, 0, 0);
        }
    }
    const int height = BarRowHeight(bottom);
    // Each bar starts one pixel inside its row and is three lower than it: a row of 20 holds a bar
    // of 17, with two pixels free below.
    int y = bottom - height + 1;
    for (const Row& row : Rows()) {
        DrawIntervals(dc, *row.ranges, left, y, right - left, height - 3, 0, row.colour);
        y -= height;
    }
    // The frame and the summary are drawn without the clip to the plot area.
    dc->PopClip();
    if (curves) DrawFrame(dc);
    DrawSummary(dc);
}

// PlaceValueBoxes places the boxes in this order, so earlier curves keep their position and later
// ones give way. DrawData tells the set points apart by the addresses of their lists, which
// therefore have to point into m_history and not to copies.
std::vector<CHvacHistoryGraph::Curve> CHvacHistoryGraph::Curves() {
    std::vector<Curve> curves;
    if (m_zone.HasCool()) curves.push_back({&m_history.cool, CSetServer::CurrentStyleColor(kClassGraph5, 0)});
    if (m_zone.HasHeat()) curves.push_back({&m_history.heat, CSetServer::CurrentStyleColor(kClassGraph1, 0)});
    curves.push_back({&m_history.room, CSetServer::CurrentStyleColor(kClassGraph6, 0)});
    curves.push_back({&m_history.outside, CSetServer::CurrentStyleColor(kClassGraph7, 0)});
    // An extra curve the zone has no entry for has no colour, and is left out.
    for (size_t i = 0; i < m_history.extraSeries.size(); ++i)
        if (const CZoneSeries* entry = m_zone.GetSeries(static_cast<int>(i)))
            curves.push_back({&m_history.extraSeries[i], entry->colour});
    return curves;
}

std::vector<CHvacHistoryGraph::ValueBox> CHvacHistoryGraph::PlaceValueBoxes(CZVDC* dc, int x, int rightEdgeMoved,
                                                                            int top, int bottom) {
    std::vector<ValueBox> placed;
    if (m_valueTable.empty()) return placed;
    const int px = GetLeft() + x;
    const CZVTime time = XToTime(px);
    const int plotBottom = BarTop(bottom);
    const int middle = (top + bottom) / 2;
    // The boxes stand beside the moving end, away from the stretch when its left end moves.
    const int side = rightEdgeMoved ? 1 : -1;
    dc->SetFont(kOverlayFontSize, 0, 0);
    for (const Curve& curve : Curves()) {
        int value = 0;
        if (!ValueAt(*curve.points, time, &value)) continue;
        const int py = ValueToY(value);
        // A point among the bar rows or above the plot gets no box.
        if (py < top || py > plotBottom) continue;
        CZVString text;
        text.Format("%d", value);
        const CTextSize size = dc->GetTextSize(text);
        // The box goes towards the middle of the plot: with the middle at 100, a point at 150 has
        // its box start at 132, one at 60 has it start at 66.
        CZVRect box(0, py > middle ? py - kBoxAbove : py + kBoxBelow, size.cx + 2 * kBoxPadding, size.cy + kBoxPadding);
        box.x = side > 0 ? px + kBoxDistance : px - kBoxDistance - box.w;
        // A move can push the box onto one that was already checked, so the pass repeats until
        // nothing overlaps. Moves go one way only, past a finished box each time, which ends the
        // loop. To the right, a box at 210 with width 40 sends the next to 251.
        for (bool moved = true; moved;) {
            moved = false;
            for (const ValueBox& other : placed)
                if (Overlap(box, other.rect)) {
                    box.x = side > 0 ? other.rect.x + other.rect.w + 1 : other.rect.x - box.w - 1;
                    moved = true;
                }
        }
        placed.push_back({box, curve.colour, text});
    }
    return placed;
}

void CHvacHistoryGraph::DrawOverlay(CZVDC* dc, int x, int rightEdgeMoved, int top, int bottom) {
    for (const ValueBox& box : PlaceValueBoxes(dc, x, rightEdgeMoved, top, bottom)) {
        dc->FillRect(box.colour, box.rect.x, box.rect.y, box.rect.w, box.rect.h, false);
        dc->SetColor(TextOn(box.colour));
        dc->DrawText(box.text, box.rect, kTextCentred);
    }
}

void CHvacHistoryGraph::DrawSummary(CZVDC* dc) {
    if (m_summary.first.empty() && m_summary.second.empty()) return;
    dc->SetFont(GetLabelFontSize(), 0, 0);
    const CTextSize a = dc->GetTextSize(m_summary.first.c_str());
    const CTextSize b = dc->GetTextSize(m_summary.second.c_str());
    // Both boxes take the size of the larger text, so they line up. If one text is empty, its box
    // is still drawn.
    const int w = std::max(a.cx, b.cx) + 4, h = std::max(a.cy, b.cy) + 2;
    // Below the selection's time labels, which take up to two rows at the top.
    int y = GetTop() + 2 * kLabelHeight + kSummaryGap;
    const int x = GetLeft() + kSummaryInset;
    const std::pair<const std::string*, int> boxes[] = {{&m_summary.first, kClassGraph1},
                                                        {&m_summary.second, kClassGraph5}};
    for (const auto& [text, styleClass] : boxes) {
        dc->FillRect(MixColors(GetFaceColor(), CSetServer::CurrentStyleColor(styleClass, 0), kSummaryTint), x, y, w, h,
                     false);
        dc->SetColor(CSetServer::CurrentStyleColor(styleClass, 1));
        dc->DrawText(text->c_str(), CZVRect(x, y, w, h), kTextCentred);
        y += h + kSummaryGap;
    }
}
