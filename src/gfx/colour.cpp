/*
 * Does arithmetic on COLORREF channels; scaling and mixing work in floating point and come back to
 * 0..255 through one clamp.
 */
#include "gfx/colour.h"

#include <cstdlib>

namespace {

int ClampChannel(double value) {
    // The negated test also sends NaN to 0, so it never reaches the cast.
    if (!(value > 0)) return 0;
    return value >= 255 ? 255 : static_cast<int>(value);
}

}  // namespace

COLORREF ScaleColor(double factor, COLORREF c) {
    return MakeColor(ClampChannel(factor * ColorRed(c)), ClampChannel(factor * ColorGreen(c)),
                     ClampChannel(factor * ColorBlue(c)));
}

bool IsLightColor(COLORREF c) { return ColorRed(c) + ColorGreen(c) + ColorBlue(c) > 382; }

int PerceivedBrightness(COLORREF c) { return (299 * ColorRed(c) + 587 * ColorGreen(c) + 114 * ColorBlue(c)) / 1000; }

COLORREF ReadableTextColor(COLORREF wanted, COLORREF background) {
    const int ground = PerceivedBrightness(background);
    if (std::abs(PerceivedBrightness(wanted) - ground) >= kReadableBrightnessGap) return wanted;
    // White lies at least 128 from a ground up to 127, black at least 128 from the rest, so either
    // clears the gap.
    return ground < 128 ? MakeColor(255, 255, 255) : MakeColor(0, 0, 0);
}

COLORREF MixColors(COLORREF a, COLORREF b, double t) {
    auto mix = [t](int from, int to) { return ClampChannel((1 - t) * from + t * to); };
    return MakeColor(mix(ColorRed(a), ColorRed(b)), mix(ColorGreen(a), ColorGreen(b)), mix(ColorBlue(a), ColorBlue(b)));
}
