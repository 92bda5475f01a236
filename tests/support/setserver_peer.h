#pragma once
// CSetServerTestPeer: what the tests read of the style object that the program never asks it:
// whether the gateway's settings were taken, and which sound clips it has made.
#include "gfx/zvstring.h"
#include "widgets/style/setserver.h"

class CSoundClip;

struct CSetServerTestPeer {
    static bool IsLoaded(const CSetServer& style) { return style.m_loaded; }
    // The clip of that name if the style object has made it, else null.
    static CSoundClip* FindSound(CSetServer& style, const CZVString& name) { return style.FindSound(name); }
};
