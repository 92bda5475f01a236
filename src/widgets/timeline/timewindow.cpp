/*
 * Keeps a graph's visible stretch as a kind, an end time and a custom span, and derives start and
 * centre by taking minutes off the end. ZoomInStep and ZoomOut return to a remembered window when
 * their stack holds one, and otherwise move one kind finer or coarser about the centre. A window
 * to come back to must be pushed before the zoom, which overwrites the current one.
 */
#include "widgets/timeline/timewindow.h"

#include <algorithm>

#include "platform/report.h"
#include "widgets/timeline/timelimits.h"
#include "widgets/timeline/timemath.h"

namespace {

// Minutes per kind, indexed by the Kind value, so the order must follow the enum; a month counts
// as 31 days, 31 * 1440 = 44640.
constexpr int kSpans[] = {44640, 10080, 1440, 360, 60, 1};

}  // namespace

CTimeWindow::CTimeWindow() = default;

CTimeWindow::CTimeWindow(int kind, const CZVTime& end, int customSpan) { Set(kind, end, customSpan); }

CTimeWindow::CTimeWindow(const CTimeWindow& other)
    : m_kind(other.m_kind), m_end(other.m_end), m_customSpan(other.m_customSpan) {}

CTimeWindow& CTimeWindow::operator=(const CTimeWindow& other) {
    m_kind = other.m_kind;
    m_end = other.m_end;
    m_customSpan = other.m_customSpan;
    return *this;
}

int CTimeWindow::SpanOfKind(int kind) { return kind >= kMonth && kind <= kMinute ? kSpans[kind] : 0; }

int CTimeWindow::GetSpanMinutes() const {
    if (m_kind == kCustom) return m_customSpan;
    if (m_kind < kMonth || m_kind > kCustom) {
        ReportAssert("timezoom", 162, AssertReach::kGateway);
        return 1;
    }
    return kSpans[m_kind];
}

void CTimeWindow::Set(int kind, const CZVTime& end, int customSpan) {
    if (kind == kCustom && customSpan <= 0) ReportAssert("timezoom", 179, AssertReach::kGateway);
    m_kind = kind;
    m_end = end;
    m_customSpan = customSpan;
}

CZVTime CTimeWindow::GetStart() const { return PlusMinutes(m_end, -GetSpanMinutes()); }

CZVTime CTimeWindow::Centre() const { return PlusMinutes(m_end, -(GetSpanMinutes() / 2)); }

int CTimeWindow::GetNearestKind() const {
    if (m_kind != kCustom) return m_kind;
    const int span = m_customSpan;
    // The limits are 21 days, 5 days, 18 hours and 3 hours: a custom span of 2000 minutes passes
    // 1080 but not 7200 and counts as a day.
    if (span > 30240) return kMonth;
    if (span > 7200) return kWeek;
    if (span > 1080) return kDay;
    if (span <= 180) return kHour;
    return kSixHours;
}

void CTimeWindow::StepFiner(const CZVTime& centre) {
    int kind = GetNearestKind();
    if (kind < kMinute) ++kind;
    int span = 0;
    if (kind == kMinute) {
        kind = kCustom;
        span = kZoomedInSpan;
    }
    // Set comes first because GetSpanMinutes must read the new kind: zooming in from an hour gives
    // the custom span of 5, so the end lies 5 / 2 = 2 minutes after the centre.
    Set(kind, m_end, span);
    m_end = PlusMinutes(centre, GetSpanMinutes() / 2);
}

void CTimeWindow::ZoomIn(const CZVTime& centre) { StepFiner(centre); }

void CTimeWindow::ZoomInStep() {
    if (!m_inStack.empty()) {
        *this = m_inStack.front();
        m_inStack.erase(m_inStack.begin());
        return;
    }
    StepFiner(Centre());
}

void CTimeWindow::ZoomOut(const ITimeLimits& limits) {
    if (!m_outStack.empty()) {
        *this = m_outStack.front();
        m_outStack.erase(m_outStack.begin());
        return;
    }
    if (m_kind == kCustom) Set(GetNearestKind(), m_end, m_customSpan);
    if (m_kind <= kMonth) return;
    const CZVTime centre = Centre();
    Set(m_kind - 1, m_end, m_customSpan);
    const int span = GetSpanMinutes();
    m_end = PlusMinutes(centre, span / 2);
    const CZVTime latest = limits.GetMaxTime(span);
    if (m_end > latest) m_end = latest;
}

void CTimeWindow::ClearStacks() {
    m_inStack.clear();
    m_outStack.clear();
}
