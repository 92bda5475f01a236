// The text of the drawing context: single lines and wrapped blocks drawn in the
// selected font, with a report of any text that a clip or its box cut short. The
// context measures through its CTextMeasure.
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
    const int left = x + m_originX, top = y + m_originY - m_measure.GetLineOffset();
    CheckDrawnLine(wide, *font, left, top, DrawClip(*target));
    font->Draw(wide, left, top, OpaquePixel(m_colour), *target, DrawClip(*target));
}

void CZVDC::TextOutString(const CZVString& text, int x, int y) {
    const std::u16string& wide = WideText(text);
    platform::Surface16* target = GetHDC();
    const platform::Font* font = EnsureFont();
    if (!target || !font) return;
    const int left = x + m_originX, top = y + m_originY - m_measure.GetLineOffset();
    CheckDrawnLine(wide, *font, left, top, DrawClip(*target));
    font->Draw(wide, left, top, OpaquePixel(m_colour), *target, DrawClip(*target));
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
        int half = m_measure.MeasureLines(text).cy / 2;
        const platform::Font* font = EnsureFont();
        if (m_measure.GetFontKind() == kFontSmooth && font && font->Smooth()) half += GetFontSize() / 20;
        int mid = (box.top + box.bottom) / 2;
        box.top = mid - half;
        box.bottom = mid + half;
    }
    RenderLines(text, box, flags);
}

void CZVDC::DrawText(const CZVString& text, CZVRect rect, int format) {
    if (!m_hasHDC) {
        m_deferred.push_back(
            {rect, text, format, GetFontSize(), m_measure.GetFontKind(), m_colour, m_originX, m_originY});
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

CTextMeasure& CZVDC::Measure() {
    GetHDC();  // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
    m_measure.SetPlace(m_originX, m_originY);
    return m_measure;
}
