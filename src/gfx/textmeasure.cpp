#include "gfx/textmeasure.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "gfx/cuttext.h"
#include "platform/cp1252.h"
#include "platform/report.h"

namespace {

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

}  // namespace

std::u16string WideOf(const char* text, int count) {
    std::u16string wide(static_cast<size_t>(count), u'\0');
    for (int i = 0; i < count; ++i) wide[i] = platform::Cp1252CharToUtf16(static_cast<uint8_t>(text[i]));
    return wide;
}

// ---- the font

// The only way a font is chosen: it records the size and kind asked for and lets go of the font
// held unless it is that one; the font is taken when text is first measured or drawn (Font). So a
// measure never gets a font that an earlier choice left. A font the server flushed since (another
// face chosen, as the font list does row by row) is taken again too.
void CTextMeasure::ChooseFont(int size, int kind) {
    if (size == m_fontSize && kind == m_kind) return;
    m_fontSize = size;
    m_kind = kind;
    m_lineOffset = static_cast<int>(size * 1.15);
    m_font.reset();
}

const platform::Font* CTextMeasure::Font() {
    CFontServer* server = CFontServer::Get();
    if (m_font && (!server || server->GetFlushCount() == m_fontFlushCount)) return m_font.get();
    if (!server) return nullptr;
    if (server->GetFlushCount() != m_fontFlushCount) m_taken.clear();
    m_fontFlushCount = server->GetFlushCount();
    const int size = m_fontSize ? m_fontSize : 10;
    const auto taken =
        std::ranges::find_if(m_taken, [&](const TakenFont& font) { return font.size == size && font.kind == m_kind; });
    if (taken != m_taken.end()) {
        m_font = taken->font;
        return m_font.get();
    }
    if (m_kind == kFontSmooth)
        m_font = server->GetSmoothFont(size);
    else if (m_kind == kFontUpright)
        m_font = server->GetUprightFont(size);
    else
        m_font = server->GetFont(size);
    if (m_taken.size() == kTakenFonts) m_taken.erase(m_taken.begin());
    m_taken.push_back({size, m_kind, m_font});
    return m_font.get();
}

// ---- measuring

const std::u16string& CTextMeasure::WideText(const CZVString& text) {
    text.WideInto(m_wide);
    return m_wide;
}

CTextSize CTextMeasure::MeasureLines(std::u16string_view text) {
    const platform::Font* font = Font();
    if (!font) return {};
    CTextSize size;
    ForEachLine(text, [&](std::u16string_view line) {
        size.cx = std::max(size.cx, font->Advance(line));
        size.cy += font->Height();
    });
    return size;
}

CTextSize CTextMeasure::GetTextSize(const CZVString& text) {
    if (text.IsEmpty()) return {};
    CTextSize size = MeasureLines(WideText(text));
    return {size.cx + 1, size.cy + 1};
}

CTextSize CTextMeasure::GetTextExtent(const char* text, int count) {
    if (!text || count < 0) return {};
    const platform::Font* font = Font();
    if (!font) return {};
    return {font->Advance(WideOf(text, count)), font->Height()};
}

CZVString CTextMeasure::EllipsizeText(const CZVString& text, int maxWidth) {
    const platform::Font* font = Font();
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

void CTextMeasure::EllipsizeBuffer(char* text, int* length, int maxWidth) {
    if (!text || !length || *length <= 3) return;
    const platform::Font* font = Font();
    if (!font) return;
    const std::u16string wide = WideOf(text, *length);
    std::vector<int> widths = PrefixWidths(*font, wide);
    if (widths.back() <= maxWidth) return;
    int keep = std::max(0, FittingPrefix(widths, maxWidth - font->Advance(u"...")));
    ReportShortened(wide, maxWidth);
    std::memcpy(text + keep, "...", 4);
    *length = keep + 3;
}

void CTextMeasure::ReportShortened(std::u16string_view text, int maxWidth) {
    if (!CutTextListened()) return;
    const platform::Font* font = Font();
    ReportCutText(CCutText::Kind::kShortened, text, {m_placeX, m_placeY, maxWidth, font ? font->Height() : 0});
}

int CTextMeasure::FitChars(const CZVString& text, int width, int lookback) {
    if (text.IsEmpty()) {
        ReportAssert("zvdc", 786, AssertReach::kGateway);
        return 0;
    }
    const std::u16string& wide = WideText(text);
    int length = static_cast<int>(wide.size());
    const platform::Font* font = Font();
    if (!font) return length;
    std::vector<int> widths = PrefixWidths(*font, wide);
    if (widths.back() <= width) return length;
    // At least one character per line, however narrow, so that no text is lost.
    int n = std::max(1, FittingPrefix(widths, width));
    for (int i = n, looked = 0; i > 0 && looked < lookback; --i, ++looked)
        if (wide[i] == u' ') return i + 1;
    return n;
}

CZVString CTextMeasure::WrapText(CZVString& text, int width, int lookback, int* lines) {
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

CZVString CTextMeasure::WrapTextCopy(CZVString text, int width, int lookback, int* lines) {
    return WrapText(text, width, lookback, lines);
}
