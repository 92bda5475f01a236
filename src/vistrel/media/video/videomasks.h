#pragma once
// CVideoMasks: the brightness masks of a video window's children over its moving picture. It
// keeps a clean copy of the whole picture, without the masks, and the blender that lays them on
// the picture; both are made on first use, the size of the picture.
#include <memory>

#include "gfx/blender.h"
#include "gfx/dibdc.h"

class CVideoMasks {
public:
    // Makes the clean copy of the picture, which holds no mask yet, and the blender, once.
    void Ensure(CDibDC& picture);
    bool Exist() const { return m_clean && m_blender; }
    // The picture changed in the area: keeps its clean copy and lays the masks on it again.
    void Reapply(CDibDC& picture, CZVRect area);
    // One mask for the whole picture, laid on its clean copy: a mask is laid once, however often
    // the picture is painted.
    void SetWhole(CDibDC& picture, CDibDC& mask);

private:
    std::unique_ptr<CDibDC> m_clean;
    std::unique_ptr<CBlender> m_blender;
};
