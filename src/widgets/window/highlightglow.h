#pragma once
// CHighlightGlow: the glow that a window's highlight adds over the window's pixels: a face of the
// window's shape, made by the factory that the buttons install at start
// (SetHighlightGlowFactory), whether or not a toolkit runs.

class CDibDC;

class CHighlightGlow {
public:
    virtual ~CHighlightGlow() = default;
    // The glow's face at the window's size; null when it has none.
    virtual CDibDC* GetGlowFace() = 0;
    // Whether the glow fades in over the bevel towards the face, and out
    // towards the rim.
    virtual bool RampsIn() const = 0;
    virtual bool RampsOut() const = 0;
};
