#include "widgets/timeline/zoombutton.h"

#include <algorithm>

#include "gfx/zvdc.h"
#include "widgets/timeline/timemath.h"
#include "widgets/timeline/timewindow.h"
#include "widgets/window/styleclass.h"

namespace {

// Columns between a cell's side and its label's room, the division line included.
constexpr int kLabelClearance = 4;

}  // namespace

CZoomButton::CZoomButton(CZVWindow* parent, Bar* bar, CZVRect rect, const CZVString& text, const CZVTime& targetEnd,
                         int kind, int span)
    : CZV3DButton(parent, rect, kNoCommand, kClassZoomButton),
      m_targetEnd(targetEnd),
      m_bar(bar),
      m_kind(kind),
      m_span(span) {
    SetText(text, false);
}

void CZoomButton::DrawFace(CZVDC* dc, bool pressed) {
    dc->FillBevelBoxStd(GetFaceColor(), GetFaceColor(), !pressed, 0, 0, m_width - 1, m_height - 1, 1);
}

void CZoomButton::GetInnerRect(CZVRect* out) {
    CZV3DButton::GetInnerRect(out);
    const int left = std::max(out->x, kLabelClearance);
    const int right = std::min(out->x + out->w, m_width - kLabelClearance);
    *out = CZVRect(left, out->y, std::max(right - left, 0), out->h);
}

int CZoomButton::OnCommand(int id) {
    // Only its own touch moves the window: a command sent down the whole tree (an overlay's close)
    // would rebuild the bar, and this button with it, while the tree is being walked.
    if (id != GetCommandId()) return CZV3DButton::OnCommand(id);
    if (m_kind == CTimeWindow::kMinute) m_targetEnd = PlusMinutes(m_targetEnd, 1);
    if (m_kind == CTimeWindow::kCustom && m_span < CTimeWindow::kZoomedInSpan) return 1;
    m_bar->SetTimeWindow(m_targetEnd, m_kind, m_span, true);
    return 1;
}
