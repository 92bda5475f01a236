/*
 * Builds a direction pad from child buttons: four arrow wedges, a centre key and optional corner
 * keys. The first paint triggers Build, which derives the geometry from the window size, adds the
 * corners and renders a square pad into an off-screen image. Grooves and a central hole are then
 * cut into that image, and the arrows take their normal and pressed faces from it, so it must be
 * complete before they are made. A pixel of 0 counts as transparent throughout, which is how the
 * wedges get their slanted edges.
 */
#include "widgets/pads/switch8way.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "gfx/colour.h"
#include "gfx/dibdc.h"
#include "gfx/shadecolor.h"
#include "gfx/speed.h"
#include "platform/report.h"
#include "widgets/buttons/cornerbtn.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/shade/shadewnd.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"

namespace {

constexpr int kPartDepth = 25;
constexpr int kGlossRim = 0x2;
constexpr int kGlossWave = 0x4;

struct CornerPart {
    int kind;
    int slot;
    const char* icon;
    int offsetX, offsetY;
};

// AddCorners places a key by its kind: 5 top left, 6 top right, 4 bottom left, 7 bottom right.
constexpr CornerPart kCorners[4] = {
    {5, kSwitchRewind, "TRANSPORT\\ICON32REW", -15, -25},
    {6, kSwitchFastForward, "TRANSPORT\\ICON32FFW", 15, -25},
    {4, kSwitchSkipBack, "TRANSPORT\\ICON32SKIPB", -15, 25},
    {7, kSwitchSkipForward, "TRANSPORT\\ICON32SKIPF", 15, 25},
};

struct ArrowPart {
    const char* icon;
    int offsetX, offsetY;
};

// Indexed by the clip direction: 0 down, 1 up, 2 right, 3 left.
constexpr ArrowPart kArrows[4] = {
    {"TRANSPORT\\ICON32DOWN", 0, 10},
    {"TRANSPORT\\ICON32UP", 0, -10},
    {"TRANSPORT\\ICON32RIGHT", 10, 0},
    {"TRANSPORT\\ICON32LEFT", -10, 0},
};
constexpr int kArrowSlot[4] = {kSwitchDown, kSwitchUp, kSwitchRight, kSwitchLeft};

// Clamps a groove's end point into a w x h pad, reporting each coordinate
// beyond the pad's width or height, or below 0, under its own check's number.
void ClampGrooveEnd(ZVPoint* p, int w, int h, int beyondXLine, int beyondYLine, int belowXLine, int belowYLine) {
    // The checks come before the clamping, which would hide a stray value. An x equal to w is
    // already outside, as the last column is w - 1.
    if (p->x >= w) ReportAssert("switch8way", beyondXLine, AssertReach::kGateway);
    if (p->y >= h) ReportAssert("switch8way", beyondYLine, AssertReach::kGateway);
    if (p->x < 0) ReportAssert("switch8way", belowXLine, AssertReach::kGateway);
    if (p->y < 0) ReportAssert("switch8way", belowYLine, AssertReach::kGateway);
    p->x = std::clamp(p->x, 0, w - 1);
    p->y = std::clamp(p->y, 0, h - 1);
}

// The sum runs up to 765: a grey of 134 per channel (402) is light, one of 133 (399) is not.
bool IsLight(COLORREF c) { return ColorRed(c) + ColorGreen(c) + ColorBlue(c) > 400; }

// An RGB565 pixel with its channels halved, or doubled up to their maxima.
uint16_t ScalePixel(uint16_t p, bool halve) {
    int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    if (halve) {
        r /= 2, g /= 2, b /= 2;
    } else {
        // The limits are the largest values of 5, 6 and 5 bits. Red 20 doubled is 40 and is held
        // at 31, so no channel runs into its neighbour's bits.
        r = std::min(r * 2, 31), g = std::min(g * 2, 63), b = std::min(b * 2, 31);
    }
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// A round button's normal face, rendered off the tree.
void PaintRoundButton(CDibDC* target, CZVRect rect, COLORREF face, COLORREF back, int margin, int bevel, int radius) {
    CZV3DButton button(nullptr, CZVRect(0, 0, rect.w, rect.h), kNoCommand, kClassLargeButton);
    button.SetColors(face, back);
    button.SetShape(radius, bevel, margin);
    button.SetStyleBit(k3DSkinned, true);
    button.SetShadeDepth(kPartDepth);
    // Its pixels that are not 0, the face inside the rounded corners.
    if (CDibDC* picture = button.GetNormalImage())
        target->TransparentBlt(rect.x, rect.y, picture, 0, 0, rect.w, rect.h, 0);
}

// An arrow wedge of the pad: its faces are supplied, cut from the pad.
class CSwitch8WayButton : public CZV3DButton {
public:
    using CZV3DButton::CZV3DButton;
    void TakeFaces(CDibDC* normal, CDibDC* pressed) {
        SetNormalImage(normal, 0, 0, m_width, m_height);
        SetPressedImage(pressed, 0, 0, m_width, m_height);
    }
};

}  // namespace

CSwitch8Way::CSwitch8Way(CZVWindow* parent, CZVRect rect, COLORREF textColour, COLORREF partColour, int ringBevel,
                         int extraGap, int fontSize, const int* commands, int flags)
    : CZVWindow(parent, rect, flags & kSwitchNoCorners ? kClassUntabled : kClassMediumButton),
      m_flags(flags),
      m_extraGap(extraGap),
      m_partFontSize(fontSize) {
    std::copy(commands, commands + kSwitchCommands, m_commands);
    CSetServer* style = CSetServer::Get();
    m_partColour = partColour ? partColour : (style ? style->GetStyleColor(kClassMediumButton, 0) : 0);
    // GetBevel must be read before SetBevel replaces it; a ring bevel of 0 keeps the style's
    // value.
    m_ringBevel = ringBevel ? ringBevel : GetBevel();
    SetBevel(m_ringBevel);
    SetMargin(0);
    if (textColour) SetTextColor(textColour);
    const COLORREF face = parent ? parent->GetFaceColor() : 0;
    SetColors(face, face);
}

void CSwitch8Way::Paint(CZVDC* dc, Backdrop backdrop) {
    // Building before the base class paints means the children exist by then. Build sets m_built
    // at its start, so it runs once, even when it gives up early, and the geometry is not worked
    // out again.
    if (!m_built) Build();
    CZVWindow::Paint(dc, backdrop);
}

// Takes the 45 degree point of a circle of radius r, shifts its horizontal distance by offset and
// gets the vertical one from the circle's equation, so the point stays on the circle. With r = 10,
// offset 1 gives distances 8 and 6, offset -1 gives 6 and 8: the two sides of a diagonal.
// Quadrants run 1 top right, 2 top left, 3 bottom left, 4 bottom right.
ZVPoint CSwitch8Way::GrooveEnd(int r, int offset, int centreX, int centreY, int quadrant) {
    const int u = ISqrt(r * r / 2) + offset;
    // A large offset can push u beyond r; the max keeps the root's argument from going negative.
    const int v = ISqrt(std::max(r * r - u * u, 0));
    const int sx = quadrant == 1 || quadrant == 4 ? 1 : -1;
    const int sy = quadrant <= 2 ? -1 : 1;
    return ZVPoint{centreX + sx * u, centreY + sy * v};
}

// Clears a growing triangle at both ends of the lines from clipStart on, which leaves a wedge
// narrowing at 45 degrees towards the pad's centre. With a span of 10, the first line loses 1
// pixel at each end and the fifth loses 5, the whole line. The down and right wedges narrow
// towards their first line, so their lines are counted from the far edge.
void CSwitch8Way::ClipWedge(CDibDC* wedge, int clipStart, int direction) {
    const int w = wedge->GetRequestedWidth(), h = wedge->GetHeight();
    const bool rows = direction <= 1;
    const int lines = rows ? h : w;
    const int span = rows ? w : h;
    for (int k = 0; clipStart + k < lines; ++k) {
        const int line = direction == 1 || direction == 3 ? clipStart + k : lines - 1 - clipStart - k;
        if (line < 0) break;
        const int n = std::min(k + 1, span / 2);
        for (int i = 0; i < n; ++i)
            for (int at : {i, span - 1 - i})
                *(rows ? wedge->GetPixelAddress(at, line) : wedge->GetPixelAddress(line, at)) = 0;
    }
}

void CSwitch8Way::ClampGroove(CDibDC* pad, ZVPoint* inner, ZVPoint* outer) {
    const int w = pad->GetRequestedWidth(), h = pad->GetHeight();
    ClampGrooveEnd(inner, w, h, 510, 511, 514, 515);
    ClampGrooveEnd(outer, w, h, 512, 513, 516, 517);
}

void CSwitch8Way::Build() {
    m_built = true;
    const int w = m_width, h = m_height, b = std::min(w, h);
    // Without an extra gap, b = 300 gives 300 / 30 = 10 in the round look and 300 / 15 = 20
    // otherwise, where small pads still get 4.
    int g = IsRoundLook() ? b / 30 : std::max(b / 15, 4);
    g += m_extraGap;
    const int q = g / 4;
    m_ringBevel = std::min(m_ringBevel, b / 8);
    const int s = m_ringBevel;
    int v = 0;
    if (!(m_flags & kSwitchNoCorners)) {
        AddCorners(s);
        // Corner keys need room around the pad: g = 20 and s = 10 give v = 14 + 20 = 34, so a
        // square of 300 keeps a pad of 300 - 68 = 232.
        v = 7 * g / 10 + 2 * s;
    }
    m_pad = CZVRect(w / 2 - b / 2 + v, h / 2 - b / 2 + v, b - 2 * v, b - 2 * v);
    // In a small window v can use up the whole square; the corners added above then stay without a
    // pad.
    if (m_pad.w <= 0) return;

    auto pad = std::make_unique<CDibDC>(m_pad.w, m_pad.h, 0, 0, false);
    if (!pad->GetBits()) return;
    WithStyleFlags(kStyleOutlineCorners, 0, [&] { RenderPad(pad.get(), s); });
    DrawGrooves(pad.get(), q, s);
    // The hole for the centre key comes after the grooves, so it also trims their inner ends. A
    // pad of 200 gives d = 50 and a disc of 200 - 98 = 102, whose radius of 51 just passes the
    // grooves' inner radius of 50.
    const int d = IsRoundLook() ? (m_pad.w - 2 * (m_pad.w / 4)) / 2 : m_pad.w / 4;
    const int disc = m_pad.w - 2 * (d - 1);
    pad->FillRoundRect(0, (m_pad.w - disc) / 2, (m_pad.h - disc) / 2, disc, disc, disc / 2, 0);

    const int cx = m_pad.w / 2, cy = m_pad.h / 2;
    const int ro = m_pad.w / 2, ri = InnerRadius(m_pad.w, s);
    // Only the top left quadrant is computed; the other wedges mirror it. The point with offset -q
    // lies nearer the vertical axis and bounds the up and down wedges, the one with +q lies nearer
    // the horizontal axis and bounds left and right.
    const ZVPoint outerLow = GrooveEnd(ro, -q, cx, cy, 2), outerHigh = GrooveEnd(ro, q, cx, cy, 2);
    const int yi = GrooveEnd(ri, -q, cx, cy, 2).y;
    const int xi = GrooveEnd(ri, q, cx, cy, 2).x;
    const int across = m_pad.w - 2 * outerLow.x, down = m_pad.h - 2 * outerHigh.y;
    MakeArrowButton(pad.get(), CZVRect(outerLow.x, 0, across, yi), outerLow.y, 1);
    MakeArrowButton(pad.get(), CZVRect(outerLow.x, m_pad.h - yi, across, yi), outerLow.y, 0);
    MakeArrowButton(pad.get(), CZVRect(0, outerHigh.y, xi + 1, down), outerHigh.x, 3);
    MakeArrowButton(pad.get(), CZVRect(m_pad.w - xi - 1, outerHigh.y, xi + 1, down), outerHigh.x, 2);
    AddCentre(g);
}

void CSwitch8Way::AddCorners(int s) {
    const int w = m_width, h = m_height, b = std::min(w, h);
    // The longer side is split by fifths, the shorter one in halves less s / 2. A 400 x 300 window
    // with s = 10 gives keys of 160 x 145, with 10 pixels between the upper and lower ones.
    const int cw = w >= h ? 2 * w / 5 : w / 2 - s / 2;
    const int ch = w >= h ? h / 2 - s / 2 : 2 * h / 5;
    for (const CornerPart& part : kCorners) {
        const bool right = part.kind == 6 || part.kind == 7, bottom = part.kind == 4 || part.kind == 7;
        const CZVRect rect(right ? w - cw : 0, bottom ? h - ch : 0, cw, ch);
        auto& corner =
            AddChild<CCornerButton>(rect, m_commands[part.slot], GetStyleClass(), part.kind, b / 2 - s, w / 2, h / 2);
        corner.SetFaceColor(m_partColour);
        corner.SetBevel(GetPartBevel());
        corner.SetMargin(GetPartMargin());
        corner.SetFontSize(m_partFontSize);
        corner.SetIconName(part.icon, kIconKeepLayout);
        corner.SetIconOffset(part.offsetX, part.offsetY);
    }
}

// Must agree with RenderPad, whose inner frame uses the same radius formula. For a width of 200
// and s = 10, a is 40 and the result is 120 / 2 - 10 = 50, the same as the round look's 200 / 4.
int CSwitch8Way::InnerRadius(int padWidth, int s) const {
    const int a = padWidth / 4 - s;
    return IsRoundLook() ? padWidth / 4 : (padWidth - 2 * a) / 2 - s;
}

void CSwitch8Way::RenderPad(CDibDC* pad, int s) {
    const int pw = pad->GetRequestedWidth();
    // Starting from 0 keeps all that the shapes don't cover transparent, which DrawGroove relies
    // on.
    pad->FillRect(0, 0, 0, pw, pad->GetHeight(), false);
    if (IsRoundLook()) {
        WithStyleFlags(0, kGlossRim | kGlossWave, [&] {
            PaintRoundButton(pad, CZVRect(0, 0, pw, pw), m_partColour, CZVWindow::GetFaceColor(), s, 0, pw / 2);
        });
        // The second disc goes on top of the first, in the window's face colour. With pw = 200 and
        // s = 10 its radius is 60, and the hole of radius 51 that Build cuts later leaves a rim of
        // about 9 pixels.
        const int r = pw / 4 + s;
        PaintRoundButton(pad, CZVRect(pw / 2 - r, pw / 2 - r, 2 * r, 2 * r), CZVWindow::GetFaceColor(), m_partColour, 0,
                         s, r);
        return;
    }
    CShadeWnd shade(nullptr, CZVRect(0, 0, pw, pw), 0);
    shade.SetBevel(s);
    shade.SetColors(m_partColour, 0);
    shade.SetDepth(kPartDepth);
    const int a = pw / 4 - s;
    shade.AddFrame(0, 0, 0, 0, s, pw / 2, false, false, 0, 0);
    shade.AddFrame(a, a, a, a, s, (pw - 2 * a) / 2 - s, true, false, CShadeWnd::kHollowCorners, 0);
    shade.RenderShapes(pad);
}

void CSwitch8Way::DrawGrooves(CDibDC* pad, int q, int s) {
    const int cx = m_pad.w / 2, cy = m_pad.h / 2;
    const int ro = m_pad.w / 2, ri = InnerRadius(m_pad.w, s);
    // Each diagonal gets two grooves, one on either side, which separate neighbouring wedges. The
    // shade's quadrant is one on from GrooveEnd's: 1 becomes 2, and 4 becomes 1.
    for (int offset : {q, -q})
        for (int k = 1; k <= 4; ++k)
            DrawGroove(pad, GrooveEnd(ri, offset, cx, cy, k), GrooveEnd(ro, offset, cx, cy, k), k % 4 + 1, offset < 0,
                       s);
}

void CSwitch8Way::DrawGroove(CDibDC* pad, ZVPoint inner, ZVPoint outer, int quadrant, int second, int s) {
    ClampGroove(pad, &inner, &outer);
    // The groove is n parallel diagonals side by side: s = 10 gives ISqrt(200) + 1 = 15, drawn at
    // shifts -7 to 7.
    const int n = ISqrt(2 * s * s) + 1;
    // x and y step together, so the line runs at exactly 45 degrees from the outer end. Taking the
    // shorter distance keeps it from overshooting the inner end in either direction.
    const int t = std::min(std::abs(inner.x - outer.x), std::abs(inner.y - outer.y));
    const int dx = inner.x < outer.x ? -1 : 1, dy = inner.y < outer.y ? -1 : 1;
    // Each of these steps swaps a quadrant for the opposite one, 1 with 3 and 2 with 4, so the
    // light falls on the other side. For the second groove in the round look both apply and cancel
    // out.
    if (IsRoundLook()) quadrant = (quadrant + 1) % 4 + 1;
    if (second) quadrant = (quadrant + 1) % 4 + 1;
    CShadeColor shade;
    shade.Set(ToRgb565(IsRoundLook() ? CZVWindow::GetFaceColor() : m_partColour), IsRoundLook() ? 0 : 1, n, 0);
    const int w = pad->GetRequestedWidth(), h = pad->GetHeight();
    for (int line = 0; line < n; ++line) {
        const uint16_t colour = shade.Shade(quadrant, line + 1, line + 1, 0);
        const int shift = line - n / 2;
        for (int i = 0; i <= t; ++i) {
            const int x = outer.x + dx * i + shift, y = outer.y + dy * i;
            // The ends were clamped, but the sideways shift can still leave the pad near its edge.
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            // Only on the pad: its transparent surround stays clear.
            uint16_t* p = pad->GetPixelAddress(x, y);
            if (*p != 0) *p = colour;
        }
    }
}

void CSwitch8Way::MakeArrowButton(CDibDC* pad, CZVRect wedge, int clipStart, int direction) {
    if (wedge.w <= 0 || wedge.h <= 0) return;
    CDibDC normal(wedge.w, wedge.h, 0, 0, false);
    if (!normal.GetBits()) return;
    normal.BitBlt(0, 0, pad, wedge.x, wedge.y, wedge.w, wedge.h);
    // Clipping before the clone gives the pressed face the same transparent corners as the normal
    // one.
    ClipWedge(&normal, clipStart, direction);
    const bool light = IsLight(m_partColour);
    std::unique_ptr<CDibDC> pressed(normal.Clone());
    if (!pressed) return;
    const uint16_t part = ToRgb565(m_partColour);
    const uint16_t scaledPart = ToRgb565(ScaleColor(light ? 0.5 : 2.0, m_partColour));
    // A light part colour is darkened for the pressed face, a dark one brightened. The round look
    // replaces just the pixels of exactly the part colour; the other look scales each pixel that
    // is not 0, which keeps its shading and its transparent surround.
    if (IsRoundLook())
        pressed->ReplaceColor(part, scaledPart);
    else
        for (int y = 0; y < wedge.h; ++y)
            for (int x = 0; x < wedge.w; ++x)
                if (uint16_t& p = *pressed->GetPixelAddress(x, y)) p = ScalePixel(p, light);
    // The gloss follows the clone, so the pressed face goes without it.
    if (!IsRoundLook()) WithStyleFlags(0, kGlossWave, [&] { normal.ApplyGloss(0, 0, 0, 0, 0); });

    const ArrowPart& arrow = kArrows[direction];
    // The wedge is given in pad coordinates, while a child's rect is in the window's, hence the
    // shift by m_pad.
    auto& button = AddChild<CSwitch8WayButton>(CZVRect(wedge.x + m_pad.x, wedge.y + m_pad.y, wedge.w, wedge.h),
                                               m_commands[kArrowSlot[direction]], kClassLargeButton);
    button.SetFaceColor(m_partColour);
    button.SetStyleBit(k3DSkinned, true);
    button.SetFontSize(m_partFontSize);
    button.TakeFaces(&normal, pressed.get());
    button.SetIconName(arrow.icon, kIconKeepLayout);
    button.SetIconOffset(arrow.offsetX, arrow.offsetY);
}

void CSwitch8Way::AddCentre(int g) {
    // The radius stays below that of the hole, leaving a gap around the key: a pad of 200 with g =
    // 20 gives 50 - 14 = 36 inside a hole of 51. A pad too small for its gap gets no centre key.
    const int c = m_pad.w / 4 - 7 * g / 10;
    if (c <= 0) return;
    const CZVRect rect(m_pad.x + m_pad.w / 2 - c, m_pad.y + m_pad.h / 2 - c, 2 * c, 2 * c);
    auto& centre = AddChild<CZV3DButton>(rect, m_commands[kSwitchCentre], kClassLargeButton);
    centre.SetColors(m_partColour, IsRoundLook() ? CZVWindow::GetFaceColor() : 0);
    centre.SetShape(c, GetPartBevel(), GetPartMargin());
    centre.SetStyleBit(k3DSkinned, true);
    centre.SetShadeDepth(kPartDepth);
    centre.SetFontSize(m_partFontSize);
    // The caption follows the command code, so a pad with another centre code than Enter's shows
    // "Select".
    centre.SetText(m_commands[kSwitchCentre] == kEnterKeyCode ? "Enter" : "Select", false);
    // The caption fits the round face's middle, narrower than its box.
    CZVRect inner;
    centre.GetInnerRect(&inner);
    inner.Deflate(inner.w / 8, 0);
    CCaptionFitter fitter(this);
    fitter.AddCaption(centre.GetText(), inner);
    centre.SetFontSize(fitter.FindFontSize(1, 1, m_partFontSize));
}
