#pragma once
// CZoomBar: the bar under a history graph that moves and zooms its window of time: two rows of
// date and time cells (CTimeAxis of CZoomButton cells) to drag, and the buttons back, zoom out,
// zoom in and forward.
#include <cstdint>

#include "core/zvtime.h"
#include "widgets/timeline/zoombutton.h"
#include "widgets/window/zvwindow.h"

class CTimeAxis;
class CTimeWindow;
class ITimeGraph;

class CZoomBar : public CZVWindow, public CZoomButton::Bar {
public:
    enum : int { kBackId = 1041, kForwardId = 1042, kZoomInId = 1043, kZoomOutId = 1044 };
    enum State : int { kIdle = 0, kDragging = 2, kCentring = 3, kScrolling = 4 };
    static constexpr uint32_t kScrollDuration = 250;  // ms
    static constexpr uint32_t kCentreDuration = 500;  // ms
    static constexpr int kDragThreshold = 9;          // pixels a finger moves before dragging

    // The bar lies in `parent`, the window that holds the graph.
    CZoomBar(CZVWindow* parent, CZVRect rect, int graphLeft, CTimeWindow* window, ITimeGraph& graph);
    ~CZoomBar() override;

    void SetTimeWindow(const CZVTime& end, int kind, int span, bool redraw) override;
    void Refresh();
    void StartDrag(const CZVTime& centre);
    bool IsDragging() const { return m_state == kCentring || m_state == kScrolling; }
    // The width a row caption needs to show the name of any unit whole.
    int CaptionsWidth();

    int OnLButtonDown(int x, int y, int keys) override;
    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    int OnChildCommand(int id, int extra) override;
    IdleResult OnIdle(bool busy) override;

private:
    friend struct CZoomBarTestPeer;

    void UpdateZoomButtons();
    void DragTo(int offset);
    void BuildAxes();
    void BuildButtons();
    void Zoom(bool in);
    void Scroll(bool forward);
    // Puts the window's end where the animation was to take it and ends it.
    void EndMovement();
    void RemoveAxes();

    ITimeGraph& m_graph;
    CTimeWindow* m_window;
    bool m_moved = false;
    CZVTime m_dragBaseEnd;
    int m_targetOffset = 0;
    int m_pressX = 0;
    int m_state = kIdle;
    int m_graphLeft;
    int m_offset = 0;
    uint32_t m_animationStart = 0;
    int64_t m_scrollMinutes = 0;  // where the running animation takes the window's end
    CTimeAxis* m_axis = nullptr;
    CTimeAxis* m_fineAxis = nullptr;
    CZoomButton* m_caption0 = nullptr;
    CZoomButton* m_caption1 = nullptr;
    CZVWindow* m_zoomInButton = nullptr;
    CZVWindow* m_zoomOutButton = nullptr;
};
