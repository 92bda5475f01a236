#pragma once
// CVideoMasks: the brightness masks of a video window's children over its moving picture. It
// keeps a clean copy of the picture under the masks and the blender that lays them on the
// picture; both are made on first use, the size of the picture.
#include <memory>

#include "gfx/blender.h"
#include "gfx/dibdc.h"

class CVideoMasks {
public:
    // Makes the clean copy and the blender for a w x h picture, once.
    void Ensure(int w, int h);
    bool Exist() const { return m_clean && m_blender; }
    // The picture changed in the area: keeps its clean copy and lays the masks on it again.
    void Reapply(CDibDC& picture, CZVRect area);
    // One mask for the whole picture: keeps the clean copy and lays the mask on it.
    void SetWhole(CDibDC& picture, CDibDC& mask);
    // A new mask for the area, read from the mask at maskX, maskY: the area's clean picture comes
    // back and the mask is laid on it.
    void Replace(CDibDC& picture, CDibDC& mask, CZVRect area, int maskX, int maskY);

private:
    std::unique_ptr<CDibDC> m_clean;
    std::unique_ptr<CBlender> m_blender;
};
