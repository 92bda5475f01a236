// The text of the drawing context: single lines and wrapped blocks in the
// selected font, measured, shortened with an ellipsis or wrapped to a width,
// with a report of any text that a clip or a width cut short.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/cuttext.h"
#include "gfx/zvdc.h"
#include "platform/cp1252.h"
#include "platform/report.h"

namespace {

std::u16string WideOf(const char* text, int count) {
    std::u16string wide(static_cast<size_t>(count), u'\0');
    for (int i = 0; i < count; ++i) wide[i] = platform::Cp1252CharToUtf16(static_cast<uint8_t>(text[i]));
    return wide;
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
    const platform::ClipBox drawn = platform::Intersect(reading, targetClip);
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

}  // namespace

unsigned ToDrawTextFlags(int format) {
    unsigned flags = DT_LEFT;
    if ((format & 7) == kTextCentre) flags = DT_CENTER;
    if ((format & 7) == kTextRight) flags = DT_RIGHT;
    if (((format >> 3) & 7) == 1) flags |= DT_BOTTOM;
    return flags;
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

void CZVDC::DrawDeferredText() {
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
        ReportAssert("zvdc", 786, AssertReach::kGateway);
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
