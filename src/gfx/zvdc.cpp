#include "gfx/zvdc.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gfx/cuttext.h"
#include "gfx/pixelrow.h"
#include "gfx/shadepoly.h"
#include "gfx/shellservices.h"
#include "platform/cp1252.h"
#include "platform/report.h"

namespace {

std::u16string WideOf(const char* text, int count) {
    std::u16string wide(static_cast<size_t>(count), u'\0');
    for (int i = 0; i < count; ++i) wide[i] = platform::Cp1252CharToUtf16(static_cast<uint8_t>(text[i]));
    return wide;
}

CZVRect Overlap(const CZVRect& a, const CZVRect& b) {
    CZVRect out;
    a.Intersect(&out, b);
    return out;
}

platform::ClipBox Intersect(const platform::ClipBox& a, const platform::ClipBox& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Pixel widths of each prefix of the text: widths[i] is the width of the first i characters.
std::vector<int> PrefixWidths(const platform::Font& font, std::u16string_view text) {
    std::vector<int> widths(text.size() + 1, 0);
    for (size_t i = 0; i < text.size(); ++i) widths[i + 1] = widths[i] + font.CharAdvance(text[i]);
    return widths;
}

// The longest prefix no wider than the limit.
int FittingPrefix(const std::vector<int>& widths, int limit) {
    auto it = std::upper_bound(widths.begin(), widths.end(), limit);
    return static_cast<int>(it - widths.begin()) - 1;
}

bool Inside(const platform::ClipBox& inner, const platform::ClipBox& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

CZVRect RectOf(const platform::ClipBox& box) { return {box.left, box.top, box.right - box.left, box.bottom - box.top}; }

// The part of a line, drawn with the top left of its cell at (x, y), that must show for the line to
// read whole: the pixels it inks down to the baseline (below it hang only descenders). The blank
// rows above the letters and the space beside them may be clipped without loss.
platform::ClipBox ReadingBox(std::u16string_view line, const platform::Font& font, int x, int y) {
    const platform::ClipBox ink = font.InkBox(line);
    if (ink.IsEmpty() || ink.top >= font.Ascent()) return {};
    return {x + ink.left, y + ink.top, x + ink.right, y + std::min(ink.bottom, font.Ascent())};
}

// Whether a line whose reading box is `reading` shows cut: the target's clip lets some of it be
// drawn, yet not all of it inside `shown` (the clip, or the clip within the line's box). A line
// wholly outside the target's clip is not drawn by this paint at all, so it is not cut by it.
bool ShowsCut(const platform::ClipBox& reading, const platform::ClipBox& targetClip, const platform::ClipBox& shown) {
    const platform::ClipBox drawn = Intersect(reading, targetClip);
    return drawn.left < drawn.right && drawn.top < drawn.bottom && !Inside(reading, shown);
}

// Tells of a one-line text drawn with its top left at (x, y) that does not show whole inside the clip.
void CheckDrawnLine(std::u16string_view text, const platform::Font& font, int x, int y, const platform::ClipBox& clip) {
    if (!CutTextListened() || text.empty()) return;
    const platform::ClipBox box = ReadingBox(text, font, x, y);
    if (ShowsCut(box, clip, clip)) ReportCutText(CCutText::Kind::kCut, text, RectOf(box));
}

// Calls `use` with each line of the text, without its line break (nor a carriage return before it).
template <typename Use>
void ForEachLine(std::u16string_view text, Use use) {
    size_t start = 0;
    while (true) {
        size_t end = text.find(u'\n', start);
        std::u16string_view line = text.substr(start, end == std::u16string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        use(line);
        if (end == std::u16string_view::npos) break;
        start = end + 1;
    }
}

int LineCount(std::u16string_view text) { return 1 + static_cast<int>(std::ranges::count(text, u'\n')); }

// Whether two pixel targets lie in one piece of memory: one buffer, or a view into another.
bool SharesMemory(const platform::Surface16& a, const platform::Surface16& b) {
    const auto start = [](const platform::Surface16& s) { return reinterpret_cast<uintptr_t>(s.pixels); };
    const auto end = [&start](const platform::Surface16& s) {
        return start(s) + static_cast<uintptr_t>(s.stride) * static_cast<uintptr_t>(s.height) * sizeof(uint16_t);
    };
    return start(a) < end(b) && start(b) < end(a);
}

}  // namespace

unsigned ToDrawTextFlags(int format) {
    unsigned flags = DT_LEFT;
    if ((format & 7) == kTextCentre) flags = DT_CENTER;
    if ((format & 7) == kTextRight) flags = DT_RIGHT;
    if (((format >> 3) & 7) == 1) flags |= DT_BOTTOM;
    return flags;
}

// Copies a w x h block between pixel targets with both rectangles clipped
// together: the destination to its clip box, the source to its bounds.
void CopySurface(platform::Surface16& dst, int x, int y, const platform::ClipBox& clip, const platform::Surface16& src,
                 int sx, int sy, int w, int h, int key) {
    platform::ClipBox box = Intersect(clip, {0, 0, dst.width, dst.height});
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
    // Within one buffer a source above the destination is copied bottom-up, and a keyed row
    // through a copy of itself; between two buffers neither is needed.
    const bool upward = SharesMemory(src, dst) && from < to;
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

CZVDC::CZVDC(CPaintWindow* window) : m_window(window) {
    if (!window) return;
    if (window->HasParent()) m_enclosing = window->GetEnclosingDC();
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

// The only way a font is chosen: it records the size and kind asked for and lets go of the font
// held unless it is that one; the font is made when text is first measured or drawn (EnsureFont).
// So a draw never gets a font that an earlier choice left, whether or not the context had its
// surface when the choice was made. A font the server flushed since (another face chosen, as the
// font list does row by row) is taken again too.
void CZVDC::ChooseFont(int size, int kind) {
    if (size == m_fontSize && kind == m_smooth) return;
    m_fontSize = size;
    m_smooth = kind;
    m_lineOffset = static_cast<int>(size * 1.15);
    m_font.reset();
}

// A context of a window takes its surface here if it has none yet, so that what it draws next is
// drawn at once.
void CZVDC::SetFont(int size, int /*reserved*/, int smooth) {
    ChooseFont(size, smooth);
    if (!GetHDC()) ReportAssert("zvdc", 294, 1);
}

const platform::Font* CZVDC::EnsureFont() {
    CFontServer* server = CFontServer::Get();
    if (m_font && (!server || server->GetFlushCount() == m_fontFlushCount)) return m_font.get();
    if (!server) return nullptr;
    if (server->GetFlushCount() != m_fontFlushCount) m_taken.clear();
    m_fontFlushCount = server->GetFlushCount();
    const int size = m_fontSize ? m_fontSize : 10;
    const auto taken = std::ranges::find_if(
        m_taken, [&](const TakenFont& font) { return font.size == size && font.kind == m_smooth; });
    if (taken != m_taken.end()) {
        m_font = taken->font;
        return m_font.get();
    }
    if (m_smooth == kFontSmooth)
        m_font = server->GetSmoothFont(size);
    else if (m_smooth == kFontUpright)
        m_font = server->GetUprightFont(size);
    else
        m_font = server->GetFont(size);
    if (m_taken.size() == kTakenFonts) m_taken.erase(m_taken.begin());
    m_taken.push_back({size, m_smooth, m_font});
    return m_font.get();
}

// ---- clipping

platform::ClipBox CZVDC::DrawClip(const platform::Surface16& target) const {
    platform::ClipBox bounds{0, 0, target.width, target.height};
    return m_selected ? Intersect(bounds, *m_selected) : bounds;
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
        ReportAssert("zvdc", 358, 1);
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
        ReportAssert("zvdc", 401, 1);
        return;
    }
    platform::ClipBox box = Intersect(DrawClip(*target), {left, top, right, bottom});
    if (box.IsEmpty()) return;
    int count = box.right - box.left;
    if (!m_invert && count == target->stride) {
        // Whole rows: one fill.
        pixelrow::Fill(target->pixels + static_cast<ptrdiff_t>(box.top) * count, count * (box.bottom - box.top), pixel);
        return;
    }
    for (int y = box.top; y < box.bottom; ++y) {
        uint16_t* row = target->pixels + static_cast<ptrdiff_t>(y) * target->stride + box.left;
        if (m_invert)
            for (int i = 0; i < count; ++i) row[i] = static_cast<uint16_t>(~row[i]);
        else
            pixelrow::Fill(row, count, pixel);
    }
}

void CZVDC::FillRect(COLORREF colour, int x, int y, int w, int h, int themed) {
    if (m_themedFills && themed && Shell().FillSkinned(this, colour, x, y, w, h)) return;
    if (w <= 0 || h <= 0) return;
    x += m_originX;
    y += m_originY;
    FillBox(x, y, x + w, y + h, ToRgb565(colour));
}

void CZVDC::FillRectRect(COLORREF colour, CZVRect rect, int themed) {
    FillRect(colour, rect.x, rect.y, rect.w, rect.h, themed);
}

void CZVDC::FillRects(COLORREF colour, std::span<const CZVRect> rects) {
    for (const CZVRect& rect : rects) FillRect(colour, rect.x, rect.y, rect.w, rect.h, 0);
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
        ReportAssert("zvdc", 487, 1);
        return;
    }
    int g = std::min({radius, w / 2, h / 2});
    CPointList outline;
    BuildCircleOutline(&outline, g + (flags & 1), 1);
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
        FillRect(colour, x, y, w, h, 0);
        return;
    }
    // The window form covers x..x+w and y..y+h, its corners of diameter 2 x radius + 2.
    FillRoundPixels(ToRgb565(colour), x, y, w + 1, h + 1, radius + 1, 0);
}

void CZVDC::DrawNestedFrames(int x, int y, int w, int h, int width, COLORREF topLeft, COLORREF bottomRight) {
    for (int i = 0; i < width && 2 * i < w && 2 * i < h; ++i) {
        int left = x + i, top = y + i, right = x + w - 1 - i, bottom = y + h - 1 - i;
        Line(topLeft, left, top, right, top);
        Line(topLeft, left, top, left, bottom);
        Line(bottomRight, left, bottom, right, bottom);
        Line(bottomRight, right, top, right, bottom);
    }
}

void CZVDC::DrawBevel(CZVRect rect, int width, COLORREF colour, bool raised) {
    COLORREF light = ScaleColor(1.207, colour);
    COLORREF dark = ScaleColor(0.5, colour);
    DrawNestedFrames(rect.x, rect.y, rect.w, rect.h, width, raised ? light : dark, raised ? dark : light);
}

void CZVDC::FillBevelBox(COLORREF fill, COLORREF edge, bool raised, int x1, int y1, int x2, int y2, int width,
                         float strength) {
    FillRect(fill, x1, y1, x2 - x1 + 1, y2 - y1 + 1, 0);
    if (width == 0) return;
    width = std::max(width, 1);
    COLORREF light = ScaleColor(1 + 0.207 * strength, edge);
    COLORREF dark = ScaleColor(1 - 0.5 * strength, edge);
    DrawNestedFrames(x1, y1, x2 - x1 + 1, y2 - y1 + 1, width, raised ? light : dark, raised ? dark : light);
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
        ReportAssert("zvdc", 560, 1);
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
        ReportAssert("zvdc", 593, 1);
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
    platform::ClipBox area = Intersect(DrawClip(*target), {x, y, x + w, y + h});
    CopySurface(*target, x + dx, y + dy, area, *target, x, y, w, h, -1);
}

// ---- text

const std::u16string& CZVDC::WideText(const CZVString& text) {
    text.WideInto(m_wide);
    return m_wide;
}

void CZVDC::TextOut(const char* text, int count, int x, int y) {
    if (!text) return;
    if (count < 0) count = static_cast<int>(std::strlen(text));
    platform::Surface16* target = GetHDC();
    const platform::Font* font = EnsureFont();
    if (!target || !font) return;
    const std::u16string wide = WideOf(text, count);
    const int left = x + m_originX, top = y + m_originY - m_lineOffset;
    CheckDrawnLine(wide, *font, left, top, DrawClip(*target));
    font->Draw(wide, left, top, OpaquePixel(m_colour), *target, DrawClip(*target));
}

void CZVDC::TextOutString(const CZVString& text, int x, int y) {
    const std::u16string& wide = WideText(text);
    platform::Surface16* target = GetHDC();
    const platform::Font* font = EnsureFont();
    if (!target || !font) return;
    const int left = x + m_originX, top = y + m_originY - m_lineOffset;
    CheckDrawnLine(wide, *font, left, top, DrawClip(*target));
    font->Draw(wide, left, top, OpaquePixel(m_colour), *target, DrawClip(*target));
}

CTextSize CZVDC::MeasureLines(std::u16string_view text) {
    const platform::Font* font = EnsureFont();
    if (!font) return {};
    CTextSize size;
    ForEachLine(text, [&](std::u16string_view line) {
        size.cx = std::max(size.cx, font->Advance(line));
        size.cy += font->Height();
    });
    return size;
}

void CZVDC::RenderLines(std::u16string_view text, platform::ClipBox box, unsigned flags) {
    platform::Surface16* target = GetHDC();  // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
    const platform::Font* font = EnsureFont();
    if (!target || !font) return;
    const platform::ClipBox targetClip = DrawClip(*target);
    platform::ClipBox clip = Intersect(targetClip, box);
    int lineHeight = font->Height();
    const bool single = (flags & DT_SINGLELINE) != 0;
    // A single line drawn from a text with line breaks leaves them out.
    std::u16string joined;
    std::u16string_view drawn = text;
    if (single && text.find_first_of(u"\r\n") != std::u16string_view::npos) {
        joined = text;
        std::erase_if(joined, [](char16_t c) { return c == u'\r' || c == u'\n'; });
        drawn = joined;
    }
    int y = box.top;
    int blockHeight = lineHeight * (single ? 1 : LineCount(text));
    if (single && (flags & DT_VCENTER))
        y = box.top + (box.bottom - box.top - lineHeight) / 2;
    else if (flags & DT_BOTTOM)
        y = box.bottom - blockHeight;  // the last line sits on the bottom edge
    uint16_t pixel = OpaquePixel(m_colour);
    const bool listened = CutTextListened();
    bool whole = true;
    const auto drawLine = [&](std::u16string_view line) {
        const std::shared_ptr<const platform::Font::Line> laid = font->Lay(line);
        const int width = laid->Advance();
        int x = box.left;
        if (flags & DT_CENTER)
            x = box.left + (box.right - box.left - width) / 2;
        else if (flags & DT_RIGHT)
            x = box.right - width;
        whole = whole && (!listened || line.empty() || !ShowsCut(ReadingBox(line, *font, x, y), targetClip, clip));
        if (y < clip.bottom && y + lineHeight > clip.top) font->Draw(*laid, x, y, pixel, *target, clip);
        y += lineHeight;
    };
    if (single)
        drawLine(drawn);
    else
        ForEachLine(text, drawLine);
    if (!whole) ReportCutText(CCutText::Kind::kCut, text, RectOf(box));
}

void CZVDC::DrawTextNow(std::u16string_view text, CZVRect rect, int format) {
    platform::ClipBox box{rect.x + m_originX, rect.y + m_originY, rect.x + m_originX + rect.w,
                          rect.y + m_originY + rect.h};
    unsigned flags = ToDrawTextFlags(format) | DT_NOPREFIX;
    if (((format >> 3) & 7) == 2) {
        if (text.find(u'\n') == std::u16string_view::npos) {
            RenderLines(text, box, flags | DT_SINGLELINE | DT_VCENTER);
            return;
        }
        int half = MeasureLines(text).cy / 2;
        if (m_smooth == kFontSmooth && m_font && m_font->Smooth()) half += m_fontSize / 20;
        int mid = (box.top + box.bottom) / 2;
        box.top = mid - half;
        box.bottom = mid + half;
    }
    RenderLines(text, box, flags);
}

void CZVDC::DrawText(const CZVString& text, CZVRect rect, int format) {
    if (!m_hasHDC) {
        m_deferred.push_back({rect, text, format, m_fontSize, m_smooth, m_colour, m_originX, m_originY});
        return;
    }
    DrawTextNow(WideText(text), rect, format);
}

void CZVDC::FlushDeferredText() {
    if (m_deferred.empty()) return;
    std::vector<DeferredText> queue;
    queue.swap(m_deferred);
    int savedX = m_originX, savedY = m_originY;
    // Nowhere to draw: the text goes with the context.
    if (!GetHDC()) return;  // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
    for (DeferredText& record : queue) {
        m_originX = record.originX;
        m_originY = record.originY;
        SetColor(record.colour);  // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
        ChooseFont(record.fontSize, record.fontKind);
        DrawText(record.text, record.rect, record.format);  // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
    }
    m_originX = savedX;
    m_originY = savedY;
}

CTextSize CZVDC::GetTextSize(const CZVString& text) {
    if (text.IsEmpty()) return {};
    GetHDC();
    CTextSize size = MeasureLines(WideText(text));
    return {size.cx + 1, size.cy + 1};
}

CTextSize CZVDC::GetTextExtent(const char* text, int count) {
    if (!text || count < 0) return {};
    GetHDC();
    const platform::Font* font = EnsureFont();
    if (!font) return {};
    return {font->Advance(WideOf(text, count)), font->Height()};
}

CZVString CZVDC::EllipsizeText(const CZVString& text, int maxWidth) {
    GetHDC();
    const platform::Font* font = EnsureFont();
    if (!font || text.IsEmpty()) return CZVString();
    const std::u16string& wide = WideText(text);
    if (font->Advance(wide) <= maxWidth) return text;
    std::vector<int> widths = PrefixWidths(*font, wide);
    int keep = std::max(0, FittingPrefix(widths, maxWidth - font->Advance(u"...")));
    ReportShortened(wide, maxWidth);
    CZVString result = text.Left(keep);
    result += "...";
    return result;
}

void CZVDC::EllipsizeBuffer(char* text, int* length, int maxWidth) {
    if (!text || !length || *length <= 3) return;
    GetHDC();
    const platform::Font* font = EnsureFont();
    if (!font) return;
    const std::u16string wide = WideOf(text, *length);
    std::vector<int> widths = PrefixWidths(*font, wide);
    if (widths.back() <= maxWidth) return;
    int keep = std::max(0, FittingPrefix(widths, maxWidth - font->Advance(u"...")));
    ReportShortened(wide, maxWidth);
    std::memcpy(text + keep, "...", 4);
    *length = keep + 3;
}

void CZVDC::ReportShortened(std::u16string_view text, int maxWidth) {
    if (!CutTextListened()) return;
    const platform::Font* font = EnsureFont();
    ReportCutText(CCutText::Kind::kShortened, text, {m_originX, m_originY, maxWidth, font ? font->Height() : 0});
}

int CZVDC::FitChars(const CZVString& text, int width, int lookback) {
    if (text.IsEmpty()) {
        ReportAssert("zvdc", 786, 1);
        return 0;
    }
    GetHDC();
    const std::u16string& wide = WideText(text);
    int length = static_cast<int>(wide.size());
    const platform::Font* font = EnsureFont();
    if (!font) return length;
    std::vector<int> widths = PrefixWidths(*font, wide);
    if (widths.back() <= width) return length;
    // At least one character per line, however narrow, so that no text is lost.
    int n = std::max(1, FittingPrefix(widths, width));
    for (int i = n, looked = 0; i > 0 && looked < lookback; --i, ++looked)
        if (wide[i] == u' ') return i + 1;
    return n;
}

CZVString CZVDC::WrapText(CZVString& text, int width, int lookback, int* lines) {
    CZVString result(CZVString::kAnsi);
    CZVString rest = text;
    int max = lines ? *lines : 0;
    int count = 1;
    while (!rest.IsEmpty()) {
        int c = FitChars(rest, width, lookback);
        if (c <= 0) break;
        if (!result.IsEmpty()) result += "\n";
        CZVString line = rest.Left(c);
        if (line.GetKind() == CZVString::kAnsi)
            result += line.GetAnsi();
        else
            result += line.GetWide();
        rest = rest.Right(rest.GetLength() - c);
        if (!rest.IsEmpty()) ++count;
        if (max > 0 && count > max) {
            count = max;
            break;
        }
    }
    if (lines) *lines = count;
    return result;
}

CZVString CZVDC::WrapTextCopy(CZVString text, int width, int lookback, int* lines) {
    return WrapText(text, width, lookback, lines);
}
