// The touch highlight of CZVWindow: a glow of the window's shape that the window's paint adds over
// the window and fades out in the idle walk, or a single flash where the style does not animate.
// Each step only changes what the paint adds and marks the window: the paint step shows it.
#include <cstdlib>
#include <memory>
#include <utility>

#include "gfx/dibdc.h"
#include "platform/clock.h"
#include "platform/wake.h"
#include "widgets/window/windowstyle.h"
#include "widgets/window/zvwindow.h"

namespace {

constexpr int kFlashLevel = 5;  // eighths of the flash shape over the window
HighlightGlowFactory g_glowFactory = nullptr;

}  // namespace

int CPaintWithoutHighlights::s_depth = 0;

CPaintWithoutHighlights::CPaintWithoutHighlights() { ++s_depth; }

CPaintWithoutHighlights::~CPaintWithoutHighlights() { --s_depth; }

HighlightGlowFactory SetHighlightGlowFactory(HighlightGlowFactory factory) {
    return std::exchange(g_glowFactory, factory);
}

bool IsNearColor(COLORREF a, COLORREF b) {
    return std::abs(ColorRed(a) - ColorRed(b)) + std::abs(ColorGreen(a) - ColorGreen(b)) +
               std::abs(ColorBlue(a) - ColorBlue(b)) <
           256;
}

void CZVWindow::DrawHighlight(CZVDC* dc) {
    if (m_width <= 0 || m_height <= 0) return;
    if (m_highlight.ShowsFlash()) {
        DrawFlash(dc);
        return;
    }
    CHighlightGlow* glow = m_highlight.Glow();
    CDibDC* glowFace = glow && m_highlight.Level() > 0 ? glow->GetGlowFace() : nullptr;
    if (!glowFace) return;
    CDibDC frame(m_width, m_height, 0, 0, false);
    dc->CaptureTo(&frame, 0, 0);
    const int rampIn = glow->RampsIn() ? GetBevel() : 0;
    const int rampOut = glow->RampsOut() ? GetBevel() : 0;
    frame.AddBlend(glowFace, m_highlight.Level(), rampIn, rampOut);
    dc->BitBlt(0, 0, &frame, 0, 0, m_width, m_height);
}

void CZVWindow::DrawFlash(CZVDC* dc) {
    CDibDC shape(m_width, m_height, 0, 0, false);
    CDibDC flash(m_width, m_height, 0, 0, false);
    dc->CaptureTo(&shape, 0, 0);
    dc->CaptureTo(&flash, 0, 0);
    DrawHighlightShape(IsNearColor(m_faceColor, kHighlightColor) ? kHighlightOnBlue : kHighlightColor, &shape);
    flash.BlendAll(&shape, 0, 0, kFlashLevel);
    dc->BitBlt(0, 0, &flash, 0, 0, m_width, m_height);
}

void CZVWindow::StartHighlight() {
    if (m_width <= 0 || m_height <= 0) return;
    const uint32_t now = platform::GetTickCount();
    CWindowStyle* style = CWindowStyle::Get();
    const bool changed = style && style->AnimatesHighlights() ? m_highlight.StartFade(CreateHighlightGlow(), now)
                                                              : m_highlight.StartFlash(now);
    if (changed) Redraw();
}

void CZVWindow::PaintHighlight(CZVDC* dc) {
    if (!m_highlight.IsRunning() || CPaintWithoutHighlights::Active()) return;
    DrawHighlight(dc);
    // Shown as it stands, the highlight may take its next step: the loop wakes for it, also after a
    // time the window could not paint.
    platform::WakeAt(m_highlight.NextStepDue(), "touch highlight stepped");
}

bool CZVWindow::StepHighlight() {
    if (!m_shown) {
        // A hidden window ends its highlight here; its subtree's timers and idle steps go on.
        ReleaseHighlight();
        m_highlight.End();
        return false;
    }
    // The highlight moves on only once the paint step has shown it as it stands: while the window
    // may not paint (a modal view over it) it waits, and its paint asks for the next step after.
    if (IsRepaintOwed()) return false;
    const uint32_t now = platform::GetTickCount();
    if (!m_highlight.IsStepDue(now)) {
        platform::WakeAt(m_highlight.NextStepDue(), "touch highlight stepped");
        return false;
    }
    switch (m_highlight.TakeStep(now)) {
    case CHighlightRun::Step::kKept: break;
    case CHighlightRun::Step::kChanged: Redraw(); break;
    case CHighlightRun::Step::kEnded:
        // The end: the window as a repaint draws it, with nothing of the highlight left.
        ReleaseHighlight();
        break;
    }
    return true;
}

void CZVWindow::ReleaseHighlight() {
    if (m_highlight.Release()) Redraw();
}

bool CZVWindow::StopHighlight() {
    if (!m_shown) return false;
    ReleaseHighlight();
    m_highlight.End();
    return true;
}

std::unique_ptr<CHighlightGlow> CZVWindow::CreateHighlightGlow() {
    return g_glowFactory ? g_glowFactory(this) : nullptr;
}

void CZVWindow::DrawHighlightShape(COLORREF colour, CDibDC* dib) {
    const int m = GetMargin();
    dib->RoundRect(colour, m, m, m_width - 2 * m, m_height - 2 * m, m_radius);
}
