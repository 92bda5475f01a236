/*
 * Draws a pool's history over a span of time: temperature curves above, and below them one row of
 * interval bars per list. The constructor registers the page with the server and asks for a first
 * range; an answer replaces the whole stored history and marks the value table stale. The table is
 * rebuilt at the next drawing, when the graph's height is known. Row styles, names, series and
 * intervals share one list number, which stays the same when the solar row is left out.
 */
#include "vistrel/home/pool/poolhistory.h"

#include <algorithm>

#include "core/messages/coremessages.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/style/setserver.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

// Indexed by list number: first body, second body, solar, heat, lights. The first two use the same
// styles as the bodies' curves and legend entries, so a body keeps its colour across the page.
constexpr int kRowClasses[CPoolHistory::kLists] = {30, 26, 29, 25, 32};
constexpr int kSolarRow = 2;
constexpr int kDefaultMin = 80;
constexpr int kDefaultMax = 100;
constexpr int kRequestLeadMinutes = 60;
// The curves drawn: outside air, first body, second body.
constexpr struct {
    // Index into the history's series. Series 2 has no curve here, yet RebuildValueTable still
    // counts it in the value range.
    int series;
    int styleClass;
} kCurves[] = {{0, kClassGraph7}, {1, 30}, {3, 26}};

}  // namespace

CPoolHistoryPage::CPoolHistoryPage(CZVWindow* parent, CZVRect rect, CBasinSetup* pool, CZVServer& server)
    : CTimeView(parent, rect, nullptr, kFirstLeftMargin, 0, kTopMargin), CSocketSink(server), m_pool(pool) {
    // Registered before the request at the end of the constructor, so that its answer finds this
    // page.
    server.RegisterSink(this);
    const int third = (m_width - GetRightMargin()) / 3;
    const std::string body0 = m_pool->GetBody0Name(), body1 = m_pool->GetBody1Name();
    CZVString legend[3];
    legend[0].Format("%s Temperature", body0.c_str());
    legend[1].Format("%s Temperature", body1.c_str());
    legend[2] = "Outside Temperature";
    const int legendClasses[3] = {30, 26, kClassGraph7};
    for (int i = 0; i < 3; ++i)
        AddLegendEntry(CZVRect(i * third, 0, third, kTopMargin - 4), legendClasses[i], 0, legend[i]);
    // A provisional range, replaced by one taken from the data in RebuildValueTable.
    SetValueRange(30, 110);
    for (int i = 0; i < CPoolHistory::kLists; ++i)
        m_rowSeries[i] = AddSeries(CSetServer::CurrentStyleColor(kRowClasses[i], 0));
    // The margin names every row the history can show, the solar row too.
    FitLeftMargin({body0.c_str(), body1.c_str(), m_pool->GetSolarText().c_str(), "Heat", "Lights"}, true);
    // Asks from an hour before the window, so a window that starts at 12:00 has data from 11:00
    // and its curves need not begin at the left edge.
    AskForRange(PlusMinutes(GetTimeWindow()->GetStart(), -kRequestLeadMinutes), GetTimeWindow()->GetEnd());
}

CPoolHistoryPage::~CPoolHistoryPage() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int CPoolHistoryPage::ShowsSolarRow() const { return (m_pool->GetEquipmentFlags() & 0x3) != 0; }

// Must equal the number of entries Rows returns: drawing finds the top of the rows from this count
// and then walks Rows downwards.
int CPoolHistoryPage::GetRowCount() const { return ShowsSolarRow() ? 5 : 4; }

// Each row carries its list number because its position is not enough: without solar the rows are
// lists 0, 1, 3 and 4, and the third row must still find the heat data.
std::vector<CPoolHistoryPage::Row> CPoolHistoryPage::Rows() const {
    std::vector<Row> rows;
    for (int i = 0; i < CPoolHistory::kLists; ++i)
        if (i != kSolarRow || ShowsSolarRow()) rows.push_back({i, kRowClasses[i]});
    return rows;
}

// ---- loading

void CPoolHistoryPage::Request() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(GetId(), ZVM_POOL_GETHISTORYQ);
    message.WriteInt(m_pool->GetControllerIndex());
    message.WriteTime(GetLoadedStart());
    message.WriteTime(GetLoadedEnd());
    message.WriteInt(GetId());
    server->Send(&message);
}

void CPoolHistoryPage::LoadTimeRange(const CZVTime& start, const CZVTime& end) {
    if (LoadRange(start, end)) SetLoadingFlag(1);
}

void CPoolHistoryPage::SetTimeRange(const CZVTime& start, const CZVTime& end, bool redraw) {
    ShowRange(start, end, redraw);
}

void CPoolHistoryPage::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_POOL_HISTORYDATA) return;
    // Reading starts at the beginning, wherever the message's position was left.
    message->ResetPosition();
    // The answer is kept even while input is blocked: the range it covers
    // counts as loaded, so it would not be asked for again.
    m_history = CPoolHistory();
    ReadPoolHistory(*message, &m_history);
    m_tableStale = true;
    SetLoading(false);
    // An answer that comes while the tree is covered (the idle screen, a modal view) has the menu
    // checked once it is uncovered.
    if (IsInputBlockedInTree())
        if (IPageHost* host = PageHostOf(this)) host->SetMenuReloadPending(true);
    ShowArrivedData();
}

// ---- values

void CPoolHistoryPage::RebuildValueTable(int top, int valueBottom) {
    int min = kDefaultMin, max = kDefaultMax;
    bool found = false;
    for (const CValuePoints& points : m_history.series) found = ExtendValueRange(found, &min, &max, points);
    // One is taken off the lowest value before rounding, so a low of 80 is rounded from 79 down to
    // 70 and does not lie on the bottom line.
    const int valueMin = RoundDownTen(min - 1), valueMax = RoundUpTen(max);
    SetValueRange(valueMin, valueMax);
    for (CValuePoints& points : m_history.series) ClampValues(valueMin, valueMax, &points);
    // One entry per degree, the lowest at valueBottom. For 70 to 100 there are 31 entries; with
    // top 20 and valueBottom 330 each degree takes 310 / 31 = 10 pixels, so 85 is at 330 - 150 =
    // 180 and 100 at 30, one step below the top.
    const int count = valueMax - valueMin + 1;
    m_valueTable.resize(count);
    for (int i = 0; i < count; ++i)
        m_valueTable[i] =
            static_cast<int>(static_cast<float>(valueBottom) -
                             static_cast<float>(valueBottom - top) * static_cast<float>(i) / static_cast<float>(count));
    m_tableStale = false;
}

int CPoolHistoryPage::ValueToY(int value) {
    // Until a table is built there is nothing to index, and the clamp below would get an upper
    // bound of -1. Later, values outside the range are drawn at its nearest end.
    if (m_valueTable.empty()) return m_height - kBottomMargin;
    const int index = std::clamp(value - GetValueMin(), 0, static_cast<int>(m_valueTable.size()) - 1);
    return m_valueTable[index];
}

CZVString CPoolHistoryPage::FormatValue(int value) { return m_pool->GetTempText(value).c_str(); }

// ---- drawing

void CPoolHistoryPage::OnDrawTimeBand(CZVDC* dc, COLORREF colour, int x1, int x2, int, int y2) {
    // The rows fill the lowest part of the band, so their top is counted up from y2. The column x2
    // belongs to the band, hence the + 1 in the width.
    int y = y2 - GetRowCount() * kRowHeight;
    for (const Row& row : Rows()) {
        dc->FillRect(GetSeriesTint(m_rowSeries[row.list], colour), x1, y, x2 - x1 + 1, kRowHeight, false);
        y += kRowHeight;
    }
}

void CPoolHistoryPage::DrawUnderlay(CZVDC* dc, int top, int bottom) {
    // One more row height stays free between the curves and the first row: with four rows the
    // value area ends five row heights above the bottom.
    const int valueBottom = bottom - GetRowCount() * kRowHeight - kRowHeight;
    // Comes before the axis, because rebuilding also sets the value range.
    if (m_tableStale) RebuildValueTable(top, valueBottom);
    DrawValueAxis(dc, top, valueBottom);
    const CZVString names[CPoolHistory::kLists] = {m_pool->GetBody0Name().c_str(), m_pool->GetBody1Name().c_str(),
                                                   m_pool->GetSolarText().c_str(), "Heat", "Lights"};
    int y = valueBottom + kRowHeight;
    for (const Row& row : Rows()) {
        DrawIntervalRow(dc, CZVRect(0, y, GetLeft() + 1, kRowHeight + 1), row.styleClass, 0, m_history.ranges[row.list],
                        names[row.list]);
        y += kRowHeight;
    }
}

void CPoolHistoryPage::DrawData(CZVDC* dc, int top, int bottom) {
    const int left = GetLeft(), right = m_width - GetRightMargin();
    const CZVRect graph(left, top, right - left, m_height - kBottomMargin - top + 1);
    // Keeps curves and bars that reach beyond the shown time out of the margins.
    dc->PushClip(&graph);
    for (const auto& curve : kCurves)
        DrawSeries(dc, m_history.series[curve.series], CSetServer::CurrentStyleColor(curve.styleClass, 0), true,
                   SeriesFill::kNone, 0, 0, 0);
    int y = bottom - GetRowCount() * kRowHeight + 2;
    for (const Row& row : Rows()) {
        DrawIntervals(dc, m_history.ranges[row.list], left, y, right - left, kBarHeight, row.styleClass, 0);
        y += kRowHeight;
    }
    dc->PopClip();
    DrawFrame(dc);
    // The two lines between curves and rows come after the clip is lifted, since the first begins
    // one pixel left of the graph, and after the curves, so that these do not cover them.
    const int y0 = bottom - GetRowCount() * kRowHeight;
    dc->FillRect(GetFaceColor(), left - 1, y0 - 1, right - left + 2, 1, false);
    dc->FillRect(ScaleColor(0.8, GetBackColor()), left, y0 - 2, right - left, 1, false);
}
