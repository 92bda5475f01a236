#pragma once
// CZV3DButton: the push button with a shaded, bevelled face. Its normal and
// pressed faces are rendered once into off-screen surfaces and blitted on
// every paint; buttons of one look share them through a look source or
// through the bitmap cache under a cache key. With skins on the skin is
// mixed into the faces and the corners turn transparent. It also serves as
// the glow of the window highlight.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/maybeowned.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/window/highlightglow.h"

class CZVCheckButton;

// Style bits of the bevelled button.
enum : int {
    k3DSmoothFont = 0x1,
    k3DSkinned = 0x2,
    k3DOnRaisedPanel = 0x4,  // stands on a panel above the screen's base (a pop tab row's arrows)
    k3DBaseSurface = 0x8,
    k3DKeepUnskinned = 0x10,
    k3DGlow = 0x20,
    k3DRampIn = 0x40,
    k3DRampOut = 0x80,
};

class CZV3DButton : public CZVButton, public CHighlightGlow {
public:
    CZV3DButton(CZVWindow* parent, CZVRect rect, int clickId, int styleClass);
    ~CZV3DButton() override;

    // ---- window and button operations
    void OnFaceColorChanged(COLORREF colour) override;
    bool IsOnBaseSurface() override;
    int HitTest(int x, int y) override;
    void OnPaint(CZVDC* dc) override;
    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonDown(int x, int y, int keys) override;
    // Shows its presses unless it draws no face or no touches.
    bool ShowsPressedFace() const override { return !(m_lookFlags & (kLookNoFace | kLookNoTouchPaint)); }
    // Whether a paint now shows the pressed face: a press is held with the finger on the button.
    bool IsPressShown() const { return m_pressed && m_inside && ShowsPressedFace(); }
    void FlushImageCache() override;
    std::optional<CZVRect> GetOpaqueRect() override;
    CZVWindow* IsSameLook(CZVWindow* w) override;
    std::unique_ptr<CHighlightGlow> CreateHighlightGlow() override { return CreateGlowButton(); }
    // The highlight's glow as a button of this button's end shape.
    virtual std::unique_ptr<CZV3DButton> CreateGlowButton();
    void DrawHighlightShape(COLORREF colour, CDibDC* dib) override;
    // Smooth while the style bit k3DSmoothFont is set, else plain.
    FontKind GetTextFont() const override { return (m_styleBits & k3DSmoothFont) ? kFontSmooth : kFontPlain; }

    // ---- CHighlightGlow: the face of a button made as a glow
    CDibDC* GetGlowFace() override { return GetNormalImage(); }
    bool RampsIn() const override { return (m_styleBits & k3DRampIn) != 0; }
    bool RampsOut() const override { return (m_styleBits & k3DRampOut) != 0; }

    // ---- added by the bevelled button
    virtual CZVCheckButton* AsCheckButton() { return nullptr; }
    virtual void CopyLookFrom(CZV3DButton* other);
    virtual COLORREF GetPressedColor();
    virtual void SetNormalImage(CDibDC* src, int x, int y, int w, int h);
    virtual CDibDC* GetNormalImage();
    virtual void SetPressedImage(CDibDC* src, int x, int y, int w, int h);
    virtual CDibDC* GetPressedImage();
    virtual CDibDC* GetNormalImageOrDefault();
    virtual CDibDC* GetPressedImageOrDefault();
    virtual void FreeImages();
    virtual void DrawFace(CZVDC* dc, bool pressed);
    virtual void DrawCaption(CZVDC* dc, bool pressed);
    virtual void RenderFace(bool pressed);
    virtual void ApplySkin(CDibDC* face);

    // This button uses the template's faces until it needs its own. A
    // template that goes first lets its users go: they render their own.
    void SetLookSource(CZV3DButton* source);
    int GetStyleBits() const { return m_styleBits; }
    void SetStyleBits(int bits) { m_styleBits = bits; }
    void SetStyleBit(int bit, bool on) { m_styleBits = on ? (m_styleBits | bit) : (m_styleBits & ~bit); }
    int GetShadeDepth() const { return m_shadeDepth; }
    void SetShadeDepth(int depth) { m_shadeDepth = depth; }
    int GetShapeKind() const { return m_shapeKind; }
    void SetShapeKind(int kind) { m_shapeKind = kind; }
    bool IsSkinned() const { return (m_styleBits & k3DSkinned) != 0; }

protected:
    // With a cache key, the face of the state kept in the bitmap cache takes
    // the place of the button's own; 1 when there was one.
    int TakeCachedFace(bool pressed);
    // A new surface of the button's size in the back colour with the face
    // of the button's shape in the colour (no skin yet); null without memory.
    std::unique_ptr<CDibDC> RenderShape(COLORREF colour, bool pressedArrow);
    // Skinned faces: the margin band and the corners outside the rounded
    // face become transparent.
    void ClearCorners(CDibDC* face);
    // Lays the skin over the whole face, in place.
    void SkinWholeFace(CDibDC* face, int flags);
    // Draws an image of the button's size at 0, 0: transparently when skinned.
    void DrawFaceImage(CZVDC* dc, CDibDC* image);
    // Puts a face image of this button's own in place of the state's face
    // (a shared pair is let go first); null just drops it.
    void ReplaceFaceImage(bool pressed, std::unique_ptr<CDibDC> image);
    // Puts a newly rendered face in place: with a cache key and a bitmap
    // cache the cache keeps it and the button uses it from there.
    void StoreFace(bool pressed, std::unique_ptr<CDibDC> face);
    // The face of the state: the button's own, or one the bitmap cache keeps.
    MaybeOwned<CDibDC>& FaceSlot(bool pressed) { return pressed ? m_pressedImage : m_normalImage; }
    // Whether a face is one the bitmap cache keeps.
    bool BorrowsFaces() const { return m_normalImage.IsBorrowed() || m_pressedImage.IsBorrowed(); }
    bool IsArrowShape() const { return m_shapeKind >= 0 && m_shapeKind <= 3; }
    bool IsSuppliedShape() const { return m_shapeKind >= 4 && m_shapeKind <= 7; }

    MaybeOwned<CDibDC> m_normalImage;
    MaybeOwned<CDibDC> m_pressedImage;
    std::unique_ptr<CDibDC> m_unskinnedNormal;
    std::unique_ptr<CDibDC> m_unskinnedPressed;
    CZV3DButton* m_lookSource = nullptr;
    int m_styleBits = k3DSmoothFont;
    int m_shadeDepth = -1;
    int m_shapeKind = -1;
    // The skin must be mixed into the face again (the skin changed).
    bool m_normalStale = false;
    bool m_pressedStale = false;

private:
    friend struct CZV3DButtonTestPeer;

    // Face image through the look source, the cache key and the stale mark.
    CDibDC* FaceImage(bool pressed);
    // The key the bitmap cache keeps the state's face under.
    uintptr_t FaceCacheKey(bool pressed) const;
    // Leaves the look source's users.
    void DropLookSource();
    // Lets every face and unskinned copy go.
    void DropFaces();

    // The buttons whose look source this is, not owned.
    std::vector<CZV3DButton*> m_lookUsers;
};

// The glow of a window's highlight: a 3D button of the window's shape in its
// highlight colour; the buttons install it as the highlight's glow factory
// at start (SetHighlightGlowFactory), so every window has it.
std::unique_ptr<CZV3DButton> MakeHighlightGlow(CZVWindow* window);
