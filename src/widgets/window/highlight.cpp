// The touch highlight of CZVWindow: a glow of the window's shape that is
// added over a snapshot of its screen pixels and fades out in the idle walk,
// or a single flash where the style does not animate.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "gfx/dibdc.h"
#include "platform/clock.h"
#include "widgets/window/repaintinplace.h"
#include "widgets/window/windowstyle.h"
#include "widgets/window/zvwindow.h"

namespace {

constexpr int kFlashLevel = 5;  // eighths of the flash shape over the window
HighlightGlowFactory g_glowFactory = nullptr;

}  // namespace

HighlightGlowFactory SetHighlightGlowFactory(HighlightGlowFactory factory) {
    return std::exchange(g_glowFactory, factory);
}

int IsNearColor(COLORREF a, COLORREF b) {
    return std::abs(ColorRed(a) - ColorRed(b)) + std::abs(ColorGreen(a) - ColorGreen(b)) +
               std::abs(ColorBlue(a) - ColorBlue(b)) <
           256;
}

void CZVWindow::DrawHighlightFrame(CZVDC* dc, bool transparent) {
    if (!m_highlightSnapshot || !m_highlightGlow) return;
    CDibDC* glowFace = m_highlightGlow->GetGlowFace();
    if (!glowFace) return;
    std::unique_ptr<CDibDC> frame(m_highlightSnapshot->Clone());
    const int rampIn = m_highlightGlow->RampsIn() ? GetBevel() : 0;
    const int rampOut = m_highlightGlow->RampsOut() ? GetBevel() : 0;
    frame->AddBlend(glowFace, m_highlightCountdown, rampIn, rampOut);
    if (transparent)
        dc->TransparentBlt(0, 0, frame.get(), 0, 0, m_width, m_height, 0);
    else
        dc->BitBlt(0, 0, frame.get(), 0, 0, m_width, m_height);
}

void CZVWindow::HighlightStep(CZVDC* dc) { DrawHighlightFrame(dc, false); }

void CZVWindow::StartHighlight() {
    if (m_width <= 0 || m_height <= 0) return;
    if (!m_highlightSnapshot) {
        CZVDC dc(this);
        CaptureSnapshot(&dc);
    }
    if (CWindowStyle* style = CWindowStyle::Get(); style && style->AnimatesHighlights()) {
        m_highlightGlow = CreateHighlightGlow();
        m_highlightCountdown = 100;
        OnIdle(false);
        m_highlightTick = platform::GetTickCount();
        return;
    }
    CZVDC dc(this);
    CDibDC shape(m_width, m_height, 0, 0, false);
    CDibDC flash(m_width, m_height, 0, 0, false);
    dc.CaptureTo(&shape, 0, 0);
    dc.CaptureTo(&flash, 0, 0);
    DrawHighlightShape(IsNearColor(m_faceColor, kHighlightColor) ? kHighlightOnBlue : kHighlightColor, &shape);
    flash.BlendAll(&shape, 0, 0, kFlashLevel);
    dc.BitBlt(0, 0, &flash, 0, 0, m_width, m_height);
}

void CZVWindow::CaptureSnapshot(CZVDC* dc) {
    ReleaseHighlight();
    if (m_width <= 0 || m_height <= 0) return;
    m_highlightSnapshot = std::make_unique<CDibDC>(m_width, m_height, 0, 0, false);
    dc->CaptureTo(m_highlightSnapshot.get(), 0, 0);
}

void CZVWindow::RecaptureSnapshot(CZVDC* dc) {
    if (m_highlightSnapshot) dc->CaptureTo(m_highlightSnapshot.get(), 0, 0);
}

void CZVWindow::ReleaseHighlight() {
    m_highlightGlow.reset();
    m_highlightSnapshot.reset();
}

int CZVWindow::StopHighlight() {
    if (!m_shown) return 0;
    // As a fade that runs out ends: on the window as a repaint draws it now, never on the pixels
    // kept at the fade's start, which show the look the touch left (a menu entry not yet chosen).
    ReleaseHighlight();
    RepaintInPlace(*this);
    m_highlightCountdown = -1;
    return 1;
}

std::unique_ptr<CHighlightGlow> CZVWindow::CreateHighlightGlow() {
    return g_glowFactory ? g_glowFactory(this) : nullptr;
}

void CZVWindow::DrawHighlightShape(COLORREF colour, CDibDC* dib) {
    const int m = GetMargin();
    dib->RoundRect(colour, m, m, m_width - 2 * m, m_height - 2 * m, m_radius);
}
