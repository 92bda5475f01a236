#pragma once
// Colours and the pixel format of the drawing engine. Pixels are RGB565 (red
// in bits 15-11, green 10-5, blue 4-0); colours cross every interface as
// COLORREF, 0x00BBGGRR with red in the low byte. The pixel 0 is the
// transparent key of every surface, mask and decoded picture.
#include <array>
#include <cstdint>

using COLORREF = uint32_t;

constexpr COLORREF MakeColor(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
inline constexpr COLORREF kBlack = 0x000000;
inline constexpr COLORREF kWhite = 0xFFFFFF;

constexpr int ColorRed(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int ColorGreen(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int ColorBlue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr uint16_t kTransparent565 = 0;

// The fields of an RGB565 pixel.
inline constexpr uint16_t kRedField = 0xF800;
inline constexpr uint16_t kGreenField = 0x07E0;
inline constexpr uint16_t kBlueField = 0x001F;
// The bits of a pixel shifted right by one that stay in their field: each field halved, the low
// bit of the field above masked off.
inline constexpr uint16_t kHalvedFields = 0x7BEF;

namespace colour_detail {

// Each channel value (0..255) keeps the bits of keptMask, moved by shift
// (right when negative) into its place in the pixel.
constexpr std::array<uint16_t, 256> ChannelTo565(int keptMask, int shift) {
    std::array<uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const int kept = i & keptMask;
        table[i] = static_cast<uint16_t>(shift >= 0 ? kept << shift : kept >> -shift);
    }
    return table;
}

}  // namespace colour_detail

// Channel (0..255) to its bits of an RGB565 pixel: truncation, no rounding.
// Inner loops index these directly; ToRgb565 is the function form.
inline constexpr auto kRedTo565 = colour_detail::ChannelTo565(0xF8, 8);
inline constexpr auto kGreenTo565 = colour_detail::ChannelTo565(0xFC, 3);
inline constexpr auto kBlueTo565 = colour_detail::ChannelTo565(0xF8, -3);

inline uint16_t ToRgb565(COLORREF c) {
    return kRedTo565[ColorRed(c)] | kGreenTo565[ColorGreen(c)] | kBlueTo565[ColorBlue(c)];
}
// A pixel's channels (0..255): its bits at the top of each channel, the low
// bits 0 (white 0xFFFF gives 248, 252, 248).
constexpr int PixelRed(uint16_t pixel) { return (pixel >> 8) & 0xF8; }
constexpr int PixelGreen(uint16_t pixel) { return (pixel >> 3) & 0xFC; }
constexpr int PixelBlue(uint16_t pixel) { return (pixel & 0x1F) << 3; }
constexpr COLORREF ColorFrom565(uint16_t pixel) {
    return MakeColor(PixelRed(pixel), PixelGreen(pixel), PixelBlue(pixel));
}
// True when the colour would be the transparent key; such a colour cannot be
// drawn opaque where the key applies.
inline bool IsBlack565(COLORREF c) { return ToRgb565(c) == kTransparent565; }
// The darkest pixel that is not the transparent key, (8, 4, 8) as a colour:
// black wherever black must stay opaque.
constexpr uint16_t kNearBlack565 = 0x0821;
constexpr COLORREF kNearBlack = ColorFrom565(kNearBlack565);
// The pixel itself, or near black in place of the transparent key.
constexpr uint16_t KeepOpaque(uint16_t pixel) { return pixel == kTransparent565 ? kNearBlack565 : pixel; }
// The pixel a colour is drawn opaque with: never the transparent key.
inline uint16_t OpaquePixel(COLORREF c) { return KeepOpaque(ToRgb565(c)); }
// The colour as the RGB565 screen shows it, never the transparent key.
inline COLORREF OpaqueScreenColor(COLORREF c) { return ColorFrom565(OpaquePixel(c)); }

// Each channel times factor, truncated toward zero and limited to 0..255.
COLORREF ScaleColor(double factor, COLORREF c);
// True when red + green + blue > 382.
bool IsLightColor(COLORREF c);
// Each channel (1 - t) x a + t x b, truncated toward zero (t in 0..1).
COLORREF MixColors(COLORREF a, COLORREF b, double t);
// The colour's brightness as the eye weighs its channels, 0 to 255.
int PerceivedBrightness(COLORREF c);
// The text colour that reads on `background`: `wanted` when its brightness lies far enough from the
// background's (kReadableBrightnessGap), else white or black, whichever lies farther.
inline constexpr int kReadableBrightnessGap = 125;
COLORREF ReadableTextColor(COLORREF wanted, COLORREF background);
