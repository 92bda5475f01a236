#pragma once
// CCaptionFitter: finds one font size at which a whole group of captions
// fits their rectangles, so that a row of buttons, a keypad or the titles
// of a list share the largest size that suits them all. Made on the stack,
// filled, asked once.
#include <optional>
#include <vector>

#include "core/typedlist.h"
#include "gfx/textmeasure.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"

class CZVWindow;

// The smallest font size a caption shrinks to before it is shortened or cut.
constexpr int kSmallestCaptionSize = 8;

// The largest font size from `start` down to `smallest` at which the text fits a box of `width` by
// `height`: every line no wider than the width, the lines together no taller than the height; 0 when
// it fits at none. Measured in the font of that kind (a FontKind), as the text is drawn. The measure
// keeps the last size tried.
int LargestFittingSize(CTextMeasure& measure, const CZVString& text, int start, int smallest, int width, int height,
                       int font = 0);

// LargestFittingSize of one caption, kept from one call to the next and worked out again only when
// the text, the box, the sizes, the font kind or the font server's fonts change: a caption painted
// on every repaint is measured once. When the kept size answers, the measure's font is as it was.
class CKeptFittingSize {
public:
    int Get(CTextMeasure& measure, const CZVString& text, int start, int smallest, int width, int height, int font);

private:
    struct Asked {
        int start, smallest, width, height, font, fontFlushes;
        bool operator==(const Asked&) const = default;
    };
    CZVString m_text;
    std::optional<Asked> m_asked;
    int m_size = 0;
};

class CCaptionFitter {
public:
    explicit CCaptionFitter(CZVWindow* owner) : m_owner(owner) {}
    virtual ~CCaptionFitter();
    CCaptionFitter(const CCaptionFitter&) = delete;
    CCaptionFitter& operator=(const CCaptionFitter&) = delete;

    // A caption drawn in the owner's font (the owner's GetTextFont).
    void AddCaption(const CZVString& text, CZVRect rect);
    // The window's text, inner rectangle and font; the window gets the size in Apply.
    void AddWindow(CZVWindow* window);
    // The largest size from start down to 11 at which every caption is
    // strictly smaller than its rectangle; where there is none, the largest
    // at which each caption is so on its line or else a word to a line; 10
    // when none is.
    int FindFontSize(int fitWidth, int fitHeight, int start);
    // Gives the windows the size found; a window's caption that does not fit
    // its box on one line at that size, but a word to a line does, is broken so.
    void Apply(int start);
    // Fits root and its descendants of the style class at the depth below
    // root (any depth when negative); returns the size they get.
    int AddChildren(CZVWindow* root, int styleClass, int depth);

private:
    // The window's text, inner rectangle and font as a caption to fit.
    void AddWindowCaption(CZVWindow* window);
    // Gives the window the size, its caption broken a word to a line where only so it fits.
    static void SetSize(CZVWindow* window, int size);
    struct Caption {
        CZVString text;
        CZVRect rect;
        FontKind font;  // the font it is measured in, as it is drawn
    };
    void Collect(CZVWindow* window, int styleClass, int depth, int level, CTypedList<CZVWindow>* found);

    std::vector<Caption> m_captions;
    CTypedList<CZVWindow> m_windows;
    CZVWindow* m_owner;
};
