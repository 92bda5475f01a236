#pragma once
// A corner of a bevelled, lit panel: a quarter disc whose colours come from CShadeColor, rendered
// once and drawn wherever it is needed; corners of one look share one picture.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/colour.h"
#include "gfx/placedshade.h"
#include "gfx/zvrect.h"

class CDibDC;
class CZVDC;

class CShadeCorner : public CPlacedShade {
public:
    // Types 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; plus 4
    // for the sunken variant. The picture is size x size.
    CShadeCorner(int type, int size, int x, int y, int circleFlags);
    ~CShadeCorner() override;
    CShadeCorner(const CShadeCorner&) = delete;  // a copy would share the cached corner uncounted

    void Render(COLORREF face, COLORREF back, int rimWidth, bool raised, CDibDC* target) override;
    void Draw(CZVDC* dc, int mode, const std::vector<CZVRect>* clips) override;
    void Mirror(bool flipX, bool flipY, int width, int height) override;
    void Toggle(bool flipSwapped) override;

    // The same picture: type, colours, rim, size, circle, fills, outlines,
    // raised look and the shading's depth and curve at the render.
    bool Matches(const CShadeCorner& other) const;
    // A hash of what Matches compares: corners that match hash alike.
    size_t LookHash() const;
    // A copy with a picture of its own and no users.
    std::unique_ptr<CShadeCorner> Clone() const;

    int GetType() const { return m_type; }
    const CDibDC* GetSurface() const { return m_surface.get(); }
    CDibDC* GetSurface() { return m_surface.get(); }

    // How many corners draw with this (cached) corner's picture.
    int GetUsers() const { return m_users; }
    void AddUser() { ++m_users; }
    void RemoveUser() { --m_users; }

    bool noOuterFill = false;  // sunken types leave the square outside the disc transparent
    bool noInnerFill = false;  // the disc inside the rim stays transparent

private:
    friend struct CShadeCornerTestPeer;

    // The fields that Matches compares.
    auto Look() const;
    void Paint(CDibDC* surface, std::vector<uint8_t>& marks) const;
    void Light(CDibDC* surface, const std::vector<uint8_t>& marks) const;
    void DrawOutlines(CDibDC* surface) const;

    std::shared_ptr<CDibDC> m_surface;
    int m_type;
    int m_circleFlags;
    int m_size;
    int m_rim = 0;
    COLORREF m_face = 0;
    COLORREF m_back = 0;
    int m_raised = 1;
    int m_depth = 0;
    int m_curve = 0;
    bool m_styleOutlines = false;            // the style's outline flag at the render
    std::shared_ptr<CShadeCorner> m_cached;  // the cache's corner whose picture this one shares
    int m_users = 0;
};
