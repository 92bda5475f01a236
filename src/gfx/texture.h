#pragma once
// CTexture: a fetched picture laid under the tablet's surfaces. In luminance
// mode its brightness becomes a map that lightens or darkens every colour
// drawn over it (stone, wood, fabric); in skin mode the colour picture itself
// is kept at screen size for the skin operations, together with the skinned
// fills made from it. Both are stretched to the main window, so that a
// screen position always takes the same part of the picture.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/colour.h"
#include "gfx/fetchedpicture.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"

class CDibDC;
class CSpanList;
class CTexturePiece;
class CZVDC;

class CTexture {
public:
    enum { kLuminance = 0, kSkin = 1 };
    // The map value that leaves a colour as it is.
    static constexpr int kNeutral = 175;

    // The texture asks for its pictures through fetch.
    CTexture(PictureFetch fetch, int mode);
    virtual ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    // The main window's size, to which the picture is stretched; 0 leaves
    // the picture at its own size.
    void SetScreenSize(int width, int height);
    // Asks for the picture of this name (kept when it is the same and both
    // picture and map are there). An empty name leaves the texture empty.
    void SetImage(const CZVString& name);
    // 1 when the texture can be used. The first call may block while the
    // picture is fetched; once a fetch has failed, later calls only take a
    // picture that has arrived since.
    int Prepare();
    // The picture enlarged to the screen size; null without one.
    CDibDC* GetScreenImage();

    // dst = src modulated by the map read from (texX, texY) for the area's
    // top-left; the area is src, or the clip within it.
    void Apply(CDibDC* src, CDibDC* dst, int texX, int texY, const CZVRect* clip);
    // Modulates the surface in place along the spans, the map read at
    // (x, y) plus each span's position.
    void ApplySpans(CDibDC* surface, int x, int y, const CSpanList* spans);
    // Fills the rectangle with the colour modulated at its screen position.
    void FillRect(CZVDC* dc, int x, int y, int w, int h, COLORREF colour);

    CDibDC* FindPiece(int key1, int key2);
    // A key pair already present keeps the first piece (and the surface
    // given goes). 1 when added.
    int AddPiece(int key1, int key2, std::unique_ptr<CDibDC> surface);
    void ClearPieces();

    // One colour through one map value.
    uint16_t Modulate(uint16_t pixel, uint8_t t) const;

private:
    friend struct CTextureTestPeer;

    // The picture at the given enlargement, waiting for it only while no
    // fetch has failed yet.
    CDibDC* Fetch(int w, int h);
    void MakeMap(CDibDC* picture);
    void StretchMap();
    // The map value at (x, y), both clamped into the map.
    uint8_t MapAt(int x, int y) const;
    // Modulates n pixels of a row (step apart), the map read from (mx, my).
    void ModulateRun(const uint16_t* from, uint16_t* to, int n, int mx, int my, int step, bool vertical) const;

    PictureFetch m_fetch;
    std::vector<uint8_t> m_map;
    int m_mapWidth = 0;
    int m_mapHeight = 0;
    std::unique_ptr<CFetchedPicture> m_image;
    std::array<uint8_t, 768> m_clamp{};
    CZVString m_name;
    int m_mode;
    std::vector<std::unique_ptr<CTexturePiece>> m_pieces;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_fetchFailed = 0;
};
