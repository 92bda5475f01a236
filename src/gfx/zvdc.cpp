#include "gfx/zvdc.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gfx/pixelrow.h"
#include "gfx/shadepoly.h"
#include "gfx/shellservices.h"
#include "platform/report.h"

namespace {

// The check that a drawing found no pixels to draw on: one number for every drawing that reports it.
constexpr int kNoPixelTarget = 401;

CZVRect Overlap(const CZVRect& a, const CZVRect& b) {
    CZVRect out;
    a.Intersect(&out, b);
    return out;
}

// Whether two pixel targets lie in one piece of memory: one buffer, or a view into another.
bool SharesMemory(const platform::Surface16& a, const platform::Surface16& b) {
    const auto start = [](const platform::Surface16& s) { return reinterpret_cast<uintptr_t>(s.pixels); };
    const auto end = [&start](const platform::Surface16& s) {
        return start(s) + static_cast<uintptr_t>(s.stride) * static_cast<uintptr_t>(s.height) * sizeof(uint16_t);
    };
    return start(a) < end(b) && start(b) < end(a);
}

// Gives each of `rows` pixels down a column, `stride` pixels apart, the pixel: a frame's side or
// an upright line, one store a row rather than a row fill's set-up for a single pixel.
void FillColumn(uint16_t* top, int rows, ptrdiff_t stride, uint16_t pixel) {
    for (int y = 0; y < rows; ++y, top += stride) *top = pixel;
}

// The frames of `width` pixels that a w x h box holds: they meet in its middle at the most.
int NestedFrameCount(int width, int w, int h) { return std::min({width, (w + 1) / 2, (h + 1) / 2}); }

// Fills the part of the wanted box (target pixels) within the clip box, or inverts it. The
// stride is held apart from the target: a row fill's stores could reach it as far as the
// compiler knows, and it would be read again for every row.
void FillClippedBox(platform::Surface16& target, const platform::ClipBox& clip, const platform::ClipBox& wanted,
                    uint16_t pixel, bool invert) {
    const platform::ClipBox box = platform::Intersect(clip, wanted);
    if (box.IsEmpty()) return;
    const int count = box.right - box.left, rows = box.bottom - box.top;
    const ptrdiff_t stride = target.stride;
    uint16_t* first = target.pixels + box.top * stride + box.left;
    if (invert) {
        for (int y = 0; y < rows; ++y, first += stride)
            for (int i = 0; i < count; ++i) first[i] = static_cast<uint16_t>(~first[i]);
        return;
    }
    if (count == stride) {
        // Whole rows: one fill.
        pixelrow::Fill(first, count * rows, pixel);
        return;
    }
    if (count == 1) {
        FillColumn(first, rows, stride, pixel);
        return;
    }
    for (int y = 0; y < rows; ++y, first += stride) pixelrow::Fill(first, count, pixel);
}

}  // namespace

// Copies a w x h block between pixel targets with both rectangles clipped
// together: the destination to its clip box, the source to its bounds.
void CopySurface(platform::Surface16& dst, int x, int y, const platform::ClipBox& clip, const platform::Surface16& src,
                 int sx, int sy, int w, int h, int key) {
    platform::ClipBox box = platform::Intersect(clip, {0, 0, dst.width, dst.height});
    auto trim = [](int& d, int& s, int& len, int dLow, int dHigh, int sHigh) {
        int cut = std::max({0, dLow - d, -s});
        d += cut;
        s += cut;
        len -= cut;
        len = std::min({len, dHigh - d, sHigh - s});
    };
    trim(x, sx, w, box.left, box.right, src.width);
    trim(y, sy, h, box.top, box.bottom, src.height);
    if (w <= 0 || h <= 0 || !dst.pixels || !src.pixels) return;

    const uint16_t* from = src.pixels + static_cast<ptrdiff_t>(sy) * src.stride + sx;
    uint16_t* to = dst.pixels + static_cast<ptrdiff_t>(y) * dst.stride + x;
    if (key < 0 && w == src.stride && w == dst.stride) {
        std::memmove(to, from, static_cast<size_t>(w) * h * 2);  // whole rows: one block
        return;
    }
    if (!SharesMemory(src, dst)) {
        // Between two buffers each row goes straight across, the pointers stepping on.
        const ptrdiff_t fromStride = src.stride, toStride = dst.stride;
        if (w <= pixelrow::kLongestShortCopy && key < 0) {
            for (int i = 0; i < h; ++i, from += fromStride, to += toStride) pixelrow::CopyShort(to, from, w);
        } else if (key < 0) {
            const size_t bytes = static_cast<size_t>(w) * sizeof(uint16_t);
            for (int i = 0; i < h; ++i, from += fromStride, to += toStride) std::memcpy(to, from, bytes);
        } else {
            const auto copyKeyed = pixelrow::Widest().copyKeyed;  // looked up once for all the rows
            for (int i = 0; i < h; ++i, from += fromStride, to += toStride)
                copyKeyed(to, from, w, static_cast<uint16_t>(key));
        }
        return;
    }
    // Within one buffer a source above the destination is copied bottom-up, a row through the
    // library's move (it may overlap itself) and a keyed row through a copy of itself.
    const bool upward = from < to;
    std::vector<uint16_t> row;
    if (key >= 0 && upward) row.resize(static_cast<size_t>(w));
    for (int i = 0; i < h; ++i) {
        int r = upward ? h - 1 - i : i;
        const uint16_t* s = from + static_cast<ptrdiff_t>(r) * src.stride;
        uint16_t* d = to + static_cast<ptrdiff_t>(r) * dst.stride;
        if (key < 0) {
            std::memmove(d, s, static_cast<size_t>(w) * 2);
            continue;
        }
        if (!row.empty()) s = static_cast<const uint16_t*>(std::memcpy(row.data(), s, static_cast<size_t>(w) * 2));
        pixelrow::CopyKeyed(d, s, w, static_cast<uint16_t>(key));
    }
}

CZVDC::CZVDC() = default;

CZVDC::CZVDC(CPaintWindow* window, WindowTarget target) : m_window(window) {
    if (!window) return;
    if (target == WindowTarget::kLent && window->HasParent()) m_enclosing = window->GetEnclosingDC();
    if (m_enclosing) {
        CZVDC& enclosing = m_enclosing->Context();
        if (platform::Surface16* borrowed = enclosing.PixelTarget()) {
            m_target = *borrowed;
            m_hasHDC = true;
        }
        enclosing.GetOrigin(&m_originX, &m_originY);
        m_pen = enclosing.m_pen;
        m_brush = enclosing.m_brush;
    } else {
        m_originX = window->ToRootX(0);
        m_originY = window->ToRootY(0);
    }
    CZVRect clip;
    if (window->GetClipRect(&clip)) {
        clip.x -= window->ToRootX(0);
        clip.y -= window->ToRootY(0);
        // Only a plain context is made for a window (a surface is made without one), so its own
        // operations are the ones meant here and in what this reaches; the analyser cannot see
        // that, and those calls are marked.
        PushClip(&clip);  // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
    }
}

CZVDC::~CZVDC() {
    // A surface flushes its queued text in its own destructor, so the flush here is a plain
    // context's, by its own operations; the analyser cannot see that, and the calls it reaches
    // are marked.
    FlushDeferredText();
    // Noted again: a present made while this context was open (a full paint
    // inside a command) has forgotten what it drew before.
    if (m_screenArea) Shell().NoteScreenDrawn(*m_screenArea, m_window);
    m_enclosing.reset();  // after the flush: the lender takes in all that was drawn
}

void CZVDC::GetOrigin(int* x, int* y) {
    if (x) *x = m_originX;
    if (y) *y = m_originY;
}

void CZVDC::GetDeviceOrigin(int* x, int* y) { GetOrigin(x, y); }  // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)

void CZVDC::SetOrigin(int x, int y) {
    m_originX = x;
    m_originY = y;
}

void CZVDC::SetOriginFromWindow(CPaintWindow* window) {
    if (window) SetOrigin(window->ToRootX(0), window->ToRootY(0));
}

void CZVDC::OffsetOrigin(int dx, int dy) {
    m_originX += dx;
    m_originY += dy;
}

platform::Surface16* CZVDC::GetHDC() {
    if (!m_hasHDC) {
        CZVDC* screen = Shell().GetScreen();
        if (!screen || screen == this) return nullptr;
        m_target = *screen->PixelTarget();
        m_hasHDC = true;
        m_screenArea = ScreenArea();
        Shell().NoteScreenDrawn(*m_screenArea, m_window);
    }
    return &m_target;
}

CZVRect CZVDC::ScreenArea() {
    const CZVRect screen(0, 0, m_target.width, m_target.height);
    if (!m_window) return screen;
    CZVRect area = m_window->GetRootArea();
    CZVRect clip;
    if (m_window->GetClipRect(&clip)) area.Intersect(&area, clip);
    area.Intersect(&area, screen);
    return area;
}

void CZVDC::NoteDrawnBeyond(const CZVRect& rootArea) {
    if (m_enclosing) {
        m_enclosing->Context().NoteDrawnBeyond(rootArea);
        return;
    }
    if (!m_screenArea) return;  // an off-screen surface, or nothing drawn yet
    const int left = std::min(m_screenArea->x, rootArea.x);
    const int top = std::min(m_screenArea->y, rootArea.y);
    const int right = std::max(m_screenArea->x + m_screenArea->w, rootArea.x + rootArea.w);
    const int bottom = std::max(m_screenArea->y + m_screenArea->h, rootArea.y + rootArea.h);
    CZVRect grown(left, top, right - left, bottom - top);
    grown.Intersect(&grown, CZVRect(0, 0, m_target.width, m_target.height));
    m_screenArea = grown;
    Shell().NoteScreenDrawn(grown, m_window);
}

void CZVDC::PresentNow(std::span<const CZVRect> areas) {
    if (!GetHDC() || !m_screenArea) return;
    std::vector<CZVRect> shown;
    for (CZVRect area : areas) {
        area.Offset(m_originX, m_originY);
        area.Intersect(&area, *m_screenArea);
        if (area.w > 0 && area.h > 0) shown.push_back(area);
    }
    if (!shown.empty()) Shell().PresentNow(shown);
}

void CZVDC::SetInvert(bool on) {
    GetHDC();
    m_invert = on;
}

void CZVDC::SetColor(COLORREF colour) {
    if (m_colourSelected && colour == m_colour) return;
    m_colour = colour;
    m_colourSelected = true;
    if (CGdiCache* cache = CGdiCache::Get())
        cache->GetPenAndBrush(colour, &m_pen, &m_brush);
    else
        CGdiCache::MakePenAndBrush(colour, &m_pen, &m_brush);
}

// A context of a window takes its surface here if it has none yet, so that what it draws next is
// drawn at once.
void CZVDC::SetFont(int size, int /*reserved*/, int smooth) {
    ChooseFont(size, smooth);
    if (!GetHDC()) ReportAssert("zvdc", 294, AssertReach::kGateway);
}

// ---- clipping

platform::ClipBox CZVDC::DrawClip(const platform::Surface16& target) const {
    platform::ClipBox bounds{0, 0, target.width, target.height};
    return m_selected ? platform::Intersect(bounds, *m_selected) : bounds;
}

CZVRect CZVDC::FixedClipOnSurface() {
    CZVRect fixed = *m_fixedClip;
    if (m_pixelSurface) {
        // The fixed clip is in root coordinates: move it onto the surface.
        int deviceX = 0, deviceY = 0;
        GetDeviceOrigin(&deviceX, &deviceY);  // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
        fixed.x -= deviceX - m_originX;
        fixed.y -= deviceY - m_originY;
    }
    return fixed;
}

void CZVDC::SelectClip(const CZVRect* rect) {
    GetHDC();  // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
    std::optional<CZVRect> area;
    if (rect) area = *rect;
    if (m_fixedClip) {
        const CZVRect fixed = FixedClipOnSurface();
        area = area ? Overlap(*area, fixed) : fixed;
    }
    if (!area) {
        m_selected.reset();
        return;
    }
    if (area->w <= 0 || area->h <= 0)
        m_selected = platform::ClipBox{};
    else
        m_selected = platform::ClipBox{area->x, area->y, area->x + area->w, area->y + area->h};
}

void CZVDC::PushClip(const CZVRect* rect) {
    std::optional<CZVRect> entry;
    if (rect) entry = CZVRect(rect->x + m_originX, rect->y + m_originY, rect->w, rect->h);
    m_clips.push_back(entry);
    SelectClip(entry ? &*entry : nullptr);  // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
}

void CZVDC::PopClip() {
    if (m_clips.empty()) {
        ReportAssert("zvdc", 358, AssertReach::kGateway);
    } else {
        m_clips.pop_back();
    }
    if (!m_clips.empty() && m_clips.back())
        SelectClip(&*m_clips.back());
    else
        SelectClip(nullptr);
}

void CZVDC::PushClipXYWH(int x, int y, int w, int h) {
    CZVRect rect(x, y, w, h);
    PushClip(&rect);
}

void CZVDC::PushClipBounds(int x1, int y1, int x2, int y2) { PushClipXYWH(x1, y1, x2 - x1 + 1, y2 - y1 + 1); }

void CZVDC::SetClipRect(const CZVRect* rect) {
    if (rect)
        m_fixedClip = *rect;
    else
        m_fixedClip.reset();
}

std::optional<CZVRect> CZVDC::GetClipRect() {
    if (m_clips.empty() || !m_clips.back()) return std::nullopt;
    CZVRect clip = *m_clips.back();
    if (m_fixedClip) clip = Overlap(clip, FixedClipOnSurface());
    clip.x -= m_originX;
    clip.y -= m_originY;
    return clip;
}

CZVRect CZVDC::ClipRectToDC(CZVRect rect) {
    std::optional<CZVRect> clip = GetClipRect();
    return clip ? Overlap(rect, *clip) : rect;
}

// ---- fills and lines

void CZVDC::FillBox(int left, int top, int right, int bottom, uint16_t pixel) {
    platform::Surface16* target = PixelTarget();
    if (!target) {
        ReportAssert("zvdc", kNoPixelTarget, AssertReach::kGateway);
        return;
    }
    FillClippedBox(*target, DrawClip(*target), {left, top, right, bottom}, pixel, m_invert);
}

void CZVDC::FillRect(COLORREF colour, int x, int y, int w, int h, bool themed) {
    if (m_themedFills && themed && Shell().FillSkinned(this, colour, x, y, w, h)) return;
    if (w <= 0 || h <= 0) return;
    x += m_originX;
    y += m_originY;
    FillBox(x, y, x + w, y + h, ToRgb565(colour));
}

void CZVDC::FillRectRect(COLORREF colour, CZVRect rect, bool themed) {
    FillRect(colour, rect.x, rect.y, rect.w, rect.h, themed);
}

void CZVDC::FillRects(COLORREF colour, std::span<const CZVRect> rects) {
    for (const CZVRect& rect : rects) FillRect(colour, rect.x, rect.y, rect.w, rect.h, false);
}

void CZVDC::Line(COLORREF colour, int x1, int y1, int x2, int y2) {
    SetColor(colour);
    x1 += m_originX;
    y1 += m_originY;
    x2 += m_originX;
    y2 += m_originY;
    if (y1 == y2 || x1 == x2) {
        FillBox(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1, m_pen.pixel);
        return;
    }
    // Bresenham, both end points included.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        FillBox(x1, y1, x1 + 1, y1 + 1, m_pen.pixel);
        if (x1 == x2 && y1 == y2) break;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void CZVDC::FrameRect(COLORREF colour, int x, int y, int w, int h) {
    int right = x + w - 1;
    int bottom = y + h - 1;
    Line(colour, x, y, right, y);
    Line(colour, right, y, right, bottom);
    Line(colour, right, bottom, x, bottom);
    Line(colour, x, bottom, x, y);
}

void CZVDC::FillSpanPixels(platform::Surface16& target, uint16_t pixel, int x1, int x2, int y, bool clipToDC) {
    platform::ClipBox box = clipToDC ? DrawClip(target) : platform::ClipBox{0, 0, target.width, target.height};
    if (y < box.top || y >= box.bottom) return;
    int left = std::max(x1, box.left);
    int right = std::min(x2 + 1, box.right);
    if (right > left)
        pixelrow::Fill(target.pixels + static_cast<ptrdiff_t>(y) * target.stride + left, right - left, pixel);
}

void CZVDC::FillRoundPixels(uint16_t pixel, int x, int y, int w, int h, int radius, int flags) {
    platform::Surface16* target = PixelTarget();
    if (!target) {
        ReportAssert("zvdc", 487, AssertReach::kGateway);
        return;
    }
    int g = std::min({radius, w / 2, h / 2});
    CPointList outline;
    BuildCircleOutline(&outline, g + (flags & 1), true);
    if (flags & 1) ShrinkOutline(&outline);
    x += m_originX;
    y += m_originY;
    int topCentre = y + g;
    int bottomCentre = y + h - g - 1;
    for (int i = 0; i < outline.GetCount(); ++i) {
        int px = outline.GetX(i);
        int py = outline.GetY(i);
        int left = x + g - px;
        int right = x + w - g - 1 + px;
        FillSpanPixels(*target, pixel, left, right, bottomCentre + py, true);
        FillSpanPixels(*target, pixel, left, right, topCentre - py, true);
    }
    FillBox(x, y + g, x + w, y + h - g, pixel);
}

void CZVDC::RoundRect(COLORREF colour, int x, int y, int w, int h, int radius) {
    if (radius <= 2) {
        FillRect(colour, x, y, w, h, false);
        return;
    }
    // The window form covers x..x+w and y..y+h, its corners of diameter 2 x radius + 2.
    FillRoundPixels(ToRgb565(colour), x, y, w + 1, h + 1, radius + 1, 0);
}

// Frame i stands i pixels inside the box. Its top and left sides take the first colour, its bottom
// and right sides the second, which also takes the two corners where they meet. Frames do not
// overlap one another, so all the first colour's sides are drawn before all the second's, each
// colour chosen once and the clip met once.
void CZVDC::DrawNestedFrames(int x, int y, int w, int h, int width, COLORREF topLeft, COLORREF bottomRight) {
    const int frames = NestedFrameCount(width, w, h);
    if (frames <= 0) return;
    SetColor(topLeft);
    const uint16_t light = m_pen.pixel;
    SetColor(bottomRight);  // stays the context's colour afterwards
    const uint16_t dark = m_pen.pixel;
    platform::Surface16* target = PixelTarget();
    if (!target) {
        ReportAssert("zvdc", kNoPixelTarget, AssertReach::kGateway);
        return;
    }
    const platform::ClipBox clip = DrawClip(*target);
    const int left = x + m_originX, top = y + m_originY, right = left + w, bottom = top + h;  // exclusive
    for (int i = 0; i < frames; ++i) {
        FillClippedBox(*target, clip, {left + i, top + i, right - i, top + i + 1}, light, m_invert);
        FillClippedBox(*target, clip, {left + i, top + i, left + i + 1, bottom - i}, light, m_invert);
    }
    for (int i = 0; i < frames; ++i) {
        FillClippedBox(*target, clip, {left + i, bottom - i - 1, right - i, bottom - i}, dark, m_invert);
        FillClippedBox(*target, clip, {right - i - 1, top + i, right - i, bottom - i}, dark, m_invert);
    }
}

void CZVDC::DrawBevel(CZVRect rect, int width, COLORREF colour, bool raised) {
    COLORREF light = ScaleColor(1.207, colour);
    COLORREF dark = ScaleColor(0.5, colour);
    DrawNestedFrames(rect.x, rect.y, rect.w, rect.h, width, raised ? light : dark, raised ? dark : light);
}

void CZVDC::FillBevelBox(COLORREF fill, COLORREF edge, bool raised, int x1, int y1, int x2, int y2, int width,
                         float strength) {
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    if (width == 0) {
        FillRect(fill, x1, y1, w, h, false);
        return;
    }
    width = std::max(width, 1);
    // The frames cover the box's rim, so only what lies inside them is filled; an inverting fill
    // takes the whole box, as the frames invert the rim once more.
    const int rim = m_invert ? 0 : NestedFrameCount(width, w, h);
    FillRect(fill, x1 + rim, y1 + rim, w - 2 * rim, h - 2 * rim, false);
    COLORREF light = ScaleColor(1 + 0.207 * strength, edge);
    COLORREF dark = ScaleColor(1 - 0.5 * strength, edge);
    DrawNestedFrames(x1, y1, w, h, width, raised ? light : dark, raised ? dark : light);
}

void CZVDC::FillBevelBoxStd(COLORREF fill, COLORREF edge, bool raised, int x1, int y1, int x2, int y2, int width) {
    FillBevelBox(fill, edge, raised, x1, y1, x2, y2, width, 1.0f);
}

void CZVDC::BevelBox(COLORREF colour, bool raised, int x1, int y1, int x2, int y2, int width) {
    FillBevelBoxStd(colour, colour, raised, x1, y1, x2, y2, width);
}

// ---- blits

void CZVDC::CopyPixels(int x, int y, CZVDC* src, int sx, int sy, int w, int h, int key) {
    if (!src) return;
    src->FlushDeferredText();
    platform::Surface16* to = PixelTarget();
    platform::Surface16* from = src->PixelTarget();
    if (!to || !from) {
        ReportAssert("zvdc", 560, AssertReach::kGateway);
        return;
    }
    CopySurface(*to, x + m_originX, y + m_originY, DrawClip(*to), *from, sx, sy, w, h, key);
}

void CZVDC::BitBlt(int x, int y, CZVDC* src, int sx, int sy, int w, int h) { CopyPixels(x, y, src, sx, sy, w, h, -1); }

void CZVDC::TransparentBlt(int x, int y, CZVDC* src, int sx, int sy, int w, int h, uint16_t key565) {
    CopyPixels(x, y, src, sx, sy, w, h, key565);
}

CZVRect CZVDC::PixelBounds() {
    const platform::Surface16* pixels = PixelTarget();
    return pixels ? CZVRect(0, 0, pixels->width, pixels->height) : CZVRect();
}

void CZVDC::BitBltAll(CZVDC* src, int x, int y) {
    if (!src) return;
    const CZVRect all = src->PixelBounds();
    BitBlt(x, y, src, 0, 0, all.w, all.h);
}

void CZVDC::BltFromDC(int x, int y, CZVDC* src, int sx, int sy, int w, int h) {
    if (src) CopyPixels(x, y, src, sx + src->m_originX, sy + src->m_originY, w, h, -1);
}

void CZVDC::CaptureRectTo(CZVDC* dst, int x, int y, int dx, int dy, int w, int h) {
    if (!dst) return;
    FlushDeferredText();
    platform::Surface16* from = PixelTarget();
    platform::Surface16* to = dst->PixelTarget();
    if (!from || !to) {
        ReportAssert("zvdc", 593, AssertReach::kGateway);
        return;
    }
    CopySurface(*to, dx, dy, {0, 0, to->width, to->height}, *from, x + m_originX, y + m_originY, w, h, -1);
}

void CZVDC::CaptureTo(CZVDC* dst, int x, int y) {
    if (!dst) return;
    const CZVRect all = dst->PixelBounds();
    CaptureRectTo(dst, x, y, 0, 0, all.w, all.h);
}

void CZVDC::ScrollArea(int x, int y, int w, int h, int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    platform::Surface16* target = PixelTarget();
    if (!target) return;
    x += m_originX;
    y += m_originY;
    // Only the area itself changes: the copy is clipped to it.
    platform::ClipBox area = platform::Intersect(DrawClip(*target), {x, y, x + w, y + h});
    CopySurface(*target, x + dx, y + dy, area, *target, x, y, w, h, -1);
}
