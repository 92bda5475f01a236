#pragma once
// CFetchedPicture: a picture that arrives by name from elsewhere (the
// gateway's pictures), as the drawing engine sees it, and PictureFetch, which
// makes one. The drawing engine asks for pictures through these and never
// knows where they come from.
#include <functional>
#include <memory>

#include "gfx/zvstring.h"

class CDibDC;
class CPaintWindow;

class CFetchedPicture {
public:
    virtual ~CFetchedPicture() = default;
    // Row length of the picture; 0 until it is in.
    virtual int GetWidth() const = 0;
    // The picture (enlarged to at least w x h when both are positive), or
    // null. With a waiter and no picture yet the waiter is called back once
    // it arrives; without one the call blocks for a bounded time.
    virtual CDibDC* GetDib(CPaintWindow* waiter, int w, int h) = 0;
};

// Makes the picture of that name, which is asked for at once; null when
// there is nowhere to ask.
using PictureFetch = std::function<std::unique_ptr<CFetchedPicture>(const CZVString& name)>;
