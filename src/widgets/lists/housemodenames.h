#pragma once
// The house modes by name, and the text for a set of them chosen by a mask.
#include "gfx/zvstring.h"

// The names of the house modes, by index (supplied by the shell's mode list).
class IHouseModeNames {
public:
    virtual ~IHouseModeNames() = default;
    virtual int GetCount() const = 0;
    virtual CZVString GetName(int index) const = 0;
};

// "All" when every mode of the list is in the mask (also for an empty
// list), "None" when none is, else the names of the chosen modes joined by "+".
void FormatMaskNames(CZVString* out, int mask, const IHouseModeNames& modes);
