/*
 * Draws, measures and tracks presses on the tabs of a container, covering both main menu entries
 * and plain row tabs. Which tab is selected is not stored here but asked of the container, and an
 * unselected tab takes the pressed look. Layout is a chain from GetShapeRect through GetIconRect
 * to GetInnerRect; caption drawing and font fitting both read its result, so a change there moves
 * the text and its measured room together. Painting runs from OnPaint through PaintFaceAndIcon to
 * DrawFace, with compact layouts composing their face off-screen. RenderFace builds the shaded
 * faces of tabs that have their own face and shares them through the bitmap cache when the tab has
 * a key.
 */
#include "widgets/tabs/tabbutton.h"

#include <algorithm>
#include <memory>

#include "gfx/bitmapcache.h"
#include "gfx/dibdc.h"
#include "gfx/offscreendraw.h"
#include "gfx/shadeedge.h"
#include "gfx/shadeshape.h"
#include "gfx/skinservices.h"
#include "gfx/zvdc.h"
#include "platform/report.h"
#include "widgets/shade/shadewnd.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/windowhost.h"

namespace {

// The outline of a menu tab is shaded less deeply than a button's face.
constexpr int kEdgeDepth = 25;
// Style bits that a compact tab's highlight glow takes over.
constexpr int kGlowRampBits = k3DRampIn | k3DRampOut;

}  // namespace

CTabButton::CTabButton(CTabContainer* parent, CZVRect rect, int id, int styleClass, bool ownFace)
    : CZV3DButton(parent, rect, id, styleClass), m_ownFace(ownFace) {
    if (parent) SetBackColor(parent->GetBackColor());
    SetRaisedLevel(0);
    SetStyleBit(k3DSkinned, false);
    SetShownState(true);
}

CTabButton::~CTabButton() = default;

// False while the tab has no host, so a detached tab is measured as one outside the menu.
bool CTabButton::IsInMainMenu() {
    CWindowHost* host = GetHost();
    return host && host->GetMainMenu() == m_parent;
}

bool CTabButton::IsSelected() { return Container() && Container()->GetSelectedTab() == this; }

// The selected tab shows the plain face colour and the others the pressed shade, which makes the
// selected one stand out.
COLORREF CTabButton::GetNormalColor() { return IsSelected() ? GetFaceColor() : GetPressedColor(); }

// A tab press colour of 0 in the style server counts as not set, and the shade is then derived
// from the face colour.
COLORREF CTabButton::GetPressedColor() {
    if ((GetStyleClass() == kClassMainMenu || GetStyleClass() == kClassTabRow) && CSetServer::Get() &&
        CSetServer::Get()->GetTabPressColor())
        return CSetServer::Get()->GetTabPressColor();
    return CSetServer::GetPressedShade(GetFaceColor());
}

bool CTabButton::IsOnBaseSurface() { return !m_parent || m_parent->IsOnBaseSurface(); }

// The square or band kept for the icon, worked out whether or not there is an icon to draw.
// GetInnerRect relies on this to measure menu tabs that have none.
void CTabButton::GetShapeRect(CZVRect* out) {
    const int s = std::min(m_width, m_height);
    const int cap = CSetServer::Get() ? CSetServer::Get()->GetTabIconCap() : 32;
    const bool inMenu = IsInMainMenu();
    if (GetStyleClass() == kClassMainMenu && (m_icon || inMenu)) {
        // With bevel 6 and corner radius 4 the gap is 3 pixels in the compact layout (6 / 2) and
        // also 3 otherwise (10 * 3 / 10); the two part ways as the radius changes.
        const int g = CSetServer::CurrentCompactLayout() ? GetBevel() / 2 : (GetBevel() + GetCornerRadius()) * 3 / 10;
        const int bits = CSetServer::CurrentLayout();
        if (bits == kStyleLayoutIconAboveUpright || bits == kStyleLayoutIconAbove) {
            *out = CZVRect(g, g, m_width - g, MenuIconSide(cap + 1, m_height - g));
        } else if (bits == kStyleLayoutIconOnly) {
            const int side = MenuIconSide(cap, std::min(m_width, m_height));
            *out = CZVRect(m_width / 2 - side / 2, m_height / 2 - side / 2, side, side);
        } else {
            const int side = MenuIconSide(cap, m_height);
            *out = CZVRect(g, m_height / 2 - side / 2, side, side);
        }
        return;
    }
    // A main menu style tab with no icon that sits outside the menu gets a strip half a bevel wide
    // over the full height.
    if (GetStyleClass() == kClassMainMenu) {
        *out = CZVRect(0, 0, GetBevel() / 2, m_height);
        return;
    }
    const int g = (GetBevel() + GetCornerRadius()) * 3 / 10;
    // The width limit keeps the icon from crowding the caption on a narrow tab. For a tab of 100
    // by 24 with a gap of 3 and a cap of 32, the candidates are 21, 32 and 20, so the side is 20
    // and the icon starts at y = 2.
    const int side = std::min({s - g, cap, m_width / 5});
    *out = CZVRect(g, m_height / 2 - side / 2, side, side);
}

// Below the smallest useful size the side drops to 0 instead of shrinking further, and DrawIcon
// then leaves the icon out because its rectangle is empty.
int CTabButton::MenuIconSide(int cap, int room) {
    const int side = std::min(cap, room);
    return side < kSmallestMenuIcon ? 0 : side;
}

void CTabButton::GetIconRect(CZVRect* out) {
    if (!m_icon) {
        *out = CZVRect(GetBevel(), GetBevel(), 0, 0);
        return;
    }
    GetShapeRect(out);
    // With no caption to make room for, the icon is centred and may exceed the cap by a quarter: a
    // cap of 32 allows 40 pixels, as long as the tab's shorter side less the bevel is at least
    // that.
    if (m_captionHidden) {
        const int cap = CSetServer::Get() ? CSetServer::Get()->GetTabIconCap() : 32;
        const int side = std::min(std::min(m_width, m_height) - GetBevel(), cap * 125 / 100);
        *out = CZVRect(m_width / 2 - side / 2, m_height / 2 - side / 2, side, side);
    }
}

// The caption's area, placed after the icon. It overlaps the icon's last pixel column or row by
// one.
void CTabButton::GetInnerRect(CZVRect* out) {
    const int bevel = GetBevel();
    CZVRect icon;
    GetIconRect(&icon);
    if (GetStyleClass() != kClassMainMenu) {
        // Without an icon GetIconRect gives an empty rectangle at the bevel, so the caption then
        // starts at bevel - 1. With an icon at x = 3 and 20 wide, on a tab 100 wide with bevel 6,
        // it starts at 22 and is 72 wide.
        const int x = icon.x + icon.w - 1;
        *out = CZVRect(x, 0, m_width - bevel - x, m_height);
        return;
    }
    const bool inMenu = IsInMainMenu();
    // Tests the icon pointer as well as the width: a tab whose icon was dropped for lack of room
    // has width 0 too, but still goes on to the layout cases below.
    if (icon.w <= 0 && !m_icon) {
        if (!inMenu) {
            *out = CZVRect(bevel, 0, m_width - 2 * bevel, m_height);
            return;
        }
        GetShapeRect(&icon);  // the menu measures as if the tab had an icon
    }
    const int bits = CSetServer::CurrentLayout();
    const int iconBottom = icon.y + icon.h;
    // Caption under the icon. With height 80, bevel 6 and the icon ending at 35, the area starts
    // at 34 and is 41 high, which ends it at 75.
    if (bits == kStyleLayoutIconAboveUpright || bits == kStyleLayoutIconAbove) {
        *out = CZVRect(icon.x, iconBottom - 1, icon.w, m_height - bevel - iconBottom + 2);
        return;
    }
    const int x = icon.x + icon.w - 1;
    // A compact tab with its own face stops about half a bevel short of the right edge, where
    // DrawCompactEdges puts its right shade; other tabs use the width up to the edge.
    const int w = m_ownFace && CSetServer::CurrentCompactLayout() ? m_width - bevel / 2 - x + 1 : m_width - x;
    *out = CZVRect(x, bevel / 2, w, m_height - 2 * (bevel / 2) + 1);
}

void CTabButton::OnPaint(CZVDC* dc) {
    if (!IsShown() || !dc) return;
    // A tab draws its own face and caption in place of the 3D button's.
    CZVWindow::OnPaint(dc);  // NOLINT(bugprone-parent-virtual-call)
    const CWindowHost* host = GetHost();
    // A device context that is already an off-screen surface is drawn on directly, which avoids a
    // second buffer.
    if (m_ownFace && host && host->IsBlendedDrawing() && !dynamic_cast<CDibDC*>(dc)) {
        // Drawn whole on a tab-sized surface, the face reaches the screen in one blit.
        CDibDC dib(m_width, m_height, ToRootX(0), ToRootY(0), true);
        dib.SetOrigin(ToRootX(0), ToRootY(0));
        CSetServer* style = CSetServer::Get();
        CDibDC* skin = style && style->SkinsOn() && Container() && Container()->GetStyleClass() == kClassMainMenu
                           ? style->GetSkinImage()
                           : nullptr;
        // The skin goes down first, taken from the tab's place in root coordinates, so that
        // whatever the face leaves uncovered shows the skin in line with its surroundings.
        if (skin) dib.BitBlt(0, 0, skin, ToRootX(0), ToRootY(0), m_width, m_height);
        PaintFaceAndIcon(&dib);
        dc->SetOrigin(ToRootX(0), ToRootY(0));
        dc->BitBlt(0, 0, &dib, 0, 0, m_width, m_height);
        return;
    }
    PaintFaceAndIcon(dc);
}

// The caption is drawn in one of two places: here for a tab without its own face, inside DrawFace
// for one that has it. Adding a call to either path would draw the text twice.
void CTabButton::PaintFaceAndIcon(CZVDC* dc) {
    DrawFace(dc, false);
    if (!m_ownFace) DrawCaption(dc, false);
    // The compact face draws its icon itself.
    if (!(m_ownFace && CSetServer::CurrentCompactLayout())) DrawIcon(dc, GetNormalColor());
}

// The flag passed in is ignored, because the choice between the two faces follows the selection:
// an unselected tab asks the 3D button for its pressed face.
void CTabButton::DrawFace(CZVDC* dc, bool) {
    if (!IsShown() || !m_ownFace) return;
    if (CSetServer::CurrentCompactLayout()) {
        DrawCompactFace(dc);
        return;
    }
    CZV3DButton::DrawFace(dc, !IsSelected());
    DrawCaption(dc, false);
}

// Composes background, edges, caption and icon on a surface of the tab's size and copies it over
// in one blit. An empty tab returns before a surface of no size is made.
void CTabButton::DrawCompactFace(CZVDC* dc) {
    if (m_width <= 0 || m_height <= 0) return;
    CDibDC face(m_width, m_height, ToRootX(0), ToRootY(0), true);
    face.SetOrigin(ToRootX(0), ToRootY(0));
    if (IsSelected()) {
        CSetServer* style = CSetServer::Get();
        COLORREF colour = GetFaceColor();
        if (style) colour = IsInMainMenu() ? style->GetStyleColor(kClassPanel, 0) : style->GetSelectionColor();
        // The flat fill is the fallback for when no skin supplied the pixels.
        if (!FillFromSkin(&face, colour, 0, 0, m_width, m_height, -1))
            face.FillRect(colour, 0, 0, m_width, m_height, false);
        DrawCompactEdges(&face, colour);
    } else {
        // An unselected compact tab has no face of its own and shows the background of its
        // parent's opaque ancestor.
        DrawBackgroundRect(&face, 0, 0, m_width, m_height, GetParentOpaqueAncestor());
        if (m_positionKind == kTabCompactFirst) {
            const COLORREF line = m_parent ? m_parent->GetFaceColor() : GetFaceColor();
            const EdgeKey key{line, m_width, m_height};
            // The line's shade is kept between paints and rebuilt when the colour or size in its
            // key changes. Its key is separate from that of the four side edges, as the two are
            // drawn in different selection states and may use different colours.
            if (!m_edgePieces[kEdgeFirstLine] || !(m_lineKey == key)) {
                m_edgePieces[kEdgeFirstLine] = MakeShadeEdge(0, CZVRect(0, 0, m_width, 2), line, 0);
                m_lineKey = key;
            }
            if (m_edgePieces[kEdgeFirstLine]) m_edgePieces[kEdgeFirstLine]->Draw(&face, kShadePlain, nullptr);
        }
    }
    DrawCaption(&face, false);
    if (m_icon) DrawIcon(&face, GetNormalColor());
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    dc->BitBlt(0, 0, &face, 0, 0, m_width, m_height);
}

void CTabButton::DrawCompactEdges(CDibDC* face, COLORREF colour) {
    const int b = GetBevel();
    const EdgeKey key{colour, m_width, m_height};
    // The left piece stands for all four, since they are made together under one key. Anything new
    // that affects their look has to become part of the key, or old pieces stay in use.
    if (!m_edgePieces[kEdgeLeft] || !(m_edgeKey == key)) {
        m_edgePieces[kEdgeLeft] = MakeShadeEdge(1, CZVRect(0, 0, b, m_height), colour, 0);
        m_edgePieces[kEdgeRight] = MakeShadeEdge(3, CZVRect(m_width - b, 0, b, m_height), colour, 0);
        m_edgePieces[kEdgeTop] = MakeShadeEdge(0, CZVRect(0, 0, m_width, 2), colour, 0);
        m_edgePieces[kEdgeBottom] = MakeShadeEdge(2, CZVRect(0, m_height - 2, m_width, 2), colour, 0);
        m_edgeKey = key;
    }
    // Relies on the left to bottom indices being consecutive and on the first-line piece lying
    // outside that range.
    for (int i = kEdgeLeft; i <= kEdgeBottom; ++i)
        if (m_edgePieces[i]) m_edgePieces[i]->Draw(face, kShadePlain, nullptr);
}

void CTabButton::DrawCaption(CZVDC* dc, bool pressed) {
    if (m_captionHidden || !IsShown() || IsOutsideTheRun()) return;
    DrawCaptionText(dc, pressed);
}

// Skips the checks for being shown and for lying outside the run that DrawCaption makes, so the
// caption can be drawn for a tab that is currently out of view in the strip.
void CTabButton::DrawCaptionAsOption(CZVDC* dc) {
    if (!m_captionHidden) DrawCaptionText(dc, false);
}

// Builds a separate tab with the same container, size, command id, look and caption, owned by the
// caller. The icon is not handed over here, so the option has no share in this tab's icon.
std::unique_ptr<CTabButton> CTabButton::MakeOption() {
    auto option = std::make_unique<CTabButton>(Container(), CZVRect(0, 0, m_width, m_height), GetCommandId(),
                                               GetStyleClass(), m_ownFace);
    option->SetFaceColor(GetFaceColor());
    option->SetShape(GetCornerRadius(), GetBevel(), GetMargin());
    option->SetSpacing(GetSpacing());
    option->SetTextColor(GetTextColor());
    option->SetCaptionSize(GetFontSize());
    option->SetText(GetText(), false);
    option->m_captionHidden = m_captionHidden;
    return option;
}

void CTabButton::DrawCaptionText(CZVDC* dc, bool pressed) {
    int format = kTextLeftCentred;
    const int bits = GetStyleClass() == kClassMainMenu ? CSetServer::CurrentLayout() : 0;
    if (bits == kStyleLayoutIconOnly) return;
    if (bits == kStyleLayoutIconAbove) format = kTextCentred;
    CZVRect inner;
    GetInnerRect(&inner);
    COLORREF colour = GetTextColor();
    const bool inMenu = IsInMainMenu();
    // The selection text colour applies to a selected tab with its own face outside the main menu;
    // others with a parent let the container adjust their text colour.
    if (m_ownFace && IsSelected() && !inMenu && CSetServer::Get())
        colour = CSetServer::Get()->GetSelectionTextColor();
    else if (m_parent)
        colour = Container()->GetCaptionColour(colour);
    if (pressed || IsCaptionHeld()) colour = CSetServer::GetPressedShade(colour);
    // The caption's own colour, whatever the device context drew before it.
    dc->SetColor(colour);
    if (CaptionIsUpright()) {
        DrawVerticalText(*dc, GetText(), GetFontSize(), 0, inner, false, kTextCentred, kFontUpright);
        return;
    }
    dc->SetFont(GetFontSize(), 0, 1);
    CZVString text = GetText();
    if (!m_ownFace && GetStyleClass() != kClassMainMenu) {
        format = kTextCentred;
        // Only a single-line caption is shortened with an ellipsis; one with line breaks is drawn
        // as it is.
        if (CountLines(text) == 1) text = dc->EllipsizeText(text, inner.w);
        if (Container() && Container()->GetLayoutMode() == 1) {
            // In layout mode 1 the text area's top moves down by at most 4 pixels while its bottom
            // stays. With bevel 6, an area 24 high and text 21 high the shift is 3; text taller
            // than the area gives a negative value, which becomes 0.
            const int shift = std::max(0, std::min({GetBevel(), inner.h - dc->GetTextSize(text).cy, 4}));
            inner.y += shift;
            inner.h -= shift;
        }
    }
    dc->DrawText(text, inner, format);
}

// Returns 1 when the icon was drawn and 0 when it was left out.
int CTabButton::DrawIcon(CZVDC* dc, COLORREF colour) {
    if (!IsShown() || !m_icon || IsOutsideTheRun()) return 0;
    CZVRect rect;
    GetIconRect(&rect);
    const int bits = GetStyleClass() == kClassMainMenu ? CSetServer::CurrentLayout() : 0;
    if (bits != kStyleLayoutIconOnly && bits != kStyleLayoutIconAbove) rect.Deflate(GetBevel() / 2, GetBevel() / 2);
    if (rect.w <= 0 || rect.h <= 0) return 0;  // an entry too low for its icon leaves it out
    if (TintsIconForGlow()) {
        const std::array<uint8_t, 3> tint = IconHighlightTint(GetHighlightLevel());
        m_icon->DrawTinted(this, dc, rect, colour, tint.data());
    } else {
        m_icon->Draw(this, dc, rect, colour, false);
    }
    return 1;
}

int CTabButton::OnLButtonDown(int x, int y, int keys) {
    // A tab paints its pressed caption itself, in place of the 3D button's pressed face.
    if (!IsShown() || !CZVButton::OnLButtonDown(x, y, keys)) return 0;  // NOLINT(bugprone-parent-virtual-call)
    if (m_pressed) Redraw();
    return 1;
}

// True while the button is down with the pointer over the tab, so dragging off the tab restores
// the normal caption colour without ending the press.
bool CTabButton::IsCaptionHeld() const { return m_pressed && m_inside; }

int CTabButton::TrackPress(int x, int y) {
    if (!m_pressed) return 0;
    const int inside = HitTest(x, y) ? 1 : 0;
    // Redraws on crossing the tab's border and not on every move, since the caption colour changes
    // at no other point of the drag.
    if (inside != m_inside) {
        m_inside = inside;
        Redraw();
    }
    return 1;
}

int CTabButton::OnMouseMove(int x, int y, int) {
    if (!m_pressed) return 0;
    return TrackPress(x, y);
}

int CTabButton::OnLButtonUp(int x, int y, int keys) {
    if (!IsShown() || !m_pressed) return 0;
    Redraw();
    return CZVButton::OnLButtonUp(x, y, keys) ? 1 : 0;  // NOLINT(bugprone-parent-virtual-call)
}

bool CTabButton::CaptionIsUpright() const {
    const int bits = GetStyleClass() == kClassMainMenu ? CSetServer::CurrentLayout() : 0;
    return bits == kStyleLayoutUprightCaption || bits == kStyleLayoutIconAboveUpright;
}

// The columns a redraw covers. A main menu tab 120 wide with bevel 6 and spacing 4 repaints 110,
// and GetCaptionRoom limits the text to these so that no stale pixels of an old caption stay
// behind.
int CTabButton::RepaintedWidth() {
    return GetStyleClass() == kClassMainMenu ? m_width - GetBevel() - GetSpacing() : m_width;
}

// A start size at or below the smallest is returned unchanged. Otherwise the sizes above the
// smallest are searched, and a result of 0, meaning none fits, yields the smallest even though it
// may overrun; CaptionOverrun tells by how much.
int CTabButton::FitFontSize(int start, const CZVString& text) {
    if (start <= kSmallestCaptionSize) return start;
    const int size = LargestCaptionSize(start, kSmallestCaptionSize + 1, text);
    return size ? size : kSmallestCaptionSize;
}

CTabButton::CaptionRoom CTabButton::GetCaptionRoom() {
    CZVRect inner;
    GetInnerRect(&inner);
    // Upright text runs along the tab's height, so height and width trade places.
    if (CaptionIsUpright()) return {inner.h, inner.w, kFontUpright};
    // A caption along the tab is drawn whole only left of the columns that a redraw
    // leaves alone.
    return {std::min(inner.w, RepaintedWidth() - inner.x), inner.h, kFontPlain};
}

int CTabButton::LargestCaptionSize(int start, int smallest, const CZVString& text) {
    const CaptionRoom room = GetCaptionRoom();
    CTextMeasure measure;
    return LargestFittingSize(measure, text, start, smallest, room.along, room.across, room.font);
}

// Adds the excess in both directions, 0 meaning the caption fits. Text measured at 95 by 20 in a
// room of 88 by 18 overruns by 6 + 1 = 7.
int CTabButton::CaptionOverrun(int size, const CZVString& text) {
    const CaptionRoom room = GetCaptionRoom();
    CTextMeasure measure;
    measure.SetFont(size, 0, room.font);
    // Measured as LargestFittingSize measures: one pixel larger than the text each way.
    const CTextSize t = measure.GetTextSize(text);
    return std::max(0, t.cx - 1 - room.along) + std::max(0, t.cy - 1 - room.across);
}

// ---- faces of the menu tabs

void CTabButton::BuildEdgePieces(CShadeWnd* builder) {
    if (GetMargin() != 0) ReportAssert("tabbutton", 1101, AssertReach::kGateway);
    if (GetCornerRadius() == 0) ReportAssert("tabbutton", 1102, AssertReach::kGateway);
    if (!m_ownFace) {
        ReportAssert("tabbutton", 1137, AssertReach::kGateway);
        return;
    }
    const int b = GetBevel();
    const int r = GetCornerRadius();
    // With bevel 8 and radius 5 this is 3, the cut given to each edge piece where it meets a
    // corner.
    const int grow = std::max(b - r, 0);  // a bevel wider than the corner reaches past it
    const int W = m_width, H = m_height;
    builder->SetDepth(kEdgeDepth);
    // The rectangles run to the last column, and no corner or edge is added on the right: the
    // shape is rounded and shaded on its left side and stays open on the right.
    builder->AddRect(b, b, W - 1, H - b - 1);
    builder->AddRect(r, 0, W - 1, b - 1);
    builder->AddRect(0, r, b - 1, H - r - 1);
    if (r > 0) {
        builder->AddCorner(1, {0, 0, r, r}, 0);
        builder->AddCorner(0, {0, H - r, r, r}, 0);
    }
    if (CShadeEdge* e = builder->AddEdgeBounds(0, r, 0, W - 1, b - 1); e && grow) e->SetCuts(0, grow);
    if (CShadeEdge* e = builder->AddEdgeBounds(2, r, H - b, W - 1, H - 1); e && grow) e->SetCuts(0, grow);
    if (CShadeEdge* e = builder->AddEdgeBounds(1, 0, r, b - 1, H - r - 1); e && grow) e->SetCuts(0, grow);
}

void CTabButton::RenderFace(bool pressed) {
    // A tab that takes its look from another source builds nothing.
    if (m_lookSource || m_width <= 0 || m_height <= 0) return;
    // Only a tab with a cache key shares its faces through the cache; keyless
    // tabs keep their own, so that two of them never overwrite each other's.
    const bool cached = GetCacheKey() && CBitmapCache::Instance();
    if (TakeCachedFace(pressed)) return;
    const bool skins = CSetServer::CurrentSkinsOn();
    auto made = std::make_unique<CDibDC>(m_width, m_height, 0, 0, true);
    // Gives the pixels outside the rounded corners the back colour. With skins on, SkinWholeFace
    // treats the finished face instead.
    if (!skins) made->FillRect(GetBackColor(), 0, 0, m_width, m_height, false);
    // A temporary builder with no parent, used just to render the shapes into the new surface.
    CShadeWnd builder(nullptr, CZVRect(0, 0, m_width, m_height), 0);
    BuildEdgePieces(&builder);
    builder.SetBevel(GetBevel());
    builder.SetColors(pressed ? GetPressedColor() : GetFaceColor(),
                      m_parent ? m_parent->GetBackColor() : GetBackColor());
    builder.RenderShapes(made.get());
    if (skins) SkinWholeFace(made.get(), 0);
    // The test on borrowed faces matters: once the tab's images belong to the cache, they are not
    // its to free.
    if (cached && !BorrowsFaces()) FreeImages();  // from here on both faces are the cache's
    StoreFace(pressed, std::move(made));
}

// ---- drawing

std::array<uint8_t, 3> CTabButton::IconHighlightTint(int countdown) {
    // The clamp keeps the products within a byte. A level of 50 gives 75, 75, 127, and 100 gives
    // the full tint of 150, 150, 255.
    const int c = std::clamp(countdown, 0, 100);
    return {static_cast<uint8_t>(c * 150 / 100), static_cast<uint8_t>(c * 150 / 100),
            static_cast<uint8_t>(c * 255 / 100)};
}

// Shared by DrawIcon and DrawHighlight, so that the glow is shown either as a tint or as the
// ordinary highlight and not as both.
bool CTabButton::TintsIconForGlow() {
    return GetStyleClass() == kClassMainMenu && !CSetServer::CurrentCompactLayout() && m_icon &&
           GetHighlightLevel() > 0;
}

// A menu entry whose icon glows shows the glow only as the icon's tint, drawn with its face.
void CTabButton::DrawHighlight(CZVDC* dc) {
    if (!TintsIconForGlow()) CZVWindow::DrawHighlight(dc);
}

std::unique_ptr<CZV3DButton> CTabButton::CreateGlowButton() {
    std::unique_ptr<CZV3DButton> glow = CZV3DButton::CreateGlowButton();
    if (!CSetServer::CurrentCompactLayout()) return glow;
    // The ramp bits of the glow are replaced by this tab's own, leaving its other style bits
    // alone; the shape then gets square corners to match the compact face.
    glow->SetStyleBits((glow->GetStyleBits() & ~kGlowRampBits) | (m_styleBits & kGlowRampBits));
    glow->SetShape(0, GetBevel(), 0);
    return glow;
}
