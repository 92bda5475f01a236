#pragma once
// Text rasterising on FreeType, with faces found through fontconfig.
// A font is a face at a cell height in pixels (ascent plus descent, the
// whole line), a weight, and plain (one-bit) or smooth (antialiased) glyphs.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface16.h"

namespace platform {

struct FontRequest {
    std::string face;
    int height = 10;   // cell height in pixels
    int weight = 400;  // 400 regular, 700 bold
    bool italic = false;
    bool smooth = false;
};

struct FontStyle {
    std::string name;  // "Regular", "Bold Italic", ...
    int weight = 400;
    bool italic = false;
};

struct FontFamily {
    std::string name;
    std::vector<FontStyle> styles;
};

struct Glyph;

class Font {
public:
    // The glyphs of one line of text, found once to be measured and drawn;
    // it keeps the glyphs it uses.
    class Line {
    public:
        int Advance() const { return m_advance; }

    private:
        friend class Font;
        enum ComposeState : uint8_t { kNotDrawn, kDrawnOnce, kComposed };

        std::vector<const Glyph*> m_glyphs;
        // Those not kept by the font itself.
        std::vector<std::shared_ptr<const Glyph>> m_held;
        int m_advance = 0;
        int m_farthestPen = 0;  // where the pen stands at the glyph that starts farthest right
        // The glyphs' coverage put together into one (Font::ComposedOf), made at the second draw.
        mutable std::atomic<ComposeState> m_composeState{kNotDrawn};
        mutable std::unique_ptr<const Glyph> m_composed;
    };

    // Resolves the face through fontconfig (or the pinned file); null when
    // no font file can be loaded.
    static std::shared_ptr<const Font> Create(const FontRequest& request);
    static std::shared_ptr<const Font> CreateFromFile(const std::string& path, const FontRequest& request);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int Height() const { return m_ascent + m_descent; }
    int Ascent() const { return m_ascent; }
    bool Smooth() const { return m_smooth; }

    // Width in pixels of the text on one line (sum of the glyph advances).
    int Advance(std::u16string_view text) const;
    // The line of the text. The lines laid lately are kept for every font of
    // the style, so that a caption measured and drawn on every repaint is
    // laid once, until its text or font changes.
    std::shared_ptr<const Line> Lay(std::u16string_view text) const;
    // How many lines the fonts of this style laid anew rather than found kept: what a repaint
    // that lays no caption twice leaves as it was.
    size_t LinesLaid() const;
    int CharAdvance(char16_t c) const;
    // The box of the pixels the text inks on one line, relative to the top left of its cell (the
    // pen starting at 0): empty for a text that inks nothing, such as spaces.
    ClipBox InkBox(std::u16string_view text) const;

    // Draws the text with the top of its cell at (x, y), glyphs blended in the
    // colour, clipped to the box and the surface.
    void Draw(std::u16string_view text, int x, int y, uint16_t colour565, const Surface16& target,
              const ClipBox& clip) const;
    void Draw(const Line& line, int x, int y, uint16_t colour565, const Surface16& target, const ClipBox& clip) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl, int ascent, int descent, bool smooth);

    // The line's glyphs as one, their coverage put together as drawing them one after the other
    // puts it: made when the line is drawn a second time, so that a line drawn once (a text that
    // changes on every repaint) is not composed for nothing. Null until then, and where two glyphs
    // blend over one pixel.
    const Glyph* ComposedOf(const Line& line) const;

    std::unique_ptr<Impl> m_impl;
    int m_ascent;
    int m_descent;
    bool m_smooth;
};

// Every installed family, sorted by name, with its styles, the regular one first.
std::vector<FontFamily> ListFontFamilies();

// The installed family a face name stands for: itself when installed, else
// the family that fontconfig binds to it as a metric-compatible substitute
// ("Arial" -> "Liberation Sans"); empty when there is none.
std::string ResolveFontFamily(const std::string& face);

// Makes every face resolve to this font file; an empty path undoes it. Tests
// pin their font so that measures do not move.
void PinFontFile(const std::string& path);

}  // namespace platform
