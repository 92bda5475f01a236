/*
 * Draws the bevelled button from stored face surfaces. A paint asks DrawFace for the state's
 * image, and FaceImage finds it: from the look source, from the button's own or cached surface, or
 * freshly from RenderFace, which draws the shape, mixes in the skin and clears the corners. Faces
 * made there carry no icon or caption, so these are drawn at each paint. After a skin change,
 * FaceImage mends a stale face when it is next asked for. A look source and its users hold plain
 * pointers to each other, which SetLookSource, DropLookSource and the destructor keep in step.
 */
#include "widgets/buttons/zv3dbutton.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "gfx/bitmapcache.h"
#include "gfx/dibdc.h"
#include "gfx/pixelrow.h"
#include "gfx/shadecolor.h"
#include "gfx/skinservices.h"
#include "gfx/spanlist.h"
#include "platform/report.h"
#include "widgets/buttons/buttonface.h"
#include "widgets/style/setserver.h"

namespace {

// Light side of the gloss for the end-shape kinds 0..3.
constexpr int kArrowLightSide[4] = {6, 9, 3, 12};

// The glow's bevel at most.
constexpr int kMaxGlowBevel = 30;

// A plain button of at least this many pixels tells its rectangle as opaque.
constexpr int64_t kLeastOpaqueArea = 4000;

// The factory needs a function that returns the glow interface. A function returning the derived
// pointer does not convert to that type, so this one converts the result instead.
std::unique_ptr<CHighlightGlow> MakeGlow(CZVWindow* window) { return MakeHighlightGlow(window); }

// Every window's highlight glows as a 3D button, installed as the buttons' code is loaded, before
// any window exists: a window built without a toolkit glows as one built with it.
[[maybe_unused]] const bool kGlowInstalled = (SetHighlightGlowFactory(MakeGlow), true);

}  // namespace

CZV3DButton::CZV3DButton(CZVWindow* parent, CZVRect rect, int clickId, int styleClass)
    : CZVButton(parent, rect, clickId, styleClass) {
    // The style bits set here steer later rendering: k3DKeepUnskinned makes ApplySkin save a copy
    // without skin, and k3DSkinned makes zero pixels count as transparent. The skinned bit is
    // decided once, from the skins and parent at construction.
    CZVRect clip;
    if (GetClipRect(this, &clip)) m_styleBits |= k3DKeepUnskinned;
    if (CSetServer::CurrentSkinsOn() && parent && parent->IsOnBaseSurface()) m_styleBits |= k3DSkinned;
    if (IsBlack565(GetTextColor())) SetTextColor(kNearBlack);
    // Outside its rounded or bevelled face the button shows what lies behind it, which a
    // see-through parent's face is not.
    SetBackColor(GetColorBehind());
}

CZV3DButton::~CZV3DButton() {
    // Both directions of the link are cut. The source forgets this button, and the buttons that
    // used this one lose their pointer, so their next FaceImage call renders a face of their own
    // instead of reading a destroyed button.
    DropLookSource();
    for (CZV3DButton* user : m_lookUsers) user->m_lookSource = nullptr;
    CZV3DButton::FreeImages();  // a subclass freed its own in its destructor
}

// ---- window operations

void CZV3DButton::OnFaceColorChanged(COLORREF colour) {
    // Without rounding, the back colour comes from what lies behind and the shade depth is set to
    // 50. A rounded button uses the one colour for both face and back.
    if (GetCornerRadius() <= 0) {
        SetColors(colour, GetColorBehind());
        m_shadeDepth = 50;
    } else {
        SetColors(colour, colour);
    }
}

// The style bit lets the button itself count as base surface whatever its parents are. Children
// ask their parent this question in the constructor and in ApplySkin, so the bit also decides how
// they are skinned.
bool CZV3DButton::IsOnBaseSurface() { return (m_styleBits & k3DBaseSurface) || CZVWindow::IsOnBaseSurface(); }

int CZV3DButton::HitTest(int x, int y) {
    if (!IsSkinned() || HasTouchMargin()) return CZVButton::HitTest(x, y);
    CDibDC* image = GetNormalImage();
    // Without touch margins, a skinned button with no picture yet is hit within its rectangle.
    if (!image) return CZVWindow::HitTest(x, y);  // NOLINT(bugprone-parent-virtual-call)
    // The point is moved from root to face coordinates, and a zero pixel is a miss. ClearCorners
    // writes exactly that value, so touches on the cut corners and the margin band fall through.
    const int lx = x - ToRootX(0);
    const int ly = y - ToRootY(0);
    if (lx < 0 || ly < 0 || lx >= image->GetRequestedWidth() || ly >= image->GetHeight()) return 0;
    return *image->GetPixelAddress(lx, ly) != 0;
}

void CZV3DButton::OnPaint(CZVDC* dc) {
    // The face and caption below take the place of the flat button's.
    CZVWindow::OnPaint(dc);  // NOLINT(bugprone-parent-virtual-call)
    // A press still held on the button shows in every paint of it while the finger is on it.
    const bool pressed = IsPressShown();
    DrawFace(dc, pressed);
    // The icon on the face's colour, as DrawFace draws it on a face it copies.
    if ((m_lookFlags & kLookNoFace) || dc->IsPixelSurface()) DrawIcon(dc, pressed ? GetPressedColor() : GetFaceColor());
    DrawCaption(dc, pressed);
}

int CZV3DButton::OnMouseMove(int x, int y, int) {
    // The press outlives a finger that slides off: only m_inside changes, and sliding back shows
    // the pressed face again. Redrawing only when the value flips avoids a repaint for every move.
    if (!m_pressed) return 0;
    const int inside = HitTest(x, y) ? 1 : 0;
    if (inside != m_inside) {
        m_inside = inside;
        if (IsShown() && ShowsPressedFace()) Redraw();
    }
    return 1;
}

int CZV3DButton::OnLButtonDown(int x, int y, int keys) {
    const bool wasPressed = m_pressed;
    const int result = CZVButton::OnLButtonDown(x, y, keys);
    // A new press ends the fade of the last one at once: its end would show the face released.
    if (!wasPressed && m_pressed && IsHighlightRunning()) StopHighlight();
    return result;
}

void CZV3DButton::FlushImageCache() {
    CZVWindow::FlushImageCache();
    if (!CSetServer::CurrentSkinsOn()) return;
    // A base surface button drops its faces at once. Others keep the surfaces and are only marked,
    // and FaceImage redoes the skin on next use. A face that does not exist yet gets no mark,
    // since it will be rendered with the new skin anyway.
    if (m_styleBits & k3DBaseSurface) {
        FreeImages();
        return;
    }
    m_normalStale = m_normalImage.get() != nullptr;
    m_pressedStale = m_pressedImage.get() != nullptr;
}

std::optional<CZVRect> CZV3DButton::GetOpaqueRect() {
    // The area in 64 bits, and only of a button with an area: a size of any value never overflows.
    const bool large = m_width > 0 && m_height > 0 && int64_t{m_width} * m_height >= kLeastOpaqueArea;
    // Skinned faces have transparent corners, and a button without a face shows its background, so
    // neither may claim to cover it. By size, 80 by 50 (4000 pixels) qualifies and 79 by 50 (3950)
    // does not.
    if (large && !IsSuppliedShape() && !IsSkinned() && !(m_lookFlags & kLookNoFace))
        return CZVRect(0, 0, m_width, m_height);
    return std::nullopt;
}

CZVWindow* CZV3DButton::IsSameLook(CZVWindow* w) {
    // Compares size, colours and edge measures only. Caption and icon may differ, because they are
    // not part of the rendered face.
    if (!w || w->GetWidth() != m_width || w->GetHeight() != m_height || w->GetFaceColor() != GetFaceColor() ||
        w->GetBackColor() != GetBackColor() || w->GetCornerRadius() != GetCornerRadius() ||
        w->GetSpacing() != GetSpacing() || w->GetBevel() != GetBevel() || w->GetMargin() != GetMargin())
        return nullptr;
    return this;
}

// ---- highlight

std::unique_ptr<CZV3DButton> MakeHighlightGlow(CZVWindow* window) {
    const int width = window->GetWidth(), height = window->GetHeight();
    // The glow is a button with click id -1 laid over the whole window. Its bevel is half the
    // shorter side up to 30: a 100 by 40 window gets 20, a 200 by 100 window gets 30. The k3DGlow
    // bit keeps ApplySkin off it.
    auto glow = std::make_unique<CZV3DButton>(window, CZVRect(0, 0, width, height), -1, kClassLargeButton);
    glow->SetStyleBit(k3DGlow, true);
    glow->SetShape(window->GetMargin() + window->GetCornerRadius(),
                   std::min(std::min(width, height) / 2, kMaxGlowBevel), 0);
    glow->SetShadeDepth(0);
    // RenderShape fills the surface with the back colour first, so a back of 0 leaves zero pixels
    // wherever the glow's shape does not reach.
    glow->SetColors(window->GetHighlightColor(), 0);
    return glow;
}

std::unique_ptr<CZV3DButton> CZV3DButton::CreateGlowButton() {
    std::unique_ptr<CZV3DButton> glow = MakeHighlightGlow(this);
    // Without the shape kind, an end-shaped button would glow as a plain rounded one.
    glow->m_shapeKind = m_shapeKind;
    return glow;
}

void CZV3DButton::DrawHighlightShape(COLORREF colour, CDibDC* dib) {
    CZVWindow::DrawHighlightShape(colour, dib);
    // The window's highlight shape has been drawn already; an end shape then gets its straight
    // side squared off on top of it.
    if (IsArrowShape()) SquareEndSide(dib, m_shapeKind, colour, GetMargin(), GetCornerRadius());
}

// ---- faces

void CZV3DButton::SetLookSource(CZV3DButton* source) {
    // The source must be set before this button has faces of its own, because FaceImage asks the
    // source first and would pass them over.
    if (m_normalImage) ReportAssert("zv3dbutton", 104, AssertReach::kGateway);
    if (m_pressedImage) ReportAssert("zv3dbutton", 105, AssertReach::kGateway);
    // Leaving the old source first keeps this button listed at most once, even when the same
    // source is set again.
    DropLookSource();
    m_lookSource = source;
    if (!source) return;
    // Users may need to mix the skin in for their own position, so from now on the source has to
    // save its faces without skin.
    source->m_styleBits |= k3DKeepUnskinned;
    source->m_lookUsers.push_back(this);
}

void CZV3DButton::DropLookSource() {
    if (!m_lookSource) return;
    std::erase(m_lookSource->m_lookUsers, this);
    m_lookSource = nullptr;
}

void CZV3DButton::CopyLookFrom(CZV3DButton* other) {
    // The icon is cloned, so each button owns its own. When the other button has none, this one
    // ends up without an icon too. Colours and shape are left as they are.
    m_icon.reset();
    SetText(other->GetText(), false);
    m_iconLayout = other->m_iconLayout;
    if (other->m_icon) m_icon = other->m_icon->Clone();
}

COLORREF CZV3DButton::GetPressedColor() { return CSetServer::GetPressedShade(GetFaceColor()); }

void CZV3DButton::SetNormalImage(CDibDC* src, int x, int y, int w, int h) {
    // The part of the source picture is copied into a new surface, so the face does not depend on
    // how long src lives.
    auto image = std::make_unique<CDibDC>(w, h, 0, 0, false);
    image->BitBlt(0, 0, src, x, y, w, h);
    ReplaceFaceImage(false, std::move(image));
}

void CZV3DButton::SetPressedImage(CDibDC* src, int x, int y, int w, int h) {
    auto image = std::make_unique<CDibDC>(w, h, 0, 0, false);
    image->BitBlt(0, 0, src, x, y, w, h);
    ReplaceFaceImage(true, std::move(image));
}

CDibDC* CZV3DButton::GetNormalImage() { return FaceImage(false); }

CDibDC* CZV3DButton::GetPressedImage() { return FaceImage(true); }

CDibDC* CZV3DButton::FaceImage(bool pressed) {
    MaybeOwned<CDibDC>& image = FaceSlot(pressed);
    if (m_lookSource) {
        // A textured face, or a skinned normal face with a margin, depends on where the button
        // stands and cannot be shared. In the other cases the source's image is returned as it is,
        // and stays the source's.
        const bool ownCopy = GetTexture() || (!pressed && CSetServer::CurrentSkinsOn() && GetMargin() > 0);
        if (!ownCopy) return pressed ? m_lookSource->GetPressedImage() : m_lookSource->GetNormalImage();
        // The unskinned face is fetched before DropLookSource, which clears the pointer used here.
        // The clone is then skinned at this button's place, and the button stays on its own from
        // here on. If the source has no face, the code below renders one.
        CDibDC* from = pressed ? m_lookSource->GetPressedImageOrDefault() : m_lookSource->GetNormalImageOrDefault();
        DropLookSource();
        if (from) {
            image.Own(from->Clone());
            ApplySkin(image.get());
            return image.get();
        }
    }
    CBitmapCache* cache = CBitmapCache::Instance();
    // The cache may have let a borrowed face go in the meantime. The key is looked up again before
    // the pointer is used, since it could point at a deleted surface; the slot is then emptied and
    // filled again.
    if (GetCacheKey() && cache && image.IsBorrowed() && !cache->FindWindowBitmap(FaceCacheKey(pressed))) image.reset();
    if (!image) RenderFace(pressed);
    bool& stale = pressed ? m_pressedStale : m_normalStale;
    if (image && stale) {
        if (pressed) {
            ApplySkin(image.get());
        } else if (m_unskinnedNormal) {
            // The clean face goes back over the old one first, so the new skin is not mixed on top
            // of the previous skin.
            image->BitBlt(0, 0, m_unskinnedNormal.get(), 0, 0, m_width, m_height);
            ApplySkin(image.get());
        } else {
            // With no clean copy kept, the normal face can only be made again from the start.
            image.reset();
            RenderFace(false);
        }
    }
    stale = false;
    return image.get();
}

CDibDC* CZV3DButton::GetNormalImageOrDefault() {
    if (m_lookSource) return m_lookSource->GetNormalImageOrDefault();
    // Called for what it leaves behind: rendering the face lets ApplySkin save the unskinned copy.
    // If none was saved, the face itself is the answer.
    if (!m_unskinnedNormal && !m_normalImage) GetNormalImage();
    return m_unskinnedNormal ? m_unskinnedNormal.get() : GetNormalImage();
}

CDibDC* CZV3DButton::GetPressedImageOrDefault() {
    if (m_lookSource) return m_lookSource->GetPressedImageOrDefault();
    if (!m_unskinnedPressed && !m_pressedImage) GetPressedImage();
    return m_unskinnedPressed ? m_unskinnedPressed.get() : GetPressedImage();
}

void CZV3DButton::FreeImages() { DropFaces(); }

void CZV3DButton::DropFaces() {
    m_normalImage.reset();
    m_pressedImage.reset();
    m_unskinnedNormal.reset();
    m_unskinnedPressed.reset();
}

uintptr_t CZV3DButton::FaceCacheKey(bool pressed) const {
    // One cache key covers two entries: key 0x1000 holds the normal face and 0x1001 the pressed
    // one. Keys of different looks must therefore lie at least 2 apart.
    return reinterpret_cast<uintptr_t>(GetCacheKey()) + (pressed ? 1 : 0);
}

void CZV3DButton::ReplaceFaceImage(bool pressed, std::unique_ptr<CDibDC> image) {
    // If either state is borrowed from the cache, both are let go, so the button does not pair its
    // own face with a shared one.
    if (BorrowsFaces()) DropFaces();
    FaceSlot(pressed).Own(std::move(image));
}

void CZV3DButton::StoreFace(bool pressed, std::unique_ptr<CDibDC> face) {
    CBitmapCache* cache = GetCacheKey() ? CBitmapCache::Instance() : nullptr;
    if (!cache || !face) {
        FaceSlot(pressed).Own(std::move(face));
        return;
    }
    // The pointer is borrowed before the move, which leaves face empty. From then on the cache
    // owns the surface, and FaceImage has to check that it is still there.
    FaceSlot(pressed).Borrow(face.get());
    cache->AddWindowBitmap(std::move(face), FaceCacheKey(pressed));
}

std::unique_ptr<CDibDC> CZV3DButton::RenderShape(COLORREF colour, bool pressedArrow) {
    auto face = std::make_unique<CDibDC>(m_width, m_height, 0, 0, false);
    // A surface without pixel memory is given up here, and RenderFace reports the null it gets.
    if (!face->GetBits()) return nullptr;
    face->FillRect(GetBackColor(), 0, 0, m_width, m_height, false);
    if (IsArrowShape()) {
        COLORREF c = colour;
        if (pressedArrow) {
            // A pressed end shape is shaded from its own face colour. Red 200, green 150, blue 100
            // add up to 450, above 400, so the factor is 0.5; a dark 60, 60, 60 adds up to 180 and
            // gets 2.0, so that the press shows on either.
            const int sum = ColorRed(GetFaceColor()) + ColorGreen(GetFaceColor()) + ColorBlue(GetFaceColor());
            c = ScaleColor(sum > 400 ? 0.5 : 2.0, GetFaceColor());
        }
        ButtonFaces().RenderEndShape(this, m_shapeKind, c, face.get());
        face->ApplyGloss(EndShapeRadius(m_shapeKind, m_width, m_height, GetCornerRadius()),
                         kArrowLightSide[m_shapeKind], 0, 0, 0);
    } else if (!IsSuppliedShape()) {
        ButtonFaces().RenderShadedFrame(this, colour, face.get(), m_shadeDepth);
        face->ApplyGloss(GetCornerRadius(), -1, GetMargin(), 0, 0);
    }
    return face;
}

void CZV3DButton::ClearCorners(CDibDC* face) {
    const int margin = GetMargin();
    int r = margin + GetCornerRadius() - 1;
    if (GetBevel() > 0 && margin == 0 && (CSetServer::CurrentFlags() & ~0x7F)) --r;
    const int w = face->GetRequestedWidth();
    const int h = face->GetHeight();
    auto clear = [face, w, h](int x1, int x2, int y) {
        // Both ends are included and cut to the image. An empty range such as 0 to -1, which a
        // margin of 0 produces, does nothing.
        const int from = std::max(x1, 0), to = std::min(x2, w - 1);
        if (y >= 0 && y < h && from <= to) pixelrow::Fill(face->GetPixelAddress(from, y), to - from + 1, 0);
    };
    for (int y = 0; y < h; ++y) {
        if (y < margin || y >= h - margin) {
            clear(0, w - 1, y);
            continue;
        }
        clear(0, margin - 1, y);
        clear(w - margin, w - 1, y);
    }
    if (r <= 0) return;
    // End shapes keep the corners of their square side.
    const bool keepLeft = m_shapeKind == 3;
    const bool keepRight = m_shapeKind == 2;
    const bool keepTop = m_shapeKind == 1;
    const bool keepBottom = m_shapeKind == 0;
    for (int i = 0; i < r; ++i) {
        // Row i from the top of the quarter circle: pixels left of its edge go.
        const int dy = r - i;
        // Counts the pixels of this row that lie outside the circle. With r = 5 the rows clear 5,
        // 2, 1, 1 and 1 pixels: in the second, dy is 4 and 3 * 3 + 4 * 4 = 25 is the first sum not
        // above 25. The loop ends at inside = r at the latest, as dy never exceeds r.
        int inside = 0;
        while ((r - inside) * (r - inside) + dy * dy > r * r) ++inside;
        const int top = margin + i;
        const int bottom = h - margin - 1 - i;
        const int left1 = margin, left2 = margin + inside - 1;
        const int right1 = w - margin - inside, right2 = w - margin - 1;
        if (!keepTop) {
            if (!keepLeft) clear(left1, left2, top);
            if (!keepRight) clear(right1, right2, top);
        }
        if (!keepBottom) {
            if (!keepLeft) clear(left1, left2, bottom);
            if (!keepRight) clear(right1, right2, bottom);
        }
    }
}

int CZV3DButton::TakeCachedFace(bool pressed) {
    CBitmapCache* cache = GetCacheKey() ? CBitmapCache::Instance() : nullptr;
    CDibDC* found = cache ? cache->FindWindowBitmap(FaceCacheKey(pressed)) : nullptr;
    if (!found) return 0;
    // Own faces go before the first borrowed one comes in. If the other state is already borrowed
    // it stays, so both can come from the cache.
    if (!BorrowsFaces()) FreeImages();
    FaceSlot(pressed).Borrow(found);
    return 1;
}

void CZV3DButton::RenderFace(bool pressed) {
    // A button with a look source renders nothing itself; FaceImage has to drop the source first.
    if (m_lookSource) return;
    if (TakeCachedFace(pressed)) return;
    std::unique_ptr<CDibDC> made;
    if (pressed && CSetServer::CurrentSkinsOn()) {
        // With skins on, the pressed face is the finished normal face plus the glow. The clone
        // already has its skin and cut corners, so neither step is repeated. If there is no normal
        // face, the slot is left empty.
        if (CDibDC* normal = GetNormalImage()) {
            made = normal->Clone();
            std::unique_ptr<CZV3DButton> glow = CreateGlowButton();
            if (CDibDC* shine = glow->GetNormalImage()) made->AddBlend(shine, 100, 0, 0);
        }
    } else {
        const COLORREF colour = pressed ? GetPressedColor() : GetFaceColor();
        // Bevel and corners must fit the button's size before the shape is drawn from them.
        if (!IsSuppliedShape()) ClampShape();
        made = RenderShape(colour, pressed);
        if (!made) {
            ReportAssert("zv3dbutton", 808, AssertReach::kGateway);
            return;
        }
        if (!IsSuppliedShape()) {
            // The corners are cleared after the skin, so whatever the skin left in them becomes
            // zero again.
            ApplySkin(made.get());
            if (IsSkinned()) ClearCorners(made.get());
        }
    }
    StoreFace(pressed, std::move(made));
}

void CZV3DButton::ApplySkin(CDibDC* face) {
    if (!face || (m_styleBits & k3DGlow)) return;
    const bool skins = CSetServer::CurrentSkinsOn();
    const bool parentOnBase = m_parent && m_parent->IsOnBaseSurface();
    // Skin is mixed in for a textured button, or with skins on for one whose parent is base
    // surface. Other faces stay as they were rendered.
    if (!GetTexture() && !(skins && parentOnBase)) return;
    const int margin = GetMargin();
    // Root coordinates pick the part of the skin that lies under the button, which ties the result
    // to its position on the screen.
    const int x = ToRootX(0), y = ToRootY(0);
    const bool parentRaised = m_parent && !m_parent->IsOnBaseSurface();
    const int levelFlag = parentRaised ? 8 : 0;
    const bool wholeFace = (m_styleBits & k3DBaseSurface) != 0;
    CSetServer* style = CSetServer::Get();
    if (margin > 0 || GetCornerRadius() > 0) {
        // The copy is taken before any mixing. Borrowed faces are left out, because the cache's
        // surface is not this button's own.
        if ((m_styleBits & k3DKeepUnskinned) && !BorrowsFaces()) {
            std::unique_ptr<CDibDC>& copy = face == m_pressedImage.get() ? m_unskinnedPressed : m_unskinnedNormal;
            copy = face->Clone();
        }
        // The skin is limited to the rounded face, leaving margin and corners alone, unless the
        // button is base surface itself and skins are on.
        if (!wholeFace || !skins) {
            CSpanList spans;
            spans.AddRoundRect(m_width, m_height, margin, GetCornerRadius(), m_shapeKind);
            // A non-null skin implies a style server, so the test of skin below covers the use of
            // style as well.
            CDibDC* skin = style ? style->GetSkinImage() : nullptr;
            if (parentOnBase && skins && skin)
                face->BlendSpans(skin, x, y, &spans, parentRaised ? 2 : style->GetSkinLevel());
            else
                Skins().DrawSkinRect(face, x, y, &spans, levelFlag);
        } else if (parentRaised && style && style->IsTextureReady()) {
            Skins().DrawSkinImage(face, face, x, y, nullptr, levelFlag);
        } else {
            SkinWholeFace(face, levelFlag | 2);
        }
        return;
    }
    // A square face without margin is skinned only on a base surface button with skins on.
    if (wholeFace && skins) SkinWholeFace(face, levelFlag);
}

void CZV3DButton::SkinWholeFace(CDibDC* face, int flags) {
    // The skin call reads from the copy while it writes to the face.
    std::unique_ptr<CDibDC> copy(face->Clone());
    Skins().DrawWithSkin(face, copy.get(), ToRootX(0), ToRootY(0), 0, 0, m_width, m_height, flags);
}

void CZV3DButton::DrawFaceImage(CZVDC* dc, CDibDC* image) {
    if (IsSkinned())
        Skins().DrawImage(dc, image, 0, 0, m_width, m_height, 0);
    else
        dc->BitBlt(0, 0, image, 0, 0, m_width, m_height);
}

void CZV3DButton::DrawFace(CZVDC* dc, bool pressed) {
    if (m_lookFlags & kLookNoFace) return;
    const int edge = 2 * (GetBevel() + GetMargin());
    // A 10 pixel wide button with bevel 4 and margin 2 needs 12 for its edges. ClampShape may
    // shrink them, so the second test reads the values again instead of using edge; if they still
    // do not fit, a flat fill stands in for the face.
    if (m_width < edge || m_height < edge) {
        ClampShape();
        if (m_width < 2 * (GetBevel() + GetMargin()) || m_height < 2 * (GetBevel() + GetMargin())) {
            dc->FillRect(GetFaceColor(), 0, 0, m_width, m_height, false);
            return;
        }
    }
    CDibDC* image = pressed ? GetPressedImage() : GetNormalImage();
    if (!image) {
        ReportAssert("zv3dbutton", 659, AssertReach::kGateway);
        return;
    }
    if (m_icon && !dc->IsPixelSurface()) {
        // The icon goes onto a copy, because the stored face may be shared or cached. Face and
        // icon then reach the screen in one draw.
        std::unique_ptr<CDibDC> copy(image->Clone());
        DrawIcon(copy.get(), pressed ? GetPressedColor() : GetFaceColor());
        DrawFaceImage(dc, copy.get());
        return;
    }
    DrawFaceImage(dc, image);
}

void CZV3DButton::DrawCaption(CZVDC* dc, bool pressed) { PaintCaption(dc, pressed); }
