#pragma once
// What the video registries drive of a live video window.

// A live video window, as the registries drive it.
class CLiveVideoWindow {
public:
    // A capability of the window's camera: it zooms to a rectangle (the plus
    // and minus controls then also offer the reset).
    static constexpr int kCapZoomRect = 0x400;

    virtual ~CLiveVideoWindow() = default;
    virtual int GetSource() const = 0;
    virtual int Pause() = 0;
    virtual int Restart() = 0;
    virtual void StartAudio() = 0;
    virtual void StopAudio() = 0;
    // Decoding counts as behind for a while from now.
    virtual void StampThrottle() = 0;
};
