#pragma once
// What the drawing engine asks of the tablet's shell (main window flags, the
// screen surface). The shell installs its own object; until then the
// defaults answer as if no main window existed.
#include <cstdint>
#include <span>

#include "gfx/colour.h"
#include "gfx/zvrect.h"

class CPaintWindow;
class CZVDC;

class CShellServices {
public:
    virtual ~CShellServices() = default;

    // The one screen-sized surface that the window layer shows; window drawing
    // contexts paint into it. Null while there is no main window.
    virtual CZVDC* GetScreen() { return nullptr; }
    // A drawing context bound to the screen for the area given (root
    // coordinates): the next present shows it. Drawing straight into the
    // screen surface is shown only by a whole present. The drawer is the
    // window the context draws for, null for one made for the screen itself.
    virtual void NoteScreenDrawn(const CZVRect& /*area*/, CPaintWindow* /*drawer*/) {}
    // Shows the areas of the screen (root coordinates) at once, in one present, with all else
    // drawn since the last present: an animation that holds the main thread shows each of its
    // frames so (CZVDC::PresentNow).
    virtual void PresentNow(std::span<const CZVRect> /*areas*/) {}
    // Plain fonts in place of smoothed ones (display settings flag 0x8).
    virtual bool UseAlternateFont() { return false; }
    // The style object's bold-text flag (0x200000).
    virtual bool IsBoldText() { return false; }
    // Offers a themed fill to the style object; true when it painted a skin.
    virtual bool FillSkinned(CZVDC* /*dc*/, COLORREF /*colour*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/) {
        return false;
    }
    // Gloss passes its results through the RGB565 dither cycle (display
    // settings flag 0x20 clear).
    virtual bool IsDitherEnabled() { return true; }
    virtual uint64_t GetAvailableMemory() { return UINT64_MAX; }
    // Volumes in percent of touch sounds and of alert sounds, gateway audio
    // and the intercom, from the tablet's settings.
    virtual int GetClickVolume() { return kDefaultSoundVolume; }
    virtual int GetAlertVolume() { return kDefaultSoundVolume; }

    static constexpr int kDefaultSoundVolume = 50;
};

// The installed services, or the defaults.
CShellServices& Shell();
// Installs the shell's object (null restores the defaults); returns the previous one.
CShellServices* InstallShellServices(CShellServices* services);
