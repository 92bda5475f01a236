#pragma once
// What a drawing context needs of the window it paints for.
#include <memory>

#include "gfx/enclosingdc.h"
#include "gfx/zvrect.h"

// What a drawing context needs of the window it paints for; the window class
// implements it.
class CPaintWindow {
public:
    virtual ~CPaintWindow() = default;
    // Root coordinates of the window's (0, 0).
    virtual int ToRootX(int x) = 0;
    virtual int ToRootY(int y) = 0;
    virtual bool HasParent() = 0;
    // The context a parent lends for drawing, or null.
    virtual std::unique_ptr<CEnclosingDC> GetEnclosingDC() = 0;
    // The window's visible area in root coordinates; false when unclipped.
    virtual bool GetClipRect(CZVRect* rootRect) = 0;
    // The window's whole area in root coordinates.
    virtual CZVRect GetRootArea() = 0;
};
