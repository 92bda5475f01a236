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
    // Why a text does not show whole on purpose; kNone for one that was meant to show whole.
    enum class Purpose {
        kNone,
        // Drawn in a list's row, a strip's tab or a sliding line that shows only in part,
        // scrolled partly into view: the edge of the list, strip or line's window cuts it.
        kPartlyScrolledIntoView,
        // A name of the music library (a title, artist, album, genre or playlist) that its list
        // shortens to its column: the library's names are as long as their owner made them.
        kLibraryName,
    };
    Kind kind = Kind::kCut;
    std::string text;  // in the one-byte code page that captions use
    CZVRect rect;      // the box on the surface drawn to (the root window's for the screen)
    Purpose purpose = Purpose::kNone;
};

using CutTextListener = std::function<void(const CCutText&)>;

// Sets the listener told of every cut text (an empty one stops the telling).
void SetCutTextListener(CutTextListener listener);

// Tells the listener, if one is set.
void ReportCutText(CCutText::Kind kind, std::u16string_view text, CZVRect rect);
bool CutTextListened();

// How many quiet scopes enclose the drawing now (CQuietCutText, CToldCutText): texts are told only
// at 0.
int CutTextQuietDepth();
void SetCutTextQuietDepth(int depth);

// The purpose that the texts told now are cut or shortened for (CCutOnPurpose).
CCutText::Purpose CutTextPurpose();
void SetCutTextPurpose(CCutText::Purpose purpose);
