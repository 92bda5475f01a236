#pragma once
// What the drawing contexts tell of text that does not show whole: a text drawn wider or taller
// than its box, or clipped, and a text shortened with "..." to fit. Nothing is told until a
// listener is set; the tests set one to find captions that a screen cuts.
#include <functional>
#include <string>
#include <string_view>

#include "gfx/zvrect.h"

struct CCutText {
    enum class Kind {
        kCut,        // drawn past its box or its clip
        kShortened,  // shortened with "..." to fit a width
    };
    Kind kind = Kind::kCut;
    std::string text;  // in the one-byte code page that captions use
    CZVRect rect;      // the box on the surface drawn to (the root window's for the screen)
    // Drawn in a list's row or a strip's tab that shows only in part, scrolled partly into view:
    // the edge of the list or strip cuts it on purpose.
    bool partlyScrolledIntoView = false;
};

using CutTextListener = std::function<void(const CCutText&)>;

// Sets the listener told of every cut text (an empty one stops the telling).
void SetCutTextListener(CutTextListener listener);

// Tells the listener, if one is set.
void ReportCutText(CCutText::Kind kind, std::u16string_view text, CZVRect rect);
bool CutTextListened();

// While one lives, texts drawn are not told (a context drawing a text its caller checks itself).
class CQuietCutText {
public:
    CQuietCutText();
    ~CQuietCutText();
    CQuietCutText(const CQuietCutText&) = delete;
    CQuietCutText& operator=(const CQuietCutText&) = delete;
};

// While one lives, the texts told are of a row or tab scrolled partly into view.
class CPartlyScrolledIntoView {
public:
    CPartlyScrolledIntoView();
    ~CPartlyScrolledIntoView();
    CPartlyScrolledIntoView(const CPartlyScrolledIntoView&) = delete;
    CPartlyScrolledIntoView& operator=(const CPartlyScrolledIntoView&) = delete;
};
