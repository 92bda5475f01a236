#pragma once
// CButtonIconSource: where the buttons' icons come from. The icon code
// supplies the pictures (the built-in vector shapes and the gateway's icons
// by name) by installing its source; until then every icon is empty and
// draws nothing.
#include <memory>

#include "gfx/colour.h"
#include "gfx/zvstring.h"
#include "widgets/buttons/buttonicon.h"

class CButtonIconSource {
public:
    virtual ~CButtonIconSource() = default;
    // A built-in vector icon of the kind (-1: empty) in the colour.
    virtual std::unique_ptr<CButtonIcon> MakeStock(int kind, COLORREF colour);
    // A clone of the icon cache's icon of that name, filled in when the
    // cached icon's reply arrives.
    virtual std::unique_ptr<CButtonIcon> MakeNamed(const CZVString& name);
};

// The installed source, or one that makes empty icons.
CButtonIconSource& ButtonIcons();
// Installs a source (null restores the default); returns the previous one.
CButtonIconSource* InstallButtonIconSource(CButtonIconSource* source);
