#pragma once
// The house modes by name, and the text for a set of them chosen by a mask.
#include "gfx/zvstring.h"

// The names of the house modes, by index (supplied by the shell's mode list).
class IHouseModeNames {
public:
    virtual ~IHouseModeNames() = default;
    virtual int GetCount() const = 0;
    virtual CZVString GetName(int index) const = 0;
    // Whether the gateway's house mode `mode` is one of the list's, so that what tells of it is
    // taken: any is while the list holds none (the gateway's names could not be had), none
    // outside a list held, whose notice is dropped whole.
    bool Knows(int mode) const { return GetCount() == 0 || (mode >= 0 && mode < GetCount()); }
};

// "All" when every mode of the list is in the mask (also for an empty
// list), "None" when none is, else the names of the chosen modes joined by "+".
void FormatMaskNames(CZVString* out, int mask, const IHouseModeNames& modes);
