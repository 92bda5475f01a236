/*
 * Draws the irrigation history as coloured bars over time. A change of range goes to the base
 * class, and the answer to a request arrives in OnMessage, which replaces the history, derives the
 * mode rows from it, refits the label margin and decides whether the rows scroll. Drawing then
 * works from these stored rows alone and asks nothing of the gateway.
 */
#include "vistrel/home/irrigation/irrigationhistory.h"

#include <algorithm>
#include <cctype>

#include "core/messages/irrigationmessages.h"
#include "gfx/zvdc.h"
#include "widgets/style/setserver.h"
#include "widgets/window/styleclass.h"

namespace {

// Indexed by mode number, as are the names below. Colour 0 of a class paints the row's bar, colour
// 1 its label's text.
constexpr int kModeClasses[kIrrigationModeRows] = {27, 25, 29, 26};
constexpr const char* kModeNames[kIrrigationModeRows] = {"Not Ready", "Off", "Run Program", "Manual"};
constexpr int kZoneClasses[2] = {33, 34};
constexpr int kRowGap = 1;  // below each row's bar, where the separators run
constexpr double kLabelMix = 0.8;
constexpr double kSeparatorShade = 0.9;
constexpr int kAllControllers = -1;

bool IsRain(const std::string& name) {
    static constexpr char kRain[] = "rain";
    // The length is tested first because std::equal reads as many characters of kRain as the name
    // has. "Rain" and "RAIN" match, "Rain 1" does not; the cast keeps std::tolower from getting a
    // negative char.
    return name.size() == 4 && std::equal(name.begin(), name.end(), kRain, [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace

CModeRows ModeRows(const CModeTimeline& timeline) {
    CModeRows rows;
    for (const CModeInterval& interval : timeline.intervals)
        if (interval.mode >= 0 && interval.mode < kIrrigationModeRows)
            rows[static_cast<size_t>(interval.mode)].emplace_back(interval.start, interval.end);
    return rows;
}

int ZoneRowHeight(int height, int zones) {
    if (zones <= 0) return 0;
    // Ten zones in 150 pixels get 15 each; three would get 50 and are held to 20. More zones than
    // pixels give 0, and DrawZoneRows then draws none.
    return std::min(CIrrigationHistoryPage::kMaxZoneRow, height / zones);
}

CIrrigationHistoryPage::CIrrigationHistoryPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CRowHistoryView(parent, rect, nullptr, kLeftMargin), CSocketSink(server) {
    for (int row = 0; row < kIrrigationModeRows; ++row) {
        m_modeColours[row] = CSetServer::CurrentStyleColor(kModeClasses[row], 0);
        m_modeTextColours[row] = CSetServer::CurrentStyleColor(kModeClasses[row], 1);
    }
    for (int i = 0; i < 2; ++i) m_zoneColours[i] = CSetServer::CurrentStyleColor(kZoneClasses[i], 0);
    // Registered before the first request goes out, so that the page is already listening when the
    // answer comes.
    server.RegisterSink(this);
    AskForRange(GetTimeWindow()->GetStart(), GetTimeWindow()->GetEnd());
}

CIrrigationHistoryPage::~CIrrigationHistoryPage() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

// ---- loading

void CIrrigationHistoryPage::Request() { AskForLoadedStretch(*this, ZVM_IRRIGATION_GETHISTORYQ, kAllControllers); }

void CIrrigationHistoryPage::LoadTimeRange(const CZVTime& start, const CZVTime& end) {
    if (LoadRange(start, end)) SetLoadingFlag(1);
}

void CIrrigationHistoryPage::SetTimeRange(const CZVTime& start, const CZVTime& end, bool redraw) {
    ShowRange(start, end, redraw);
}

void CIrrigationHistoryPage::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_IRRIGATION_GETHISTORYA) return;
    message->ResetPosition();
    CIrrigationHistory history;
    // A cut answer keeps "Working..." on the graph and the rows of the last whole one.
    if (!ReadIrrigationHistory(*message, &history)) return;
    // The history and the mode rows derived from it are replaced together, so a paint never mixes
    // two answers.
    m_history = std::move(history);
    m_modeRows.clear();
    for (const CModeTimeline& timeline : m_history.modes) m_modeRows.push_back(ModeRows(timeline));
    const int left = GetLeft();
    FitLabels();
    // FitLabels may have moved the graph's left edge; the zoom bar is made anew only then.
    if (GetLeft() != left) CreateZoomBar(true);
    SetLoading(false);
    const int rowHeight = GetLargeFontSize();
    const int rows =
        kIrrigationModeRows * static_cast<int>(m_modeRows.size()) + static_cast<int>(m_history.zones.size());
    // Four rows are held back from the room. Two controllers and five zones make 4 * 2 + 5 = 13
    // rows; at a row height of 20 a graph of 300 pixels offers 15 - 4 = 11, so they scroll over
    // 260 pixels, while one of 400 offers 16 and needs no scrolling.
    if (GraphHeight() / rowHeight - kIrrigationModeRows < rows)
        ScrollRows(rows * rowHeight, rowHeight);
    else
        StopScrolling();
    ShowArrivedData();
}

void CIrrigationHistoryPage::FitLabels() {
    CTextMeasure measure;
    measure.SetFont(GetLabelFontSize(), 0, 0);
    const int widest = m_width / 3;
    // "Run Program" is the longest mode name and stands for all four. Zone names are cut to a
    // third of the width before they are measured, so that a long one cannot squeeze the graph:
    // 200 pixels in a view of 600.
    std::vector<CZVString> labels{kModeNames[2]};
    for (const CZoneTimeline& zone : m_history.zones)
        labels.push_back(measure.EllipsizeText(CZVString(zone.name.c_str()), widest));
    FitLeftMargin(labels, false);
}

// ---- drawing

void CIrrigationHistoryPage::DrawRows(CZVDC* dc, int top, int bottom) {
    for (const CModeRows& rows : m_modeRows) {
        DrawModeRows(dc, rows, top);
        // Each controller takes four row heights, 80 pixels at a height of 20; the zones share
        // what is left down to the bottom.
        top += kIrrigationModeRows * GetLargeFontSize();
    }
    DrawZoneRows(dc, top, bottom);
}

void CIrrigationHistoryPage::DrawModeRows(CZVDC* dc, const CModeRows& rows, int top) {
    const int rowHeight = GetLargeFontSize();
    const int barHeight = rowHeight - kRowGap;
    const int right = GraphRight();
    for (int row = 0; row < kIrrigationModeRows; ++row) {
        const int rowTop = top + row * rowHeight;
        DrawLabelCell(dc, rowTop, barHeight, MixColors(m_modeColours[row], GetBackColor(), kLabelMix),
                      m_modeTextColours[row], kModeNames[row]);
        FillStretches(dc, rows[static_cast<size_t>(row)], rowTop, barHeight, m_modeColours[row]);
    }
    const COLORREF separator = ScaleColor(kSeparatorShade, GetFaceColor());
    for (int row = 0; row + 1 < kIrrigationModeRows; ++row) {
        // With a row height of 20 and a bar of 19 this is (19 + 20) / 2 = 19 pixels below the
        // row's top: the gap line under the bar. The last row gets no separator.
        const int y = top + row * rowHeight + (barHeight + rowHeight) / 2;
        dc->FillRect(separator, GetLeft(), y, right - GetLeft(), 1, false);
    }
    for (int row = 0; row < kIrrigationModeRows; ++row) {
        const int rowTop = top + row * rowHeight;
        DrawSunkenFrame(dc, 0, rowTop, right - 1, rowTop + barHeight - 1);
    }
}

void CIrrigationHistoryPage::DrawZoneRows(CZVDC* dc, int top, int bottom) {
    const int rowHeight = ZoneRowHeight(bottom - top, static_cast<int>(m_history.zones.size()));
    const int barHeight = rowHeight - kRowGap;
    // A row of 0 or 1 pixels has no room for a bar beside its gap. This also covers a history
    // without zones.
    if (barHeight < 1) return;
    const int right = GraphRight();
    int y = top;
    for (size_t i = 0; i < m_history.zones.size(); ++i, y += rowHeight) {
        const CZoneTimeline& zone = m_history.zones[i];
        // A zone named rain has a colour of its own; the others alternate between two by position,
        // and a rain zone still counts in that order.
        const COLORREF colour =
            IsRain(zone.name) ? CSetServer::CurrentStyleColor(kClassGraph1, 0) : m_zoneColours[i % 2];
        FillStretches(dc, zone.ranges, y, barHeight, colour);
        DrawLabelCell(dc, y, barHeight, MixColors(colour, GetBackColor(), kLabelMix),
                      CSetServer::CurrentStyleColor(kZoneClasses[(i + 1) % 2], 1), CZVString(zone.name.c_str()));
        DrawSunkenFrame(dc, 0, y, right - 1, y + barHeight - 1);
    }
}
