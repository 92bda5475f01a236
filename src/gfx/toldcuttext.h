#pragma once
// A scope in which the texts drawn are told to the cut-text listener though quiet scopes enclose it.
#include "gfx/cuttext.h"

// While one lives, texts drawn are told though a CQuietCutText lives outside it (a window among
// others painted quietly, whose own texts are checked).
class CToldCutText {
public:
    CToldCutText() : m_outerQuiet(CutTextQuietDepth()) { SetCutTextQuietDepth(0); }
    ~CToldCutText() { SetCutTextQuietDepth(m_outerQuiet); }
    CToldCutText(const CToldCutText&) = delete;
    CToldCutText& operator=(const CToldCutText&) = delete;

private:
    int m_outerQuiet;
};
