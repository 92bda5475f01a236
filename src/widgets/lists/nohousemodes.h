#pragma once
// The house modes when nobody names them (no main window or mode list to ask).
#include "widgets/lists/housemodenames.h"

// No house modes at all, so that every mask reads "All".
class CNoHouseModes : public IHouseModeNames {
public:
    int GetCount() const override;
    CZVString GetName(int index) const override;
};
