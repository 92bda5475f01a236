#pragma once
// CTextMeasure: text measured in a font of the font server, with nothing to draw on: its extent,
// its shortening with "..." to a width, how much of it fits a width, and its wrapping to a width.
// A drawing context measures through one of its own, in the font it draws with (CZVDC::Measure); a
// window that only lays its text out measures through one of these alone, and so leaves the screen
// untouched: measuring is not drawing.
#include <string>
#include <string_view>
#include <vector>

#include "gfx/fontserver.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"

// The font a measure or a context selects for a size (SetFont): the plain one, the smoothed one, or
// the plain one of an upright caption, which goes below the plain font's smallest height
// (CFontServer).
enum FontKind : int { kFontPlain = 0, kFontSmooth = 1, kFontUpright = 2 };

// The text of a one-byte code page in its 16-bit form.
std::u16string WideOf(const char* text, int count);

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

struct CTextSize {
    int cx = 0;
    int cy = 0;
};

class CTextMeasure {
public:
    // A shortened text is told at (x, y), in root coordinates: where the text is to show.
    explicit CTextMeasure(int x = 0, int y = 0) : m_placeX(x), m_placeY(y) {}

    // Chooses the size and kind (a FontKind) of the font that text is measured in from now on; the
    // font is taken from the server when text is first measured.
    void SetFont(int size, int /*reserved*/, int kind) { ChooseFont(size, kind); }
    void ChooseFont(int size, int kind);
    int GetFontSize() const { return m_fontSize; }
    int GetFontKind() const { return m_kind; }
    // How far above the y given to a line's drawing its cell starts in the chosen font.
    int GetLineOffset() const { return m_lineOffset; }
    // The chosen font, taken from the font server (again after the server flushed its fonts); null
    // without a server.
    const platform::Font* Font();
    // Where a shortened text is told to be (root coordinates).
    void SetPlace(int x, int y) {
        m_placeX = x;
        m_placeY = y;
    }

    // One pixel larger each way than the lines of the text: the widest, and their height together.
    CTextSize GetTextSize(const CZVString& text);
    CTextSize GetTextExtent(const char* text, int count);
    // The widest line of the text and the height of its lines together.
    CTextSize MeasureLines(std::u16string_view text);
    CZVString EllipsizeText(const CZVString& text, int maxWidth);
    // The buffer must have room for 3 more characters and a terminator.
    void EllipsizeBuffer(char* text, int* length, int maxWidth);
    // Tells the cut-text listener that the text was shortened with "..." to fit maxWidth in the
    // chosen font: the ellipsis above and every widget that shortens a text itself tell it here.
    void ReportShortened(std::u16string_view text, int maxWidth);
    int FitChars(const CZVString& text, int width, int lookback);
    CZVString WrapText(CZVString& text, int width, int lookback, int* lines);
    CZVString WrapTextCopy(CZVString text, int width, int lookback, int* lines);

private:
    // The text in its 16-bit form, in a buffer that the next call reuses.
    const std::u16string& WideText(const CZVString& text);

    int m_placeX;
    int m_placeY;
    int m_fontSize = 0;
    int m_kind = kFontPlain;
    int m_lineOffset = 10;
    FontHandle m_font;
    int m_fontFlushCount = 0;  // the font server's flush count when m_font was taken
    // The fonts taken from the server since its last flush: text that switches between sizes takes
    // each font once, though the server makes its one smoothed font anew at every change of size.
    struct TakenFont {
        int size;
        int kind;
        FontHandle font;
    };
    // Room for every font that the texts of one screen take in turn (the home page's take 13): with
    // fewer, the first taken goes before it comes round again, and each is taken anew every paint.
    static constexpr size_t kTakenFonts = 16;
    std::vector<TakenFont> m_taken;
    std::u16string m_wide;  // WideText's buffer
};
