/*
 * Draws a partition's security history as four state rows above one row per zone. The constructor
 * registers the page as a sink and asks for the window's time range; OnMessage then replaces the
 * history, turns its status words into bands, and refits the margin, row height and scrolling
 * before showing the data. The drawing methods only read what OnMessage stored, so the bands, zone
 * names and row height must stay in step with the history. The overlay repeats the row layout to
 * label the stretches under a marked column.
 */
#include "vistrel/home/security/securityhistory.h"

#include <algorithm>
#include <optional>

#include "core/messages/securitymessages.h"
#include "gfx/zvdc.h"
#include "widgets/style/setserver.h"

namespace {

// Indexed by state row, as are kStateNames and the cases of RowOn; a change of row order has to be
// made in all three.
constexpr int kStateClasses[kSecurityStateRows] = {26, 27, 25, 32};
constexpr const char* kStateNames[kSecurityStateRows] = {"Armed", "Not Ready", "Alarm", "Fire"};
constexpr int kZoneClasses[2] = {34, 33};
constexpr COLORREF kStretchFrame = 255;  // red
constexpr int kLabelGap = 10;            // between the marked column and a label, and its padding
constexpr double kOverlayShade = 0.7;
constexpr double kOverlayBoxMix = 0.25;
constexpr double kStateLabelMix = 0.25;
constexpr double kZoneLabelMix = 0.15;

// The labels the left margin holds: the state rows' names, then each zone's.
std::vector<CZVString> MarginLabels(const std::vector<CZVString>& zoneNames) {
    std::vector<CZVString> labels(std::begin(kStateNames), std::end(kStateNames));
    labels.insert(labels.end(), zoneNames.begin(), zoneNames.end());
    return labels;
}

// Whether the row's condition holds for the status word.
bool RowOn(int row, int32_t word) {
    // Row 1 is the inverted one: it is on while the ready bit is clear. The default case serves
    // row 3.
    switch (row) {
    case 0: return (word & kSecurityArmed) != 0;
    case 1: return (word & kSecurityReady) == 0;
    case 2: return (word & kSecurityAlarm) != 0;
    default: return (word & kSecurityFire) != 0;
    }
}

}  // namespace

// Walks the states once and remembers for each row when its condition came on. Repeated states do
// not restart a band: armed at 10:00, armed again at 10:05 and disarmed at 10:10 give one band
// from 10:00 to 10:10. The states must therefore come in time order. A band that is still open but
// began at or after closeAt is left out, so none is closed backwards.
CSecurityStateBands SecurityStateBands(const std::vector<CSecurityState>& states, const CZVTime& closeAt) {
    CSecurityStateBands bands;
    std::optional<CZVTime> opened[kSecurityStateRows];
    for (const CSecurityState& state : states) {
        for (int row = 0; row < kSecurityStateRows; ++row) {
            const bool on = RowOn(row, state.statusWord);
            if (on && !opened[row]) {
                opened[row] = state.time;
            } else if (!on && opened[row]) {
                bands[static_cast<size_t>(row)].emplace_back(*opened[row], state.time);
                opened[row].reset();
            }
        }
    }
    // A state still in force at the end of the data is drawn up to it.
    for (int row = 0; row < kSecurityStateRows; ++row)
        if (opened[row] && *opened[row] < closeAt) bands[static_cast<size_t>(row)].emplace_back(*opened[row], closeAt);
    return bands;
}

// For a height of 200 and a font of 20, v is 10 and a row is 20 high. Up to 6 zones fit with the 4
// state rows. A seventh makes 11 rows, which shrink to 200 / 11 = 18; from 8 zones on the height
// stays 20 and the rows scroll. The lower bounds of 1 keep a zero height or font from causing a
// division by zero or an empty row.
CSecurityRowFit SecurityRowFit(int graphHeight, int fontSize, int zones) {
    const int g = std::max(graphHeight, 1);
    // A graph lower than one label still holds one row.
    const int v = std::max(1, g / std::max(fontSize, 1));
    CSecurityRowFit fit;
    fit.rowHeight = std::max(1, g / v);
    // Here zones + 4 equals v + 1, so exactly one row is too many.
    if (zones == v - 3) fit.rowHeight = std::max(1, g / (v + 1));
    fit.scrolls = zones > v - 3 ? 1 : 0;
    return fit;
}

CZVString OpenStretchText(const CTimeRange& range) {
    const auto stamp = [](const CZVTime& time) {
        CZVString text;
        text.Format("%d/%d %s", time.GetMonth(), time.GetDay(), time.FormatTimeSeconds().c_str());
        return text;
    };
    CZVString text;
    // The two stamps are temporaries that live until the end of this statement, so they outlast
    // the call that reads them.
    text.Format("%s - %s", stamp(range.start).GetAnsi(), stamp(range.end).GetAnsi());
    return text;
}

CSecurityHistoryPage::CSecurityHistoryPage(CZVWindow* parent, CZVRect rect, CZVServer& server, CTimeWindow* window,
                                           int partitionId, int area)
    // The state rows are drawn before the first answer: their names show whole from the start.
    : CRowHistoryView(parent, rect, window, LeftMarginFor(MarginLabels({}), false)),
      CSocketSink(server),
      m_partitionId(partitionId),
      m_lists(server, area),
      m_rowHeight(GetLargeFontSize()) {
    // The series are added in row order because OnDrawTimeBand asks for a tint by row number.
    for (int row = 0; row < kSecurityStateRows; ++row) {
        m_stateColours[row] = CSetServer::CurrentStyleColor(kStateClasses[row], 0);
        m_stateTextColours[row] = CSetServer::CurrentStyleColor(kStateClasses[row], 1);
        AddSeries(m_stateColours[row]);
    }
    // Registering comes before the request, so the sink is in place when the answer arrives.
    server.RegisterSink(this);
    AskForRange(GetTimeWindow()->GetStart(), GetTimeWindow()->GetEnd());
}

CSecurityHistoryPage::~CSecurityHistoryPage() {
    // The server pointer can be null here, in which case there is nothing to unregister from.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

// ---- loading

void CSecurityHistoryPage::Request() { AskForLoadedStretch(*this, ZVM_SECURITY_GETHISTORYQ, m_partitionId); }

// The loading flag stays as it is: the data held is shown until the answer comes.
void CSecurityHistoryPage::LoadTimeRange(const CZVTime& start, const CZVTime& end) { LoadRange(start, end); }

void CSecurityHistoryPage::SetTimeRange(const CZVTime& start, const CZVTime& end, bool redraw) {
    ShowRange(start, end, redraw);
}

// Takes only the history answer. The old history and names are dropped before reading, so a cut
// answer cannot leave rows of the previous one behind.
void CSecurityHistoryPage::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_SECURITY_GETHISTORYA) return;
    message->ResetPosition();
    // Kept from before the margin is refitted, to tell below whether the graph's left edge moved
    // and the zoom bar has to be made anew.
    const int left = GetLeft();
    m_history = CSecurityHistory();
    m_zoneNames.clear();
    const int whole = ReadSecurityHistory(*message, &m_history);
    // One name per zone, in the same order, because DrawZoneRows uses one index for both. The
    // names are filled before the early return for a cut answer, so the two lists match in length
    // then too.
    for (const CSecurityZoneHistory& zone : m_history.zones) m_zoneNames.push_back(m_lists.GetName(zone.zoneId));
    // Bands still open end at the end of the loaded stretch, or now when that is earlier.
    const CZVTime now;
    // With a loaded end of 18:00 and the time now 15:00, an open band ends at 15:00 and does not
    // reach into the future.
    m_bands = SecurityStateBands(m_history.states, std::min(GetLoadedEnd(), now));
    // A cut answer keeps "Working..." on the graph.
    if (!whole) return;
    FitLeftMargin(MarginLabels(m_zoneNames), false);
    if (GetLeft() != left) CreateZoomBar(true);
    SetLoading(false);
    const int zones = static_cast<int>(m_history.zones.size());
    const CSecurityRowFit fit = SecurityRowFit(GraphHeight(), GetLargeFontSize(), zones);
    m_rowHeight = fit.rowHeight;
    // The scrolled height counts the state rows as well: 8 zones at 20 pixels give (4 + 8) * 20 =
    // 240.
    if (fit.scrolls)
        ScrollRows((kSecurityStateRows + zones) * m_rowHeight, m_rowHeight);
    else
        StopScrolling();
    ShowArrivedData();
}

// ---- drawing

void CSecurityHistoryPage::OnDrawTimeBand(CZVDC* dc, COLORREF colour, int x1, int x2, int y1, int) {
    // Both x1 and x2 belong to the band, hence the + 1 in the width. Only the state rows are
    // tinted, each in the tint of its own series.
    for (int row = 0; row < kSecurityStateRows; ++row)
        dc->FillRect(GetSeriesTint(row, colour), x1, y1 + row * m_rowHeight, x2 - x1 + 1, m_rowHeight, false);
}

void CSecurityHistoryPage::DrawRows(CZVDC* dc, int top, int bottom) {
    DrawStateRows(dc, top);
    DrawZoneRows(dc, top + kSecurityStateRows * m_rowHeight, bottom);
}

// Takes off the scroll offset, which DrawRows does not do. With top 0, a row height of 20 and an
// offset of 40, zone 2 lies at (4 + 2) * 20 - 40 = 80.
int CSecurityHistoryPage::ZoneRowTop(int top, size_t zone) const {
    return top + (kSecurityStateRows + static_cast<int>(zone)) * m_rowHeight - GetScrollOffset();
}

void CSecurityHistoryPage::DrawStateRows(CZVDC* dc, int top) {
    const int right = GraphRight();
    for (int row = 0; row < kSecurityStateRows; ++row) {
        const int rowTop = top + row * m_rowHeight;
        DrawLabelCell(dc, rowTop, m_rowHeight, MixColors(GetBackColor(), m_stateColours[row], kStateLabelMix),
                      m_stateTextColours[row], kStateNames[row]);
        // The bar is one pixel lower than the row, and the sunken frame drawn afterwards ends on
        // that last pixel line.
        FillStretches(dc, m_bands[static_cast<size_t>(row)], rowTop, m_rowHeight - 1, m_stateColours[row]);
        DrawSunkenFrame(dc, 0, rowTop, right - 1, rowTop + m_rowHeight - 1);
    }
}

void CSecurityHistoryPage::DrawZoneRows(CZVDC* dc, int top, int bottom) {
    const int right = GraphRight();
    int rowTop = top;
    // Stops at the first row that would not fit whole above bottom, so no row is drawn in part.
    for (size_t i = 0; i < m_history.zones.size() && rowTop + m_rowHeight - 1 <= bottom; ++i) {
        // Neighbouring zones alternate between two style classes. DrawOpenStretch picks by the
        // same index, so a label keeps the colours of its row.
        const int styleClass = kZoneClasses[i % 2];
        const COLORREF colour = CSetServer::CurrentStyleColor(styleClass, 0);
        FillStretches(dc, m_history.zones[i].ranges, rowTop, m_rowHeight - 1, colour);
        DrawLabelCell(dc, rowTop, m_rowHeight, MixColors(GetBackColor(), colour, kZoneLabelMix),
                      CSetServer::CurrentStyleColor(styleClass, 1), m_zoneNames[i]);
        DrawSunkenFrame(dc, 0, rowTop, right - 1, rowTop + m_rowHeight - 1);
        rowTop += m_rowHeight;
    }
}

// ---- labels of the stretches open at a marked time

void CSecurityHistoryPage::DrawOverlay(CZVDC* dc, int x, int, int top, int bottom) {
    // The marked x counts from the graph's left edge, while RangeAtColumn and the boxes work in
    // view columns.
    const int column = x + GetLeft();
    const CTimeScale scale = GetScale();
    dc->SetFont(GetLabelFontSize(), 0, 0);
    for (size_t i = 0; i < m_history.zones.size(); ++i)
        if (const CTimeRange* range = RangeAtColumn(scale, m_history.zones[i].ranges, column))
            DrawOpenStretch(dc, i, *range, column, top, bottom);
}

void CSecurityHistoryPage::DrawOpenStretch(CZVDC* dc, size_t zone, const CTimeRange& range, int column, int top,
                                           int bottom) {
    const int styleClass = kZoneClasses[zone % 2];
    const COLORREF fill = ScaleColor(kOverlayShade, CSetServer::CurrentStyleColor(styleClass, 0));
    const CZVString text = OpenStretchText(range);
    const int left = GetLeft(), right = m_width - GetRightMargin();
    const int rowTop = ZoneRowTop(top, zone);
    const int w = dc->GetTextSize(text).cx + kLabelGap;
    // Right of the marked column, or left of it in the view's right half.
    const int boxX = column > m_width / 2 ? column - w - kLabelGap : column + kLabelGap;
    // In a view 800 wide with w = 150, column 500 puts the box at 500 - 150 - 10 = 340, and column
    // 300 puts it at 310.
    const CZVRect box(boxX, rowTop, w, m_rowHeight - 2);
    // A box that would leave the graph, for instance because its row is scrolled out, is dropped
    // together with the frame around its stretch.
    if (box.y < top || box.y + box.h > bottom || box.x < left || box.x + box.w > right) return;
    // The row's bars under the box, in the darker shade.
    for (const CTimeRange& bar : m_history.zones[zone].ranges) {
        // Each bar is clipped to the box, so the darker shade appears only behind the label; bars
        // wholly outside give x2 <= x1 and are skipped.
        const int x1 = std::max(TimeToX(bar.start), box.x), x2 = std::min(TimeToX(bar.end), box.x + box.w);
        if (x2 > x1) dc->FillRect(fill, x1, rowTop, x2 - x1, m_rowHeight - 1, false);
    }
    // The frame lies one pixel outside the stretch but within the graph: a stretch from 100 to 140
    // is framed from 99 to 141, 43 pixels wide.
    const int x1 = std::max(TimeToX(range.start) - 1, left), x2 = std::min(TimeToX(range.end) + 1, right - 1);
    const CZVRect frame(x1, rowTop - 1, x2 - x1 + 1, m_rowHeight + 1);
    dc->FrameRect(kStretchFrame, frame.x, frame.y, frame.w, frame.h);
    // The box is painted after the red frame and covers it where they overlap; the text has to
    // come last.
    dc->FillRect(MixColors(fill, GetBackColor(), kOverlayBoxMix), box.x, box.y, box.w, box.h, false);
    dc->FrameRect(fill, box.x, box.y, box.w, box.h);
    dc->SetColor(CSetServer::CurrentStyleColor(styleClass, 1));
    dc->DrawText(text, box, kTextCentred);
}
