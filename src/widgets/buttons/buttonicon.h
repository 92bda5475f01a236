#pragma once
// CButtonIcon: what a button needs of its icon. CButtonIconSource makes
// them.
#include <cstdint>
#include <memory>

#include "gfx/colour.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"

class CPaintWindow;
class CZVDC;

class CButtonIcon {
public:
    virtual ~CButtonIcon() = default;
    virtual std::unique_ptr<CButtonIcon> Clone() const = 0;
    // Draws the icon into the rectangle over the back colour, greyed for a
    // disabled button. An icon still loading remembers the owner, which
    // draws it again once it arrives.
    virtual void Draw(CPaintWindow* owner, CZVDC* dc, CZVRect rect, COLORREF back, bool greyed) = 0;
    // Draws the icon with the tint bytes (r, g, b) added to its pixels; an
    // icon without pixels of its own draws as it is.
    virtual void DrawTinted(CPaintWindow* owner, CZVDC* dc, CZVRect rect, COLORREF back, const uint8_t* /*tint*/) {
        Draw(owner, dc, rect, back, 0);
    }
    // The gateway's picture is still awaited.
    virtual bool IsRequestPending() const { return false; }
    // Asks for the picture again.
    virtual void Refresh() {}
};
