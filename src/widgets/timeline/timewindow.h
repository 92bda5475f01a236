#pragma once
// CTimeWindow: the stretch of time a history graph shows, of a kind (a month down to a minute, or
// a custom span) ending at a time, with the windows zoomed in and out of.
#include <vector>

#include "core/zvtime.h"

class ITimeLimits;

class CTimeWindow {
public:
    enum Kind : int { kMonth = 0, kWeek, kDay, kSixHours, kHour, kMinute, kCustom };

    // A day ending now.
    CTimeWindow();
    CTimeWindow(int kind, const CZVTime& end, int customSpan);
    // A copy takes kind, end and span, never the zoom stacks.
    CTimeWindow(const CTimeWindow& other);
    CTimeWindow& operator=(const CTimeWindow& other);
    ~CTimeWindow() = default;

    // The span of the kind; a kind outside 0..6 is reported and spans 1.
    int GetSpanMinutes() const;
    // A custom kind without a positive span is reported and stored anyway.
    void Set(int kind, const CZVTime& end, int customSpan);
    int GetKind() const { return m_kind; }
    int GetCustomSpan() const { return m_customSpan; }
    CZVTime GetStart() const;
    CZVTime GetEnd() const { return m_end; }
    // The standard kind nearest to a custom span; other kinds are their own.
    int GetNearestKind() const;

    // One kind finer around the centre; never the one-minute kind.
    void ZoomIn(const CZVTime& centre);
    // Back to the window zoomed out of, else one kind finer around the centre.
    void ZoomInStep();
    // Back to the window zoomed in from, else one kind coarser around the
    // centre, ending no later than the limits allow.
    void ZoomOut(const ITimeLimits& limits);
    void PushZoomIn() { m_inStack.insert(m_inStack.begin(), CTimeWindow(*this)); }
    void PushZoomOut() { m_outStack.insert(m_outStack.begin(), CTimeWindow(*this)); }
    void ClearStacks();

    static int SpanOfKind(int kind);
    // The shortest span zooming in ends on; never the one-minute kind.
    static constexpr int kZoomedInSpan = 5;

private:
    friend struct CTimeWindowTestPeer;

    // One kind finer, the window kept centred on `centre`.
    void StepFiner(const CZVTime& centre);
    CZVTime Centre() const;

    int m_kind = kDay;
    CZVTime m_end;
    int m_customSpan = 0;
    std::vector<CTimeWindow> m_inStack;   // newest first
    std::vector<CTimeWindow> m_outStack;  // newest first
};
