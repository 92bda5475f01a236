#pragma once
// CHighlightRun: the course of a window's touch highlight. A fade shows the glow at its full level
// and takes it down a step per clock tick until it ends; where the style does not animate, a flash
// stays over the window for a moment. The run holds the glow and what the window's paint adds now
// (the glow at a level, or the flash), and says when its next step is due; the window takes the
// steps in its idle walk, marks itself when what its paint adds changes, and draws it.
#include <cstdint>
#include <memory>

#include "widgets/window/highlightglow.h"

class CHighlightRun {
public:
    // What a step did.
    enum class Step {
        kKept,     // the paint adds what it added before (a fade whose glow is gone shows nothing)
        kChanged,  // the paint adds the glow at the fade's next level
        kEnded,    // the run is over: the paint is to add nothing more (Release)
    };

    // Starts the fade at `now`, its glow (which may be null: the fade then shows nothing) at the
    // full level. True when that changes what the paint adds.
    [[nodiscard]] bool StartFade(std::unique_ptr<CHighlightGlow> glow, uint32_t now);
    // Starts the flash at `now`, with no glow. True when that changes what the paint adds.
    [[nodiscard]] bool StartFlash(uint32_t now);
    // Deletes the glow and ends the flash: the paint adds nothing more. A running fade's steps go
    // on, showing nothing. True when that changes what the paint adds.
    bool Release();
    // Ends the run: no step follows.
    void End() { m_countdown = kNotRunning; }

    bool IsRunning() const { return m_countdown >= 0; }
    // Whether a running fade has a level still to show before the step that ends it.
    bool HasLevelsLeft() const { return m_countdown > 0; }
    // The level that the fade's next step shows; below 0 once the run is over.
    int Countdown() const { return m_countdown; }
    // Whether the running highlight's next step is due at `now`.
    bool IsStepDue(uint32_t now) const;
    // The tick count at which the next step is due.
    uint32_t NextStepDue() const { return m_lastStep + StepDelay(); }
    // Takes the step due at `now`.
    [[nodiscard]] Step TakeStep(uint32_t now);

    // What the paint adds now: the flash, or the glow at this level (percent; none at 0).
    bool ShowsFlash() const { return m_flash; }
    int Level() const { return m_level; }
    CHighlightGlow* Glow() const { return m_glow.get(); }

private:
    static constexpr int kNotRunning = -1;
    // How long after its last step the next is due.
    uint32_t StepDelay() const;
    // Sets what the paint adds; true when that changed it.
    bool Show(int level, bool flash);

    std::unique_ptr<CHighlightGlow> m_glow;
    int m_countdown = kNotRunning;
    uint32_t m_lastStep = 0;
    int m_level = 0;
    bool m_flash = false;
};
