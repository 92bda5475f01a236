#pragma once
// CTimeView: the scrolling, zoomable time line under every history graph.
// Time runs left to right across a graph framed by four margins, over day
// bands and grid lines; the zoom bar fills the bottom margin. A subclass
// loads its data for the window shown (SetTimeRange, LoadTimeRange) and
// draws it with the operations here; until it has data the graph shows
// "Working...". A subclass that asks the gateway for its data keeps the
// stretch last asked for here (the loaded range) and replaces Request. A
// finger dragged across the graph marks a stretch to zoom into: each step
// marks the graph for repaint, and its paint shows the stretch from a kept
// highlighted picture of the graph, which the view paints for itself off the
// screen whenever the graph changes, with its time labels and the overlay.
#include <memory>
#include <optional>
#include <vector>

#include "widgets/timeline/timegraph.h"
#include "widgets/timeline/timemath.h"
#include "widgets/timeline/timewindow.h"
#include "widgets/window/zvwindow.h"

class CZVLabel;
class CZoomBar;

class CDibDC;

class CTimeView : public CZVWindow, public ITimeLimits {
public:
    static constexpr int kBottomMargin = 100;  // the zoom bar's height
    static constexpr int kMaxSeries = 20;
    static constexpr int kLabelWidth = 75;
    static constexpr int kLabelHeight = 20;
    static constexpr int kMinSelection = 5;  // pixels, and minutes
    static constexpr uint32_t kZoomDuration = 500;

    // With a null window the view makes a day window ending now of its own.
    CTimeView(CZVWindow* parent, CZVRect rect, CTimeWindow* window, int left, int right, int top);
    ~CTimeView() override;

    // ---- for subclasses
    virtual int GetGraphLeft() { return m_left; }
    virtual void LoadTimeRange(const CZVTime&, const CZVTime&) {}
    virtual void SetTimeRange(const CZVTime&, const CZVTime&, bool) {}
    virtual int HandleZoomIn() { return 0; }
    // The zoom bar moved the graph from `previousOffset` to `offset` pixels right (left when
    // negative): marks the graph for repaint as its kept plain picture moved by that step and the
    // steps before it, until the graph is drawn anew for its window.
    void ScrollGraph(int offset, int previousOffset);
    // Marks the graph for repaint and keeps its pictures anew; while the view waits for data it
    // shows "Working..." over what it shows instead.
    virtual void RedrawGraph();
    virtual COLORREF GetSeriesTint(int index, COLORREF base);
    virtual void OnDrawTimeBand(CZVDC*, COLORREF, int, int, int, int) {}
    CZVTime GetMaxTime(int spanMinutes) const override;
    CZVTime GetMinTime(int spanMinutes) const override;
    virtual void DrawUnderlay(CZVDC*, int, int) {}
    virtual void DrawValueAxis(CZVDC* dc, int top, int bottom);
    virtual CZVString FormatValue(int) { return CZVString(); }
    virtual void DrawData(CZVDC*, int, int) {}
    virtual void DrawFrame(CZVDC* dc);
    // Drawn over a marked stretch, after its time labels and cut to the graph, at column x of the
    // graph, the finger's end of the stretch (its right end when rightEdgeMoved).
    virtual void DrawOverlay(CZVDC*, int /*x*/, int /*rightEdgeMoved*/, int /*top*/, int /*bottom*/) {}
    virtual int ValueToY(int value) { return value; }
    virtual void DrawZoomFrame(CZVDC* dc, const CTimeWindow& a, const CTimeWindow& b);
    // Background, day bands and (withLines) grid lines of the graph.
    virtual void DrawTimeGrid(CZVDC* dc, int top, int bottom, bool withLines, COLORREF colour);

    // ---- window operations
    void OnPaint(CZVDC* dc) override;
    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    int OnCommand(int) override { return 1; }
    void OnResume() override;
    std::optional<CZVRect> GetOpaqueRect() override;

    // ---- mapping, state
    int TimeToX(const CZVTime& time);
    CZVTime XToTime(int x);
    CTimeScale GetScale();
    int GetGraphWidth() { return m_width - m_left - m_right - 1; }
    void SetLoading(bool on);
    int AddSeries(COLORREF colour);
    bool IsInGraph(int x, int y);
    bool IsZoomBarAnimating() const;
    void CreateZoomBar(bool redraw);
    // Marks the band of the graph (its margins left and right included, the scroll bar beside it
    // not) for repaint: the graph is drawn anew for its window, without "Working...", and its
    // pictures are kept anew at the next touch or move.
    void MarkGraphForRepaint();
    // New data has arrived: marks the graph for repaint and keeps its pictures anew, unless the
    // zoom bar is being dragged or the view is hidden.
    void ShowArrivedData();
    CTimeWindow* GetTimeWindow() const { return m_window; }
    CZoomBar* GetZoomBar() const { return m_zoomBar; }
    int GetLeft() const { return m_left; }
    int GetTop() const { return m_top; }
    int GetRightMargin() const { return m_right; }
    int GetValueMin() const { return m_valueMin; }
    void SetValueRange(int min, int max) {
        m_valueMin = min;
        m_valueMax = max;
    }
    // The stretch whose data was last asked for.
    const CZVTime& GetLoadedStart() const { return m_loadedStart; }
    const CZVTime& GetLoadedEnd() const { return m_loadedEnd; }

    // The label font of the style; a size below 1 counts as 1.
    static int GetLabelFontSize();
    static int GetLargeFontSize() { return GetLabelFontSize() + 2; }

    // ---- drawing for subclasses, in window coordinates
    // Where a series tints the graph: from fillTop down to its curve, from the curve down to
    // fillBottom, or nowhere.
    enum class SeriesFill { kAbove, kBelow, kNone };
    void DrawSeries(CZVDC* dc, const CValuePoints& points, COLORREF colour, bool thick, SeriesFill fill, int fillTop,
                    int fillBottom, int yOffset);
    void DrawIntervals(CZVDC* dc, const CTimeRanges& ranges, int x, int y, int w, int h, int styleClass,
                       COLORREF colour);
    void DrawIntervalRow(CZVDC* dc, CZVRect rect, int styleClass, COLORREF colour, const CTimeRanges& ranges,
                         const CZVString& name);
    // Adds a legend entry; the legend's texts share the largest size at which each fits its cell.
    void AddLegendEntry(CZVRect rect, int styleClass, COLORREF colour, const CZVString& text);
    // The left margin that holds every name in the label font, each followed by " 100%" with
    // withPercent; FitLeftMargin gives the view that margin.
    static int LeftMarginFor(const std::vector<CZVString>& names, bool withPercent);
    void FitLeftMargin(const std::vector<CZVString>& names, bool withPercent) {
        m_left = LeftMarginFor(names, withPercent);
    }
    void DrawSunkenFrame(CZVDC* dc, int x1, int y1, int x2, int y2);

protected:
    // The zoom bar's height; set before the first paint.
    void SetBottomMargin(int bottom) { m_bottom = bottom; }
    int GetBottomMargin() const { return m_bottom; }
    // Marks the view as waiting for data without showing "Working...".
    void SetLoadingFlag(bool on) { m_loading = on; }
    // A margin taken by a child of the subclass (a scroll bar); the kept
    // pictures of the graph follow at the next capture.
    void SetRightMargin(int right) { m_right = right; }
    // The rows of the graph across the view but for the right margin, in window coordinates: the
    // graph with its margin on the left.
    CZVRect GraphBand();
    // The graph on screen has changed: the next stretch marked captures it again.
    void MarkHighlightStale() { m_highlightStale = true; }

    // ---- the loaded range, for a subclass that asks the gateway for its data
    // Asks for the data of the loaded range.
    virtual void Request() {}
    // Takes the stretch as the loaded range and asks for it.
    void AskForRange(const CZVTime& start, const CZVTime& end);
    // LoadTimeRange's step: asks for a stretch outside the loaded range; 1 when it did.
    int LoadRange(const CZVTime& start, const CZVTime& end);
    // SetTimeRange's step: a stretch inside the loaded range is drawn again
    // from the data held (with "Working..." over it while an answer is still
    // owed and redraw is asked); any other is asked for and the view waits
    // for it, showing "Working..." when redraw is asked.
    void ShowRange(const CZVTime& start, const CZVTime& end, bool redraw);

private:
    friend struct CTimeViewTestPeer;

    bool IsLoading() const { return m_loading; }
    // Lighter shade of the back colour for the day bands.
    COLORREF GetBandColour() { return ScaleColor(1.1, GetBackColor()); }
    // The marked hours' band; the window's own GetHighlightColor is the focus glow's.
    // NOLINTNEXTLINE(bugprone-virtual-near-miss)
    COLORREF GetHighlightColour() { return MixColors(GetBackColor(), 0x640000, 0.5); }
    // The share of the window that the ranges cover, in percent.
    int PercentOfWindow(const CTimeRanges& ranges);

    void AnimateWindowChange(const CTimeWindow& from, const CTimeWindow& to);
    void ZoomToRange(const CZVTime& start, const CZVTime& end);
    int HoldsRange(const CZVTime& start, const CZVTime& end) const;
    void DrawWorkingBox(CZVDC* dc);

    // The time line as its zoom bar sees it.
    class ZoomGraph : public ITimeGraph {
    public:
        explicit ZoomGraph(CTimeView& view) : m_view(view) {}
        CZVTime GetMaxTime(int spanMinutes) const override { return m_view.GetMaxTime(spanMinutes); }
        CZVTime GetMinTime(int spanMinutes) const override { return m_view.GetMinTime(spanMinutes); }
        int TimeToX(const CZVTime& time) override { return m_view.TimeToX(time); }
        int GetGraphWidth() override { return m_view.GetGraphWidth(); }
        bool IsLoading() const override { return m_view.IsLoading(); }
        int GetLabelFontSize() const override { return CTimeView::GetLabelFontSize(); }
        void SetTimeRange(const CZVTime& start, const CZVTime& end, bool redraw) override {
            m_view.SetTimeRange(start, end, redraw);
        }
        void LoadTimeRange(const CZVTime& start, const CZVTime& end) override { m_view.LoadTimeRange(start, end); }
        int HandleZoomIn() override { return m_view.HandleZoomIn(); }
        void ScrollGraph(int offset, int previousOffset) override { m_view.ScrollGraph(offset, previousOffset); }
        void RedrawGraph() override { m_view.RedrawGraph(); }
        void AnimateWindowChange(const CTimeWindow& from, const CTimeWindow& to) override {
            m_view.AnimateWindowChange(from, to);
        }

    private:
        CTimeView& m_view;
    };

    int GraphHeight() const { return m_height - m_top - m_bottom; }
    void MakeImages();
    // Marks the graph for repaint with "Working..." over it.
    void ShowWorking();
    // Marks the graph for repaint and keeps its pictures anew.
    void ShowGraphAnew();
    // The kept plain picture moved `offset` pixels over the graph, the back colour where it left.
    void DrawMovedGraph(CZVDC* dc, int offset);
    // Paints the view off the screen and keeps the graph's part of it as the plain picture, and
    // that recoloured as the highlighted one: the graph as drawn for its window, whatever the
    // screen shows over it meanwhile.
    void KeepGraphPictures();
    // The rectangle of the graph, where the kept pictures and a marked stretch are drawn.
    CZVRect GraphRect() const;
    // The marked stretch over the painted graph: its columns from the highlighted picture, the
    // times at its ends and the overlay, all cut to the graph.
    void DrawSelection(CZVDC* dc);
    // The times at columns a and b of the graph, each in a label beside its end of the stretch.
    void DrawSelectionLabels(CZVDC* dc, int a, int b);

    CTimeWindow* m_window;
    std::unique_ptr<CTimeWindow> m_ownWindow;
    ZoomGraph m_zoomGraph{*this};
    CZoomBar* m_zoomBar = nullptr;
    std::vector<CZVLabel*> m_legend;  // children: the legend's texts
    bool m_loading = false;
    bool m_selecting = false;
    int m_selStart = 0;
    int m_selEnd = 0;
    int m_left;
    int m_top;
    int m_right;
    int m_bottom = kBottomMargin;
    bool m_firstPaint = true;
    bool m_showWorking = false;       // "Working..." shows over the graph
    bool m_keepingPictures = false;   // the paint under way is for the kept pictures
    std::optional<int> m_graphShift;  // the graph shows its plain picture moved this far
    bool m_dataArrived = false;       // a subclass has reported data
    std::unique_ptr<CDibDC> m_graphImage;
    std::unique_ptr<CDibDC> m_highlightImage;
    bool m_highlightStale = true;
    int m_seriesCount = 0;
    COLORREF m_seriesColours[kMaxSeries] = {};
    int m_valueMin = 0;
    int m_valueMax = 100;
    CZVTime m_loadedStart;
    CZVTime m_loadedEnd;
};
