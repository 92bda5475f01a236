#pragma once
// FitTextWithEllipsis: a text too wide for its room shortened to a prefix
// that ends in "...".
#include <cstddef>

#include "gfx/zvstring.h"

class CTextMeasure;

// What a shortened text ends in.
inline constexpr char kEllipsis[] = "...";

// How FitTextWithEllipsis shortens a text too wide for its room.
struct ShortenRule {
    size_t wholeUpTo = 0;           // a text of at most this many characters stays whole, fit or not
    size_t dotsReplaceAtLeast = 0;  // the dots stand for at least this many of the text's characters
    bool dotsWithoutRoom = false;   // "..." alone where not even it fits, in place of nothing
};

// The longest prefix of text that fits maxWidth with "..." (ellipsisWidth
// wide) after it; the text itself when it fits, nothing when "..." does not,
// each as the rule says. A text it shortens is told as such (CTextMeasure::ReportShortened).
CZVString FitTextWithEllipsis(CZVString text, CTextMeasure& measure, int maxWidth, int ellipsisWidth,
                              ShortenRule rule = {});
