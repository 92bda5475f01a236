/*
 * Makes and draws into RGB565 pictures in memory, each with an optional alpha plane and region. A
 * surface either allocates its pixels or is a view pointing into a parent's, so a view must not
 * outlive the parent. Clone, Flip, Scale and AlphaBlt flush deferred text on the surface they read
 * before they touch its pixels. Pixel rows step by the target's stride but alpha rows by
 * m_rowLength, and the two differ in a view.
 */
#include "gfx/dibdc.h"

#include <algorithm>
#include <cstring>

#include "gfx/nearestrow.h"
#include "gfx/pixelrow.h"
#include "platform/report.h"

namespace {

// The pixels start on a cache line, which the allocation holds one line more
// for: the row loops' vector loads and stores then never straddle two lines
// where rows are whole lines long (an 800-pixel row is 25 lines).
constexpr size_t kCacheLine = 64;
// 32 pixels. Aligning skips at most 31 of them, so the one extra line in the allocation is enough.
constexpr size_t kLinePixels = kCacheLine / sizeof(uint16_t);

// An allocation 16 bytes past a line start moves on by (64 - 16) / 2 = 24 pixels. The outer
// remainder keeps one that is already aligned in place instead of skipping a whole line.
uint16_t* FirstLineStart(uint16_t* allocation) {
    const size_t past = reinterpret_cast<uintptr_t>(allocation) % kCacheLine;
    return allocation + (kCacheLine - past) % kCacheLine / sizeof(uint16_t);
}

// Goes row by row because the strides may differ, as when the source is a view with its parent's
// stride. The target must be at least as wide and high as the source.
void CopySurfaceRows(const platform::Surface16& from, CDibDC* to) {
    for (int y = 0; y < from.height; ++y)
        std::memcpy(to->GetPixelAddress(0, y), from.pixels + static_cast<ptrdiff_t>(y) * from.stride,
                    static_cast<size_t>(from.width) * 2);
}

// Bilinear scaling, in steps of 1/Steps of a source pixel: each output pixel
// mixes the four source pixels around the point it maps to, weighted by the
// point's distance to each; the weights and the divisions are integers.
namespace bilinear {

constexpr int kColourSteps = 100;  // pictures without alpha
constexpr int kAlphaSteps = 128;   // pictures with an alpha plane

// Pixels and, when there is one, the alpha plane of a surface.
struct Plane {
    uint16_t* pixels;
    int stride;
    uint8_t* alpha;
    // Apart from stride because a view's pixels step by the parent's rows, while its alpha plane
    // has rows of the view's own length.
    int alphaRow;
};

// Where one output column or row falls in the source: the pixels on either
// side and the step between them.
struct Tap {
    // step lies in 0..Steps - 1: 0 takes near alone, and higher values lean towards far.
    int near, far, step;
};

template <int Steps>
std::vector<Tap> Taps(int size, int outSize) {
    std::vector<Tap> taps(static_cast<size_t>(outSize));
    for (int j = 0; j < outSize; ++j) {
        Tap& tap = taps[static_cast<size_t>(j)];
        // Scaling 3 pixels to 6, output 5 maps to 2.5: near is 15 / 6 = 2 and, at 100 steps, step
        // is 250 - 200 = 50. The 64-bit products keep large sizes from overflowing.
        tap.near = static_cast<int>(int64_t{j} * size / outSize);
        tap.step = static_cast<int>(int64_t{j} * size * Steps / outSize) - Steps * tap.near;
        // The last source pixel has no neighbour, so it mixes with itself and nothing past the row
        // or the last line is read.
        tap.far = tap.near + 1 < size ? tap.near + 1 : tap.near;
    }
    return taps;
}

// Within each pair a transparent pixel takes its opaque partner's colour; a
// wholly transparent pair borrows from the other row.
void SpreadIntoTransparent(uint16_t p[4], const int a[4]) {
    // The order is top near, top far, bottom near, bottom far. Only colours move and the alphas
    // stay, so a transparent pixel still thins the mixed alpha but no longer pulls the colour
    // towards what it held.
    for (int pair = 0; pair < 4; pair += 2) {
        if (a[pair] == 0 && a[pair + 1] != 0) p[pair] = p[pair + 1];
        if (a[pair + 1] == 0 && a[pair] != 0) p[pair + 1] = p[pair];
    }
    if (a[0] == 0 && a[1] == 0) {
        if (a[2]) p[0] = p[2];
        if (a[3]) p[1] = p[3];
    }
    if (a[2] == 0 && a[3] == 0) {
        if (a[0]) p[2] = p[0];
        if (a[1]) p[3] = p[1];
    }
}

template <int Steps>
void Scale(const Plane& from, int width, int height, const Plane& to, CZVRect size, bool spread) {
    // The four weights sum to Steps squared, so dividing by it brings each channel back into
    // 0..255. Even at 128 steps the sums stay near 4.2 million, well inside an int.
    constexpr int kTotal = Steps * Steps;
    const std::vector<Tap> columns = Taps<Steps>(width, size.w);
    const std::vector<Tap> rows = Taps<Steps>(height, size.h);
    for (int i = 0; i < size.h; ++i) {
        const Tap& row = rows[static_cast<size_t>(i)];
        const uint16_t* top = from.pixels + static_cast<ptrdiff_t>(row.near) * from.stride;
        const uint16_t* bottom = from.pixels + static_cast<ptrdiff_t>(row.far) * from.stride;
        const uint8_t* alphaTop = from.alpha ? from.alpha + static_cast<ptrdiff_t>(row.near) * from.alphaRow : nullptr;
        const uint8_t* alphaBottom =
            from.alpha ? from.alpha + static_cast<ptrdiff_t>(row.far) * from.alphaRow : nullptr;
        uint16_t* out = to.pixels + static_cast<ptrdiff_t>(i) * to.stride;
        uint8_t* alphaOut = to.alpha ? to.alpha + static_cast<ptrdiff_t>(i) * to.alphaRow : nullptr;
        for (int j = 0; j < size.w; ++j) {
            const Tap& column = columns[static_cast<size_t>(j)];
            uint16_t p[4] = {top[column.near], top[column.far], bottom[column.near], bottom[column.far]};
            int a[4] = {255, 255, 255, 255};
            if (alphaTop) {
                a[0] = alphaTop[column.near];
                a[1] = alphaTop[column.far];
                a[2] = alphaBottom[column.near];
                a[3] = alphaBottom[column.far];
                if (spread) SpreadIntoTransparent(p, a);
            }
            const int fx = column.step, fy = row.step;
            // At 100 steps with fx 50 and fy 25 the weights are 3750, 3750, 1250 and 1250,
            // together 10000.
            const int weight[4] = {(Steps - fx) * (Steps - fy), fx * (Steps - fy), (Steps - fx) * fy, fx * fy};
            int r = 0, g = 0, b = 0, al = 0;
            for (int k = 0; k < 4; ++k) {
                r += PixelRed(p[k]) * weight[k];
                g += PixelGreen(p[k]) * weight[k];
                b += PixelBlue(p[k]) * weight[k];
                al += a[k] * weight[k];
            }
            out[j] = kRedTo565[r / kTotal] | kGreenTo565[g / kTotal] | kBlueTo565[b / kTotal];
            if (alphaOut) alphaOut[j] = static_cast<uint8_t>(al / kTotal);
        }
    }
}

}  // namespace bilinear

}  // namespace

CDibDC::CDibDC(int width, int height, int deviceX, int deviceY, bool withHDC) : m_deviceX(deviceX), m_deviceY(deviceY) {
    m_pixelSurface = true;
    m_themedFills = false;
    // A size out of range is reported and the constructor returns before anything is allocated.
    if (width <= 0 || height <= 0 || width > 0x8000 || height > 0x8000) {
        ReportAssert("dibdc", 127, AssertReach::kGateway);
        return;
    }
    // Rounded up to an even count: a width of 5 gives rows of 6, while the target's width stays 5.
    // The spare column is not part of the picture.
    m_rowLength = (width + 1) & ~1;
    // The pixels are left uninitialised, so a new surface must be filled before it is read.
    m_pixels = std::make_unique_for_overwrite<uint16_t[]>(static_cast<size_t>(m_rowLength) * height + kLinePixels);
    m_target = {FirstLineStart(m_pixels.get()), m_rowLength, width, height};
    if (withHDC) GetHDC();
}

CDibDC::CDibDC(CDibDC* parent, CZVRect rect, int* dx, int* dy) {
    m_pixelSurface = true;
    m_themedFills = false;
    // Cleared before the first return, so the caller gets defined offsets even without a parent.
    if (dx) *dx = 0;
    if (dy) *dy = 0;
    if (!parent) return;
    int left = std::max(rect.x, 0);
    int top = std::max(rect.y, 0);
    int right = std::min(rect.x + rect.w, parent->GetRequestedWidth());
    int bottom = std::min(rect.y + rect.h, parent->GetHeight());
    // How far clipping moved the corner: a rectangle at x = -3 and 10 wide starts at 0, is 7 wide
    // and gives dx = 3.
    if (dx) *dx = left - rect.x;
    if (dy) *dy = top - rect.y;
    // With no overlap the view gets no pixels, though the offsets are already set.
    if (right <= left || bottom <= top) return;
    // The view's pixels are the parent's: drawing into it needs no further offset.
    m_target = {parent->GetBits() + static_cast<ptrdiff_t>(top) * parent->GetParentRowLength() + left,
                parent->GetParentRowLength(), right - left, bottom - top};
    // The view's own width, not the parent's stride; an alpha plane made for the view is sized and
    // indexed by it.
    m_rowLength = right - left;
    // Added to the parent's offset, so a view of a view still knows its place on the device.
    m_deviceX = parent->m_deviceX + left;
    m_deviceY = parent->m_deviceY + top;
}

CDibDC::CDibDC(CDibDC* parent, int x, int y, int w, int h, int* dx, int* dy)
    : CDibDC(parent, CZVRect(x, y, w, h), dx, dy) {
    // The delegated constructor accepts an empty view silently; this form reports it.
    if (!parent || !m_target.pixels) ReportAssert("dibdc", 159, AssertReach::kGateway);
}

CDibDC::~CDibDC() {
    // The base destructor can no longer reach this surface's pixels.
    FlushDeferredText();
}

void CDibDC::GetDeviceOrigin(int* x, int* y) {
    if (x) *x = m_originX + m_deviceX;
    if (y) *y = m_originY + m_deviceY;
}

// The inverse of GetDeviceOrigin: with a device offset of 10, setting 30 stores 20, and reading
// back gives 20 + 10 = 30.
void CDibDC::SetOrigin(int x, int y) {
    m_originX = x - m_deviceX;
    m_originY = y - m_deviceY;
}

void CDibDC::SetFont(int size, int /*reserved*/, int smooth) { ChooseFont(size, smooth); }

void CDibDC::DrawText(const CZVString& text, CZVRect rect, int format) {
    // The origin is added only to test whether the box meets the surface; the base class gets the
    // box unmoved.
    int x = rect.x + m_originX;
    int y = rect.y + m_originY;
    if (x >= m_target.width || y >= m_target.height || x + rect.w <= 0 || y + rect.h <= 0) return;
    CZVDC::DrawText(text, rect, format);
}

// The result points at this object's own member, so it is valid only while the surface lives.
platform::Surface16* CDibDC::GetHDC() {
    MarkHDC();
    return &m_target;
}

void CDibDC::RoundRect(COLORREF colour, int x, int y, int w, int h, int radius) {
    FillRoundRect(colour, x, y, w, h, radius, 0);
}

void CDibDC::FillRoundRect(COLORREF colour, int x, int y, int w, int h, int radius, int flags) {
    // Without a radius the corners are square, so flags plays no part.
    if (radius <= 0) {
        FillRect(colour, x, y, w, h, false);
        return;
    }
    FillRoundPixels(ToRgb565(colour), x, y, w, h, radius, flags);
}

uint16_t* CDibDC::ReportOutside() {
    ReportAssert("dibdc", 204, AssertReach::kGateway);
    return nullptr;
}

void CDibDC::FillSpan(uint16_t colour565, int x1, int x2, int y) {
    FillSpanPixels(m_target, colour565, x1, x2, y, false);
}

bool CDibDC::IntersectsRect(int x, int y, int w, int h) const {
    // Edges that only touch do not count: a rectangle ending at x = 0 is outside. The origin is
    // not added here.
    return x < m_rowLength && y < m_target.height && x + w > 0 && y + h > 0;
}

bool CDibDC::ClipBlit(int& x, int& y, int& w, int& h, int& sx, int& sy, CDibDC* src) {
    if (!src) return false;
    // Cuts the low side by whichever of the two starts lies further below 0 and moves both
    // together, so the pixels still correspond: d = -3, s = 2, len = 10 become 0, 5 and 7. The
    // length is then limited to the room left on either surface. It may go negative, which the
    // final test turns into false, with the arguments already changed.
    auto trim = [](int& d, int& s, int& len, int dHigh, int sHigh) {
        int cut = std::max({0, -d, -s});
        d += cut;
        s += cut;
        len -= cut;
        len = std::min({len, dHigh - d, sHigh - s});
    };
    trim(x, sx, w, m_target.width, src->GetRequestedWidth());
    trim(y, sy, h, m_target.height, src->GetHeight());
    return w > 0 && h > 0;
}

// ---- new surfaces

std::unique_ptr<CDibDC> CDibDC::Clone() {
    FlushDeferredText();
    auto copy = std::make_unique<CDibDC>(m_target.width, m_target.height, m_deviceX, m_deviceY, false);
    CopyPictureInto(copy.get());
    return copy;
}

void CDibDC::CopyPictureInto(CDibDC* copy) {
    // Only pixels and region go over, not the alpha plane. The region is copied into an object of
    // its own, so changing one surface's region leaves the other's alone.
    CopySurfaceRows(m_target, copy);
    if (m_region) copy->m_region = std::make_unique<CSpanList>(*m_region);
}

std::unique_ptr<CDibDC> CDibDC::Flip(bool horizontal, bool vertical) {
    FlushDeferredText();
    int w = m_target.width, h = m_target.height;
    auto out = std::make_unique<CDibDC>(w, h, m_deviceX, m_deviceY, false);
    for (int y = 0; y < h; ++y) {
        // Vertical flipping picks the source row and horizontal flipping the order within it, so
        // both can be done in one pass. Writing to a new surface keeps unread rows intact.
        const uint16_t* from = GetPixelAddress(0, vertical ? h - 1 - y : y);
        uint16_t* to = out->GetPixelAddress(0, y);
        if (horizontal)
            std::reverse_copy(from, from + w, to);
        else
            std::copy(from, from + w, to);
    }
    return out;
}

std::unique_ptr<CDibDC> CDibDC::ScaleNearest(int w, int h) {
    if (w <= 0 || h <= 0 || !m_target.pixels) return nullptr;
    auto out = std::make_unique<CDibDC>(w, h, m_deviceX, m_deviceY, false);
    ScaleNearestInto(*out);
    return out;
}

void CDibDC::ScaleNearestInto(CDibDC& out) {
    const int w = out.GetRequestedWidth(), h = out.GetHeight();
    // The size of out sets the scale. Either surface may lack pixels, and then nothing is drawn.
    if (w <= 0 || h <= 0 || !m_target.pixels || !out.GetBits()) return;
    FlushDeferredText();
    // Only the picture's own columns are read, never the spare one.
    const int height = m_target.height;
    // The column choice is the same for each row, so it is worked out once.
    const nearestrow::ColumnPicks columns(m_target.width, w);
    int pickedRow = -1;
    for (int i = 0; i < h; ++i) {
        // Scaling 3 rows to 6 picks 0, 0, 1, 1, 2, 2, so every second row is a copy of the one
        // above.
        const int row = std::min(static_cast<int>(int64_t{i} * height / h), height - 1);
        uint16_t* to = out.GetPixelAddress(0, i);
        // A row scaled from the source row of the row above is that row again.
        if (row == pickedRow) {
            // Relies on working from the top down: the row above in out is already complete.
            std::memcpy(to, out.GetPixelAddress(0, i - 1), static_cast<size_t>(w) * sizeof *to);
            continue;
        }
        columns.Pick(m_target.pixels + static_cast<ptrdiff_t>(row) * m_target.stride, to);
        pickedRow = row;
    }
}

std::unique_ptr<CDibDC> CDibDC::Scale(int w, int h, bool smooth) {
    if (!smooth) return ScaleNearest(w, h);
    if (w <= 0 || h <= 0 || !m_target.pixels) return nullptr;
    // ScaleBilinear does not flush, so it has to happen here; the nearest path flushes in
    // ScaleNearestInto.
    FlushDeferredText();
    auto out = std::make_unique<CDibDC>(w, h, m_deviceX, m_deviceY, false);
    ScaleBilinear(out.get(), false, false);
    return out;
}

void CDibDC::ScaleBilinear(CDibDC* out, bool alpha, bool spread) {
    uint8_t* alphaIn = alpha ? GetAlpha() : nullptr;
    // Must come before the target's plane is taken below, or there would be no plane to write to.
    if (alphaIn) out->EnsureAlpha();
    const bilinear::Plane from{m_target.pixels, m_target.stride, alphaIn, m_rowLength};
    const bilinear::Plane to{out->m_target.pixels, out->m_target.stride, alphaIn ? out->GetAlpha() : nullptr,
                             out->m_rowLength};
    const CZVRect size(0, 0, out->GetRequestedWidth(), out->GetHeight());
    // The request picks the step count, not the presence of a plane: a picture without one still
    // scales in 128 steps when alpha is asked for.
    if (alpha)
        bilinear::Scale<bilinear::kAlphaSteps>(from, m_target.width, m_target.height, to, size, spread);
    else
        bilinear::Scale<bilinear::kColourSteps>(from, m_target.width, m_target.height, to, size, spread);
}

// ---- alpha

void CDibDC::EnsureAlpha() {
    // A new plane starts at 0, wholly transparent, and covers the spare column too. An existing
    // plane is left as it is.
    if (m_alpha.empty() && m_rowLength > 0) m_alpha.assign(static_cast<size_t>(m_rowLength) * m_target.height, 0);
}

uint8_t* CDibDC::GetAlphaAt(int x, int y) {
    // Null also when no plane has been made yet, so callers must test the result.
    if (m_alpha.empty() || x < 0 || x >= m_rowLength || y < 0 || y >= m_target.height) return nullptr;
    return &m_alpha[static_cast<size_t>(y) * m_rowLength + x];
}

void CDibDC::FillAlpha(uint8_t value) {
    EnsureAlpha();
    std::fill(m_alpha.begin(), m_alpha.end(), value);
}

void CDibDC::SetAlphaForColor(uint16_t key565, uint8_t value) {
    // On a plane made here the pixels of other colours stay at 0; on an earlier one they keep
    // their alpha.
    EnsureAlpha();
    for (int y = 0; y < m_target.height; ++y)
        for (int x = 0; x < m_target.width; ++x)
            if (*GetPixelAddress(x, y) == key565) m_alpha[static_cast<size_t>(y) * m_rowLength + x] = value;
}

void CDibDC::GrowAlphaEdge(uint8_t value) {
    if (m_alpha.empty()) return;
    // Testing against a copy limits the growth to one pixel a call; otherwise pixels just set
    // would spread further in the same pass.
    std::vector<uint8_t> before = m_alpha;
    // The outermost rows and columns are not used as centres, so the 3 x 3 neighbourhood stays
    // inside the plane. They can still be set as neighbours.
    for (int y = 1; y + 1 < m_target.height; ++y)
        for (int x = 1; x + 1 < m_rowLength; ++x) {
            if (!before[static_cast<size_t>(y) * m_rowLength + x]) continue;
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx) {
                    size_t at = static_cast<size_t>(ny) * m_rowLength + nx;
                    if (!before[at]) m_alpha[at] = value;
                }
        }
}

void CDibDC::AlphaBlt(CDibDC* src, int x, int y, int sx, int sy, int w, int h) {
    if (!src) return;
    src->FlushDeferredText();
    const uint8_t* plane = src->GetAlpha();
    if (!plane) {
        // Handed on before the origin is added below, so BitBlt gets the caller's coordinates.
        BitBlt(x, y, src, sx, sy, w, h);
        return;
    }
    x += m_originX;
    y += m_originY;
    if (!ClipBlit(x, y, w, h, sx, sy, src)) return;
    platform::ClipBox clip = DrawClip(m_target);
    // The second cut, to the clip box, moves the source along: with x = 5 and a clip starting at
    // 8, x and sx both grow by 3 and w shrinks by 3.
    int cut = std::max(0, clip.left - x);
    x += cut, sx += cut, w -= cut;
    cut = std::max(0, clip.top - y);
    y += cut, sy += cut, h -= cut;
    w = std::min(w, clip.right - x);
    h = std::min(h, clip.bottom - y);
    if (w <= 0 || h <= 0) return;
    int srcRow = src->GetWidth();
    for (int i = 0; i < h; ++i) {
        const uint16_t* s = src->GetPixelAddress(sx, sy + i);
        const uint8_t* a = plane + static_cast<size_t>(sy + i) * srcRow + sx;
        pixelrow::Blend(GetPixelAddress(x, y + i), s, a, w);
    }
}

void CDibDC::DrawTransparentTo(CZVDC* dst, int x, int y, int w, int h, uint16_t key565) {
    if (dst) dst->TransparentBlt(x, y, this, 0, 0, w, h, key565);
}

// ---- regions

CSpanList* CDibDC::NewRegion() {
    // The surface owns the region, and the returned pointer is valid only until the region is
    // replaced.
    m_region = std::make_unique<CSpanList>(false);
    return m_region.get();
}

CSpanList* CDibDC::NewVerticalRegion() {
    m_region = std::make_unique<CSpanList>(true);
    return m_region.get();
}

void CDibDC::MakeRegionExcluding(uint16_t key1, uint16_t key2) {
    CSpanList* region = NewRegion();
    // With 0 the only key, as for the clock's hands over a clear face, a clear stretch goes by
    // a word at a time.
    const bool onlyZero = key1 == 0 && key2 == 0;
    for (int y = 0; y < m_target.height; ++y) {
        const uint16_t* row = m_target.pixels + static_cast<ptrdiff_t>(y) * m_target.stride;
        int x = 0;
        while (x < m_target.width) {
            // May only skip pixels equal to 0, hence the test that both keys are 0; the loop below
            // handles other keys.
            if (onlyZero) x = pixelrow::NextSetPixel(row, x, m_target.width);
            while (x < m_target.width && (row[x] == key1 || row[x] == key2)) ++x;
            int start = x;
            while (x < m_target.width && row[x] != key1 && row[x] != key2) ++x;
            // A row of 0 0 5 5 0 with key 0 adds 2 pixels from x = 2. Since it ends in the key,
            // Add is then called once more with length 0.
            region->Add(start, y, x - start);
        }
    }
}

// ---- effects used by the drawing context

void CDibDC::FillGlassGradient(COLORREF colour, float strength) {
    int h = m_target.height;
    if (h <= 0) return;
    // The rows shaded at the top and at the bottom: a quarter of the height, at most 5.
    int c = h / 4 > 4 ? 5 : h / 4;
    // The peak steps by whole tenths of the colour's darkness.
    const int darkness = (768 - ColorRed(colour) - ColorGreen(colour) - ColorBlue(colour)) / 10;
    // At strength 1 the peak runs from 25 for white, whose darkness is 3 / 10 = 0, to 101 for
    // black, so darker colours get the stronger highlight.
    int peak = static_cast<int>(static_cast<float>(darkness + 25) * strength);
    int centre = static_cast<int>(0.4 * h);
    int half = h / 2;
    for (int i = 0; i < h; ++i) {
        double factor = 1.0;
        // At a height of 20, c is 5 and the factor climbs from 0.80 in row 0 to 1.0 in row 4; the
        // bottom mirrors it.
        if (c > 0 && i < c) factor = 0.75 + (i + 1) / (4.0 * c);
        if (c > 0 && i > h - c - 1) factor = 0.75 + (h - i) / (4.0 * c);
        int highlight = 0;
        // At a height of 20 the highlight peaks in row 8 and loses a tenth of the peak with each
        // row away: row 0 gets 2 tenths, row 17 gets 1, and rows 18 and 19 none.
        if (half > 0 && centre - half < i && i <= centre) highlight = peak * (half + i - centre) / half;
        if (half > 0 && centre < i && i < centre + half) highlight = peak * (half + centre - i) / half;
        COLORREF scaled = ScaleColor(factor, colour);
        // The cap applies even where the highlight is 0, so a channel of 255 comes out as 245.
        auto lift = [highlight](int v) { return std::clamp(v + highlight, 0, 245); };
        uint16_t pixel = ToRgb565(MakeColor(lift(ColorRed(scaled)), lift(ColorGreen(scaled)), lift(ColorBlue(scaled))));
        FillSpan(pixel, 0, m_target.width - 1, i);
    }
}
