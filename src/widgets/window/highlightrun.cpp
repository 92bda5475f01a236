#include "widgets/window/highlightrun.h"

#include <utility>

#include "platform/clock.h"

namespace {

constexpr int kFullGlow = 100;       // the glow's level, in percent, as the fade starts
constexpr int kGlowStep = 4;         // what each step of the fade takes off the level
constexpr uint32_t kFlashMs = 100;   // how long the flash stays over the window
constexpr uint32_t kFadeStepMs = 1;  // how long each level of the fade shows at least

}  // namespace

bool CHighlightRun::StartFade(std::unique_ptr<CHighlightGlow> glow, uint32_t now) {
    m_glow = std::move(glow);
    m_lastStep = now;
    // The full level shows first; the steps take it down from there.
    m_countdown = kFullGlow - kGlowStep;
    return Show(kFullGlow, false);
}

bool CHighlightRun::StartFlash(uint32_t now) {
    m_glow.reset();
    m_lastStep = now;
    m_countdown = 0;
    return Show(0, true);
}

bool CHighlightRun::Release() {
    m_glow.reset();
    return Show(0, false);
}

bool CHighlightRun::IsStepDue(uint32_t now) const { return platform::TicksBetween(m_lastStep, now) >= StepDelay(); }

CHighlightRun::Step CHighlightRun::TakeStep(uint32_t now) {
    m_lastStep = now;
    const int level = m_countdown;
    m_countdown -= kGlowStep;
    // The flash ends with its one step, the fade with the step after its last level.
    if (m_flash || level <= 0) return Step::kEnded;
    return Show(m_glow ? level : 0, false) ? Step::kChanged : Step::kKept;
}

uint32_t CHighlightRun::StepDelay() const { return m_flash ? kFlashMs : kFadeStepMs; }

bool CHighlightRun::Show(int level, bool flash) {
    if (level == m_level && flash == m_flash) return false;
    m_level = level;
    m_flash = flash;
    return true;
}
