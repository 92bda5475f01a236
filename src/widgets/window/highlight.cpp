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

constexpr int kFlashLevel = 5;      // eighths of the flash shape over the window
constexpr int kFullGlow = 100;      // the glow's level, in percent, as the fade starts
constexpr int kGlowStep = 4;        // what each step of the fade takes off the level
constexpr uint32_t kFlashMs = 100;  // how long the flash stays over the window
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
    if (m_highlightFlash) {
        DrawFlash(dc);
        return;
    }
    CDibDC* glowFace = m_highlightGlow && m_highlightLevel > 0 ? m_highlightGlow->GetGlowFace() : nullptr;
    if (!glowFace) return;
    CDibDC frame(m_width, m_height, 0, 0, false);
    dc->CaptureTo(&frame, 0, 0);
    const int rampIn = m_highlightGlow->RampsIn() ? GetBevel() : 0;
    const int rampOut = m_highlightGlow->RampsOut() ? GetBevel() : 0;
    frame.AddBlend(glowFace, m_highlightLevel, rampIn, rampOut);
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
    m_highlightTick = platform::GetTickCount();
    if (CWindowStyle* style = CWindowStyle::Get(); style && style->AnimatesHighlights()) {
        m_highlightGlow = CreateHighlightGlow();
        // The full level shows first; the fade's steps take it down from there.
        m_highlightCountdown = kFullGlow - kGlowStep;
        ShowHighlight(kFullGlow, false);
        return;
    }
    m_highlightGlow.reset();
    m_highlightCountdown = 0;
    ShowHighlight(0, true);
}

void CZVWindow::PaintHighlight(CZVDC* dc) {
    if (m_highlightCountdown < 0 || CPaintWithoutHighlights::Active()) return;
    DrawHighlight(dc);
    // Shown as it stands, the highlight may take its next step: the loop wakes for it, also after a
    // time the window could not paint.
    platform::WakeAt(m_highlightTick + HighlightStepDelay());
}

uint32_t CZVWindow::HighlightStepDelay() const { return m_highlightFlash ? kFlashMs : 1; }

bool CZVWindow::StepHighlight() {
    if (!m_shown) {
        // A hidden window ends its highlight here; its subtree's timers and idle steps go on.
        ReleaseHighlight();
        m_highlightCountdown = -1;
        return false;
    }
    // The highlight moves on only once the paint step has shown it as it stands: while the window
    // may not paint (a modal view over it) it waits, and its paint asks for the next step after.
    if (IsRepaintOwed()) return false;
    const uint32_t delay = HighlightStepDelay();
    if (platform::TicksSince(m_highlightTick) < delay) {
        platform::WakeAt(m_highlightTick + delay);
        return false;
    }
    m_highlightTick = platform::GetTickCount();
    if (m_highlightFlash || m_highlightCountdown <= 0) {
        // The end: the window as a repaint draws it, with nothing of the highlight left.
        ReleaseHighlight();
        m_highlightCountdown = m_highlightFlash ? -1 : m_highlightCountdown - kGlowStep;
        return true;
    }
    ShowHighlight(m_highlightGlow ? m_highlightCountdown : 0, false);
    m_highlightCountdown -= kGlowStep;
    return true;
}

void CZVWindow::ShowHighlight(int level, bool flash) {
    if (level == m_highlightLevel && flash == m_highlightFlash) return;
    m_highlightLevel = level;
    m_highlightFlash = flash;
    MarkForRepaint();
}

void CZVWindow::ReleaseHighlight() {
    m_highlightGlow.reset();
    ShowHighlight(0, false);
}

bool CZVWindow::StopHighlight() {
    if (!m_shown) return false;
    ReleaseHighlight();
    m_highlightCountdown = -1;
    return true;
}

std::unique_ptr<CHighlightGlow> CZVWindow::CreateHighlightGlow() {
    return g_glowFactory ? g_glowFactory(this) : nullptr;
}

void CZVWindow::DrawHighlightShape(COLORREF colour, CDibDC* dib) {
    const int m = GetMargin();
    dib->RoundRect(colour, m, m, m_width - 2 * m, m_height - 2 * m, m_radius);
}
