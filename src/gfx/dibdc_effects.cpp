// The pixel effects of the surfaces: mixes, overlays, dimming, light, blur,
// gloss and shaded lines. Effects touch the picture's own columns, never the
// spare column of an odd width.
#include <algorithm>
#include <array>
#include <vector>

#include "gfx/dibdc.h"
#include "gfx/ditherpixel.h"
#include "gfx/pixelrow.h"
#include "gfx/shellservices.h"
#include "gfx/skinservices.h"
#include "gfx/speed.h"

namespace {

inline uint16_t Pack8(int r, int g, int b) { return kRedTo565[r] | kGreenTo565[g] | kBlueTo565[b]; }

using pixelrow::kStep;
using pixelrow::V16;
using VS16 = int16_t __attribute__((vector_size(16)));

// Lanes of b where the mask is set, else of a.
inline V16 Select(V16 mask, V16 a, V16 b) { return (a & ~mask) | (b & mask); }
inline VS16 Clamp(VS16 v, int low, int high) {
    const VS16 lo = VS16{} + static_cast<int16_t>(low), hi = VS16{} + static_cast<int16_t>(high);
    v = reinterpret_cast<VS16>(
        Select(reinterpret_cast<V16>(v < lo), reinterpret_cast<V16>(v), reinterpret_cast<V16>(lo)));
    return reinterpret_cast<VS16>(
        Select(reinterpret_cast<V16>(v > hi), reinterpret_cast<V16>(v), reinterpret_cast<V16>(hi)));
}

// Each field dst + src - mid level, limited to the field.
void OverlayRow(uint16_t* d, const uint16_t* s, int n) {
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        const V16 sv = pixelrow::Load(s + i), dv = pixelrow::Load(d + i);
        const VS16 r = Clamp(reinterpret_cast<VS16>((dv >> 11) + (sv >> 11)) - 15, 0, 31);
        const VS16 g = Clamp(reinterpret_cast<VS16>(((dv >> 5) & 0x3F) + ((sv >> 5) & 0x3F)) - 31, 0, 63);
        const VS16 b = Clamp(reinterpret_cast<VS16>((dv & 0x1F) + (sv & 0x1F)) - 15, 0, 31);
        pixelrow::Store(d + i, reinterpret_cast<V16>(r << 11 | g << 5 | b));
    }
    for (; i < n; ++i) {
        const int r = std::clamp((d[i] >> 11) + (s[i] >> 11) - 15, 0, 31);
        const int g = std::clamp(((d[i] >> 5) & 0x3F) + ((s[i] >> 5) & 0x3F) - 31, 0, 63);
        const int b = std::clamp((d[i] & 0x1F) + (s[i] & 0x1F) - 15, 0, 31);
        d[i] = static_cast<uint16_t>(r << 11 | g << 5 | b);
    }
}

void CombineRow(uint16_t* d, const uint16_t* s, int n, int level) {
    if (level >= 9)
        OverlayRow(d, s, n);
    else if (level > 0)
        pixelrow::Widest().mix(d, s, n, level);
}

// Field tables that map each 5- or 6-bit value through a channel function of
// its 8-bit value.
struct FieldTables {
    std::array<uint16_t, 32> red;
    std::array<uint16_t, 64> green;
    std::array<uint16_t, 32> blue;

    template <typename Red, typename Green, typename Blue>
    FieldTables(Red r, Green g, Blue b) {
        for (int i = 0; i < 32; ++i) {
            red[i] = kRedTo565[r(i << 3)];
            blue[i] = kBlueTo565[b(i << 3)];
        }
        for (int i = 0; i < 64; ++i) green[i] = kGreenTo565[g(i << 2)];
    }
    uint16_t operator()(uint16_t p) const { return red[p >> 11] | green[(p >> 5) & 0x3F] | blue[p & 0x1F]; }
};

// Sums of the 8-bit channels over the 3 x 3 neighbourhood of (x, y).
struct Sum3x3 {
    int r = 0, g = 0, b = 0;
    Sum3x3(const uint16_t* pixels, int stride, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const uint16_t p = pixels[(y + dy) * stride + x + dx];
                r += PixelRed(p);
                g += PixelGreen(p);
                b += PixelBlue(p);
            }
    }
};

// Each 8-bit channel summed over three neighbouring columns, for every
// column of a row but its first and last: a 3 x 3 sum is three of these,
// one row of each, so each pixel's channels are taken apart once, not nine
// times.
struct RowOfThrees {
    std::vector<uint16_t> r, g, b;

    explicit RowOfThrees(int width) : r(static_cast<size_t>(width)), g(r.size()), b(r.size()) {}
    void Sum(const uint16_t* row, int width) {
        for (int col = 1; col < width - 1; ++col) {
            r[col] = static_cast<uint16_t>(PixelRed(row[col - 1]) + PixelRed(row[col]) + PixelRed(row[col + 1]));
            g[col] = static_cast<uint16_t>(PixelGreen(row[col - 1]) + PixelGreen(row[col]) + PixelGreen(row[col + 1]));
            b[col] = static_cast<uint16_t>(PixelBlue(row[col - 1]) + PixelBlue(row[col]) + PixelBlue(row[col + 1]));
        }
    }
};

}  // namespace

// ---- mixes

void CDibDC::BlendRect(CDibDC* src, int sx, int sy, int dx, int dy, int w, int h, int level) {
    if (!src || level <= 0 || !ClipBlit(dx, dy, w, h, sx, sy, src)) return;
    for (int row = 0; row < h; ++row)
        CombineRow(GetPixelAddress(dx, dy + row), src->GetPixelAddress(sx, sy + row), w, level);
}

void CDibDC::OverlayRect(CDibDC* src, int sx, int sy, int dx, int dy, int w, int h) {
    BlendRect(src, sx, sy, dx, dy, w, h, 9);
}

void CDibDC::BlendAll(CDibDC* src, int x, int y, int level) {
    if (src) BlendRect(src, 0, 0, x, y, src->GetRequestedWidth(), src->GetHeight(), level);
}

void CDibDC::BlendSpans(CDibDC* src, int ox, int oy, const CSpanList* runs, int level) {
    if (!src || !runs || level <= 0) return;
    const int width = GetRequestedWidth(), height = GetHeight();
    const int srcWidth = src->GetRequestedWidth(), srcHeight = src->GetHeight();
    const bool vertical = runs->IsVertical();
    for (int i = 0; i < runs->GetCount(); ++i) {
        const int x = runs->GetX(i), y = runs->GetY(i);
        const int sx = x + ox, sy = y + oy;
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        if (sx < 0 || sy < 0 || sx >= srcWidth || sy >= srcHeight) continue;
        if (!vertical) {
            const int n = std::min({runs->GetLength(i), width - x, srcWidth - sx});
            CombineRow(GetPixelAddress(x, y), src->GetPixelAddress(sx, sy), n, level);
            continue;
        }
        const int n = std::min({runs->GetLength(i), height - y, srcHeight - sy});
        for (int k = 0; k < n; ++k) CombineRow(GetPixelAddress(x, y + k), src->GetPixelAddress(sx, sy + k), 1, level);
    }
}

void CDibDC::OverlaySpans(CDibDC* src, int ox, int oy, const CSpanList* runs) { BlendSpans(src, ox, oy, runs, 9); }

void CDibDC::BlendExceptColor(CDibDC* src, int x, int y, int level, uint16_t key565) {
    CSpanList runs;
    for (int row = 0; row < GetHeight(); ++row) {
        const uint16_t* pixels = GetPixelAddress(0, row);
        for (int col = 0; col < GetRequestedWidth();) {
            const int start = col;
            while (col < GetRequestedWidth() && pixels[col] == key565) ++col;
            runs.Add(start, row, col - start);
            if (col == start) ++col;
        }
    }
    BlendSpans(src, -x, -y, &runs, level);
}

// ---- light

void CDibDC::Dim(CZVRect rect) {
    const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.w, GetRequestedWidth());
    const int bottom = std::min(rect.y + rect.h, GetHeight());
    for (int row = top; row < bottom; ++row) {
        uint16_t* p = GetPixelAddress(0, row);
        for (int col = left; col < right; ++col) p[col] = (p[col] >> 1) & kHalvedFields;
    }
}

void CDibDC::AddRgb(int r, int g, int b) {
    auto add = [](int amount) { return [amount](int v) { return std::min(v + (amount & 0xFF), 255); }; };
    const FieldTables lift(add(r), add(g), add(b));
    for (int row = 0; row < GetHeight(); ++row) {
        uint16_t* p = GetPixelAddress(0, row);
        for (int col = 0; col < GetRequestedWidth(); ++col) p[col] = lift(p[col]);
    }
}

void CDibDC::AddBlend(CDibDC* other, int percent, int rampIn, int rampOut) {
    if (!other || other->GetWidth() != GetWidth() || other->GetHeight() != GetHeight()) return;
    const int length = GetWidth();
    for (int col = 0; col < GetRequestedWidth(); ++col) {
        int t = percent;
        if (rampIn > 0 && col < rampIn) t = col * percent / rampIn;
        if (rampOut > 0 && col > length - rampOut) t = (length - col) * percent / rampOut;
        for (int row = 0; row < GetHeight(); ++row) {
            uint16_t* p = GetPixelAddress(col, row);
            const uint16_t o = *other->GetPixelAddress(col, row);
            auto add = [t](int v, int extra) { return std::clamp(v + extra * t / 100, 0, 255); };
            *p = Pack8(add(PixelRed(*p), PixelRed(o)), add(PixelGreen(*p), PixelGreen(o)),
                       add(PixelBlue(*p), PixelBlue(o)));
        }
    }
}

void CDibDC::ReplaceColor(uint16_t from, uint16_t to) {
    for (int row = 0; row < GetHeight(); ++row)
        pixelrow::Replace(GetPixelAddress(0, row), GetRequestedWidth(), from, to);
}

// ---- softening

void CDibDC::Blur(const uint16_t* key) {
    const int width = GetRequestedWidth(), height = GetHeight();
    if (width < 3 || height < 3) return;
    std::vector<uint16_t> copy(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        std::copy_n(GetPixelAddress(0, row), width, copy.begin() + static_cast<ptrdiff_t>(row) * width);
    auto copyRow = [&copy, width](int row) { return copy.data() + static_cast<ptrdiff_t>(row) * width; };
    // The sums of the rows above, at and below the row blurred, in turn.
    std::array<RowOfThrees, 3> threes{RowOfThrees(width), RowOfThrees(width), RowOfThrees(width)};
    threes[0].Sum(copyRow(0), width);
    threes[1].Sum(copyRow(1), width);
    for (int row = 1; row < height - 1; ++row) {
        threes[(row + 1) % 3].Sum(copyRow(row + 1), width);
        const RowOfThrees &above = threes[(row - 1) % 3], &at = threes[row % 3], &below = threes[(row + 1) % 3];
        uint16_t* out = GetPixelAddress(0, row);
        for (int col = 1; col < width - 1; ++col) {
            const int r = above.r[col] + at.r[col] + below.r[col];
            const int g = above.g[col] + at.g[col] + below.g[col];
            const int b = above.b[col] + at.b[col] + below.b[col];
            const uint16_t p = Pack8(r / 9, g / 9, b / 9);
            out[col] = key && p == *key ? kTransparent565 : p;
        }
    }
}

void CDibDC::SmoothEdges(CDibDC* mask) {
    const int width = GetRequestedWidth(), height = GetHeight();
    if (!mask || width < 3 || height < 3) return;
    const int maskWidth = mask->GetRequestedWidth(), maskHeight = mask->GetHeight();
    std::vector<uint16_t> copy(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        std::copy_n(GetPixelAddress(0, row), width, copy.begin() + static_cast<ptrdiff_t>(row) * width);
    auto at = [&copy, width](int x, int y) { return copy[static_cast<size_t>(y) * width + x]; };
    for (int row = 1; row < height - 1; ++row) {
        uint16_t* out = GetPixelAddress(0, row);
        // The mask's row is read as the pixels change: a surface may be its own mask.
        const uint16_t* maskRow = row < maskHeight ? mask->GetPixelAddress(0, row) : nullptr;
        if (!maskRow) continue;
        const int maskEnd = std::min(maskWidth, width);
        auto masked = [maskRow, maskEnd](int x) { return x < maskEnd && maskRow[x] != 0; };
        for (int col = 1; col < width - 1; ++col) {
            // Only a pixel with a masked pixel beside it or under it changes: from a column
            // whose three are clear, the next to look at is the one before the next masked
            // pixel. What lies ahead of the column is not written yet, so it reads as it was.
            if (!masked(col - 1) && !masked(col) && !masked(col + 1)) {
                const int next = pixelrow::NextSetPixel(maskRow, col + 2, maskEnd);
                if (next >= maskEnd) break;
                col = next - 2;
                continue;
            }
            if (masked(col)) {
                const Sum3x3 sum(copy.data(), width, col, row);
                out[col] = Pack8(sum.r / 9, sum.g / 9, sum.b / 9);
                continue;
            }
            const bool right = masked(col + 1);
            if ((!masked(col - 1) && !right) || at(col, row) == 0) continue;
            const Sum3x3 sum(copy.data(), width, col, row);
            // The neighbour one row up, two columns left, stays within the row.
            const uint16_t n = right ? at(col, row - 1) : at(std::max(col - 2, 0), row - 1);
            out[col] = Pack8((sum.r + 9 * PixelRed(n)) / 18, (sum.g + 9 * PixelGreen(n)) / 18,
                             (sum.b + 9 * PixelBlue(n)) / 18);
        }
    }
}

// ---- gloss

namespace {

// The brightness map of the gloss: one value a pixel, 100 unchanged. Each row
// is one value but for its ends, so the map keeps a value a row and spells out
// one row at a time.
class GlossMap {
public:
    GlossMap(int w, int h) : m_w(w), m_h(h), m_rowValues(static_cast<size_t>(h), 100), m_row(static_cast<size_t>(w)) {}

    void Glossy(int radius, int edges) {
        const bool tall = m_h * 100 / m_w >= 151;
        const int top = tall ? 100 : 120, a = tall ? 100 : 125, b = tall ? 110 : 150;
        const int half = m_h / 2;
        for (int i = 0; i < half; ++i) {
            SetRow(i, a + i * (b - a) / half);
            SetRow(half + i, 90 + i * (top - 90) / half);
        }
        if (m_h & 1) SetRow(m_h - 1, 100);
        const int n = std::max(1, m_h / 20);
        for (int k = 1; k <= n; ++k) {
            const int row = half - n / 2 + k - 1;
            if (row >= 0 && row < m_h) SetRow(row, b + k * (90 - b) / (n + 1));
        }
        // The highlight's ends follow the corners: inside radius f of each
        // end the deviation from 100 tapers to nothing.
        m_roundEnds = std::min({radius * 30 / 20, m_w / 2, m_h / 2});
        m_taper.resize(static_cast<size_t>(std::max(m_roundEnds, 0)));
        m_edges = edges;
    }

    void Wave(bool strong, int offset) {
        std::vector<int> wave(static_cast<size_t>(m_h));
        const auto& sine = SineTable();
        for (int i = 0; i < m_h; ++i) {
            const int s = sine[std::min(i * 100 / m_h, 99)];
            wave[i] = strong ? s / 2 + 76 : s / 4 + 88;
        }
        SetRow(0, 100);
        SetRow(m_h - 1, 100);
        for (int row = 1; row < m_h - 1; ++row) SetRow(row, (wave[row - 1] + wave[row] + wave[row + 1]) / 3);
        m_fadeOffset = offset;
    }

    // The values of row y, good until the next call. Neighbouring rows
    // mostly share their value, so a row of one value is spelled out again
    // only where the row before held another; a row the row before holds
    // takes no call.
    const uint8_t* Row(int y) {
        if (m_rowHolds == m_rowValues[y] && !HasEnds(y)) return m_row.data();
        return SpellOut(y);
    }
    // The one value of the whole row y, or -1 where its ends differ.
    int OneValue(int y) const { return HasEnds(y) ? -1 : m_rowValues[y]; }

private:
    bool RoundsEnds(int y) const { return std::abs(y - m_h / 2) < m_roundEnds; }
    bool FadesEnd(int y) const { return m_fadeOffset > 0 && y > 0 && y < m_h - 1; }
    // Whether row y's ends differ from the rest of the row.
    bool HasEnds(int y) const { return RoundsEnds(y) || FadesEnd(y); }

    [[gnu::noinline]] const uint8_t* SpellOut(int y) {
        uint8_t* row = m_row.data();
        if (m_rowHolds != m_rowValues[y]) std::fill_n(row, m_w, m_rowValues[y]);
        m_rowHolds = HasEnds(y) ? -1 : m_rowValues[y];
        if (RoundsEnds(y)) RoundEnds(row, std::abs(y - m_h / 2));
        if (FadesEnd(y)) FadeLeftEnd(row, y, m_rowValues[y], m_fadeOffset);
        return row;
    }

    void SetRow(int y, int v) { m_rowValues[y] = static_cast<uint8_t>(std::clamp(v, 0, 255)); }

    // The ends of the row i rows from the middle. Both ends taper alike, so the row's factors
    // are worked out once.
    void RoundEnds(uint8_t* row, int i) {
        const int f = m_roundEnds;
        const int m = ISqrt(f * f - (f - i) * (f - i));
        const int d = f - m;
        TaperFactors(m, (f - i) * 100 / f);
        if (m_edges & 3) Taper(row, d, m, 1);
        if (m_edges & 0xC) Taper(row + m_w - 1, d, m, -1);
    }
    // The factor (in percent) of each of the m pixels of a taper at a scale. The share k * 100 / m
    // of pixel k runs on from pixel to pixel by the whole and the remainder of 100 / m, so that
    // no pixel takes a division.
    void TaperFactors(int m, int scale) {
        if (m <= 0) return;
        const int wholeStep = 100 / m, remainderStep = 100 % m;
        int share = 0, remainder = 0;
        for (int k = 0; k < m; ++k) {
            m_taper[k] = ((share - 100) * scale + 10000) / 100;
            share += wholeStep;
            remainder += remainderStep;
            if (remainder >= m) remainder -= m, ++share;
        }
    }
    void Taper(uint8_t* end, int d, int m, int step) const {
        for (int k = 0; k < d; ++k) end[k * step] = 100;
        for (int k = 0; k < m; ++k) {
            uint8_t& v = end[(d + k) * step];
            v = static_cast<uint8_t>(std::clamp(100 + (v - 100) * m_taper[k] / 100, 0, 255));
        }
    }
    // With an offset only a rounded band at the left end keeps the wave.
    void FadeLeftEnd(uint8_t* out, int row, int value, int offset) const {
        const int e = row < m_h / 2 ? row : m_h - row;
        const int g = std::clamp(ISqrt((m_h / 2) * (m_h / 2) - e * e) + offset - m_h / 2, 0, m_w);
        for (int j = 0; j < m_w; ++j) {  // j counts from the right end
            int v = 100;
            if (j >= m_w - g) v = (value * (j - (m_w - g)) + (m_w - j) * 100) / g;
            out[m_w - 1 - j] = static_cast<uint8_t>(v);
        }
    }

    int m_w;
    int m_h;
    std::vector<uint8_t> m_rowValues;
    int m_roundEnds = 0;
    std::vector<int> m_taper;  // the factors of the row's rounded ends, one a pixel of a taper
    int m_edges = 0;
    int m_fadeOffset = 0;
    std::vector<uint8_t> m_row;
    int m_rowHolds = -1;  // the one value m_row holds throughout, or -1
};

}  // namespace

void CDibDC::ApplyGloss(int radius, int edges, int inset, uint16_t key565, int offset) {
    const uint32_t flags = Skins().GetStyleFlags();
    const int level = static_cast<int>(flags & kStyleGlossMask);
    const int width = GetRequestedWidth(), height = GetHeight();
    if (level < 2 || width < 3 || height < 3) return;
    GlossMap map(width, height);
    if (level & 4)
        map.Glossy(radius, edges);
    else
        map.Wave(flags & kStyleStrongWave, offset);

    CDither565 dither;
    dither.Reset();
    const bool dithered = Shell().IsDitherEnabled();
    if (const uint8_t* alpha = GetAlpha()) {
        for (int y = 0; y < height; ++y) {
            uint16_t* p = GetPixelAddress(0, y);
            const uint8_t* v = map.Row(y);
            const uint8_t* a = alpha + static_cast<size_t>(y) * GetWidth();
            for (int x = 0; x < width; ++x) {
                if (!a[x] || v[x] == 100 || !p[x]) continue;
                p[x] = dithered ? pixelrow::DitherPixel(p[x], v[x], x, y, dither)
                                : pixelrow::BrightenPixel(p[x], v[x] - 100, 8);
            }
        }
        return;
    }
    CSpanList runs;
    runs.AddRoundRect(width, height, inset, radius, -1);
    const pixelrow::RowLoops& loops = pixelrow::Widest();
    for (int i = 0; i < runs.GetCount(); ++i) {
        const int x = runs.GetX(i), y = runs.GetY(i), length = runs.GetLength(i);
        uint16_t* p = GetPixelAddress(x, y);
        if (dithered && !key565)
            loops.dither(p, map.Row(y) + x, length, x, y, dither);
        else if (key565)  // a keyed gloss changes only the key's pixels, never dithered
            loops.brighten(p, map.Row(y) + x, length, 0, key565);
        else if (const int value = map.OneValue(y); value >= 0)
            loops.brightenOne(p, length, static_cast<uint8_t>(value), 8);
        else
            loops.brighten(p, map.Row(y) + x, length, 8, 0);
    }
}

// ---- shaded lines

void CDibDC::DrawShadedLine(int x, int y, int dx, int dy, bool reverse, const COLORREF* colour, int spread) {
    if (dx != 0 && dy != 0) return;
    const int width = GetRequestedWidth(), height = GetHeight();
    const bool horizontal = dy == 0;
    const int n = horizontal ? std::abs(dx) : std::abs(dy);
    const int stepX = horizontal ? (dx > 0 ? 1 : -1) : 0;
    const int stepY = horizontal ? 0 : (dy > 0 ? 1 : -1);
    // The reference neighbour on the left-hand side of the direction of travel.
    const int refX = stepY, refY = -stepX;
    const int margin = colour ? 0 : 1;
    if (horizontal ? (y < margin || y >= height - margin) : (x < margin || x >= width - margin)) return;
    const int l = std::max(spread, 1) * (n + 1);
    const int refR = colour ? ColorRed(*colour) : 0, refG = colour ? ColorGreen(*colour) : 0,
              refB = colour ? ColorBlue(*colour) : 0;
    for (int k = 0; k < n; ++k) {
        const int px = x + k * stepX, py = y + k * stepY;
        if (px < 0 || px >= width || py < 0 || py >= height) continue;
        uint16_t* p = GetPixelAddress(px, py);
        int rr = refR, rg = refG, rb = refB;
        if (!colour) {
            const uint16_t ref = *GetPixelAddress(px + refX, py + refY);
            rr = PixelRed(ref), rg = PixelGreen(ref), rb = PixelBlue(ref);
        }
        const int own = reverse ? n - k : k + 1;
        auto mix = [own, l](int mine, int other) { return (mine * own + other * (l - own)) / l; };
        *p = Pack8(mix(PixelRed(*p), rr), mix(PixelGreen(*p), rg), mix(PixelBlue(*p), rb));
    }
}
