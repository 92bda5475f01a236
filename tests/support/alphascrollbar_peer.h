#pragma once
// CAlphaScrollBarTestPeer: what the tests read of the letter index that the program never asks it.
#include "widgets/lists/alphascrollbar.h"

struct CAlphaScrollBarTestPeer {
    static int ItemTotal(const CAlphaScrollBar& bar) { return bar.m_itemTotal; }
    static int BandOffset(const CAlphaScrollBar& bar) { return bar.m_bandOffset; }
    static int BandLength(const CAlphaScrollBar& bar) { return bar.m_bandLength; }
    // The band's length for the rows in view.
    static int ViewBandLength(const CAlphaScrollBar& bar) { return bar.BandLength(); }
    static int BandMax(const CAlphaScrollBar& bar) { return bar.GetBandMax(); }
    static int LetterSize(const CAlphaScrollBar& bar, int letter) {
        return bar.m_letterSizes[static_cast<size_t>(letter)];
    }
    static int StripStart(const CAlphaScrollBar& bar) { return bar.m_stripStart; }
    static CZVRect LetterArea(const CAlphaScrollBar& bar) { return bar.m_letterArea; }
    static int PositionToOffset(const CAlphaScrollBar& bar, int pos) { return bar.PositionToOffset(pos); }
    static int OffsetToPosition(const CAlphaScrollBar& bar, int offset) { return bar.OffsetToPosition(offset); }
};
