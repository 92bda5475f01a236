/*
 * Draws a time line's rows of bars either straight onto the window or, after ScrollRows, into an
 * image of which one band is copied. m_scrollImage decides between the two: while it exists,
 * DrawData renders it anew and copies the band that starts at m_scrollOffset. A subclass supplies
 * DrawRows and can build its rows from DrawLabelCell and FillStretches; StopScrolling returns to
 * direct drawing.
 */
#include "vistrel/home/history/historyrows.h"

#include <algorithm>
#include <utility>

#include "core/zvmsg.h"
#include "core/zvserver.h"
#include "gfx/dibdc.h"
#include "gfx/zvdc.h"
#include "widgets/lists/scrollbar.h"

namespace {

constexpr int kLabelInset = 2;

}  // namespace

// On a graph from 100 to 400, columns 50 to 150 give x 100 and width 50, while 200 to 200 gives
// width 1, so that a very short stretch stays visible.
bool StretchColumns(int x1, int x2, int left, int right, CStretchColumns* out) {
    if (x1 >= right || x2 <= left || x2 < x1) return false;
    out->x = std::max(x1, left);
    out->width = std::max(1, std::min(x2, right) - out->x);
    return true;
}

CRowHistoryView::CRowHistoryView(CZVWindow* parent, CZVRect rect, CTimeWindow* window, int left)
    : CTimeView(parent, rect, window, left, 0, 0) {}

CRowHistoryView::~CRowHistoryView() = default;

// ---- scrolling rows

void CRowHistoryView::ScrollRows(int rowsHeight, int step) {
    const int graphHeight = GraphHeight();
    // Rounds up to a multiple of four: a height of 101 becomes 104.
    const int imageHeight = (rowsHeight + 3) / 4 * 4;
    if (!m_scrollBar) {
        SetRightMargin(kScrollBarWidth);
        CreateZoomBar(true);
        m_scrollBar =
            &AddChild<CZVScrollBar>(this, CZVRect(m_width - kScrollBarWidth, GetTop(), kScrollBarWidth, graphHeight));
        m_scrollOffset = 0;
    }
    // The image is kept while its height stays the same; DrawData draws its contents anew anyway.
    if (!m_scrollImage || m_scrollImage->GetHeight() != imageHeight)
        m_scrollImage = std::make_unique<CDibDC>(m_width - kScrollBarWidth, imageHeight, 0, 0, true);
    m_scrollBar->SetStep(step);
    m_scrollBar->SetRange(graphHeight - 1, imageHeight);
    m_scrollOffset = std::max(m_scrollBar->GetPosition(), 0);
    if (IsShown()) m_scrollBar->Redraw();
}

void CRowHistoryView::StopScrolling() {
    m_scrollImage.reset();
    m_scrollOffset = 0;
    if (!m_scrollBar) return;
    // The member is cleared before the bar is destroyed, so nothing that runs during the
    // destruction can reach the bar through it.
    DestroyChild(std::exchange(m_scrollBar, nullptr));
    SetRightMargin(0);
    CreateZoomBar(true);
}

void CRowHistoryView::RenderScrollImage() {
    CDibDC* image = m_scrollImage.get();
    const int height = image->GetHeight();
    image->FillRect(GetFaceColor(), 0, 0, image->GetRequestedWidth(), height, false);
    // Grid and rows are laid out from 0 here, not from GetTop(); PutScrollImage applies the top
    // and the scroll offset.
    DrawTimeGrid(image, 0, height, true, GetBackColor());
    DrawRows(image, 0, height);
}

void CRowHistoryView::PutScrollImage(CZVDC* dc) {
    dc->BitBlt(0, GetTop(), m_scrollImage.get(), 0, m_scrollOffset, m_width - GetRightMargin() - 1, GraphHeight() - 1);
}

void CRowHistoryView::OnScroll(int position) {
    m_scrollOffset = position;
    if (!m_scrollImage) return;
    MarkHighlightStale();
    Redraw(GraphBand());
}

// ---- drawing

void CRowHistoryView::OnPaint(CZVDC* dc) {
    // The frame comes last so that the data do not cover its edges.
    CTimeView::OnPaint(dc);
    DrawGraphFrame(dc);
}

void CRowHistoryView::DrawGraphFrame(CZVDC* dc) {
    DrawSunkenFrame(dc, 0, GetTop(), m_width - GetRightMargin() - 1, m_height - kBottomMargin - 2);
}

void CRowHistoryView::DrawData(CZVDC* dc, int top, int bottom) {
    if (m_scrollImage) {
        RenderScrollImage();
        PutScrollImage(dc);
        return;
    }
    DrawRows(dc, top, bottom);
}

void CRowHistoryView::DrawLabelCell(CZVDC* dc, int top, int height, COLORREF fill, COLORREF text,
                                    const CZVString& name) {
    const int left = GetLeft();
    dc->FillRect(fill, 0, top, left + 1, height, false);
    dc->SetFont(GetLabelFontSize(), 0, 0);
    dc->SetColor(text);
    dc->DrawText(dc->EllipsizeText(name, left - kLabelInset), CZVRect(kLabelInset, top, left - kLabelInset, height),
                 kTextLeftCentred);
}

void CRowHistoryView::FillStretches(CZVDC* dc, const CTimeRanges& ranges, int top, int height, COLORREF colour) {
    for (const CTimeRange& range : ranges) {
        CStretchColumns columns;
        // The times are compared as well as the columns, because StretchColumns accepts equal
        // columns and would give an empty range a bar one column wide.
        if (range.start < range.end &&
            StretchColumns(TimeToX(range.start), TimeToX(range.end), GetLeft(), GraphRight(), &columns))
            dc->FillRect(colour, columns.x, top, columns.width, height, false);
    }
}

void CRowHistoryView::AskForLoadedStretch(CSocketSink& asker, uint16_t requestId, int32_t subject) {
    CZVServer* server = asker.GetServer();
    // Without a server nothing is asked.
    if (!server) return;
    CZVMSG message(asker.GetId(), requestId);
    message.WriteInt(subject);
    message.WriteTime(GetLoadedStart());
    message.WriteTime(GetLoadedEnd());
    server->Send(&message);
}
