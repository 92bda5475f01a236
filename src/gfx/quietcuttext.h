#pragma once
// A scope in which the texts drawn are not told to the cut-text listener.
#include "gfx/cuttext.h"

// While one lives, texts drawn are not told (a context drawing a text its caller checks itself).
class CQuietCutText {
public:
    CQuietCutText() { SetCutTextQuietDepth(CutTextQuietDepth() + 1); }
    ~CQuietCutText() { SetCutTextQuietDepth(CutTextQuietDepth() - 1); }
    CQuietCutText(const CQuietCutText&) = delete;
    CQuietCutText& operator=(const CQuietCutText&) = delete;
};
