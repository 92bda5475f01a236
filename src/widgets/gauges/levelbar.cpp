/*
 * Shows a level from 0 to 100 as a fill over a track and turns touches into commands for the
 * parent. While a press is held, the timer sends up or down commands until the level, which the
 * parent sets, reaches the touched one. After a short tap the bar moves to that level by itself.
 * The same timer also drives a sweeping band, which goes before the other two uses. Draw joins
 * copies of two cached button images, so a new fill colour only has to drop the fill part.
 */
#include "widgets/gauges/levelbar.h"

#include <algorithm>
#include <cmath>

#include "gfx/dibdc.h"
#include "gfx/skinservices.h"
#include "gfx/speed.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "widgets/style/setserver.h"

namespace {

// The caption is black on a light colour, white on a dark one.
constexpr int kLightBackSum = 424;
constexpr int kPartShadeDepth = 75;

// Small values come from the table; larger ones are computed and cut to a whole number.
int IntSqrt(int v) {
    if (v <= 0) return 0;
    if (v < static_cast<int>(kSqrtTable.size())) return kSqrtTable[v];
    return static_cast<int>(std::sqrt(static_cast<double>(v)));
}

}  // namespace

CZVLevelBar::CZVLevelBar(CZVWindow* parent, CZVRect rect, int lookFlags, bool vertical)
    : CZVWindow(parent, rect, kClassDefault),
      m_fillColor(CSetServer::Get() ? CSetServer::Get()->GetSelectionColor() : kDefaultSelectionColor),
      m_lookFlags(lookFlags),
      m_timerTick(platform::GetTickCount()),
      m_pressTick(m_timerTick),
      m_vertical(vertical) {
    if (parent) TakeParentFace();
    // Outside its rounded ends the bar shows what lies behind it.
    SetBackColor(GetColorBehind());
    // 255: the parts keep their own shape.
    SetCornerRadius(255);
    SetBevel(255);
    if (CSetServer* style = CSetServer::Get()) SetTextColor(style->GetStyleColor(kClassList, 1));
}

CZVLevelBar::~CZVLevelBar() = default;

void CZVLevelBar::SetText(CZVString text, bool redraw) {
    // Compared before the base class takes the new text. The flag lets the next SetLevel repaint
    // even when the level is the same.
    m_captionChanged = !(text == GetText());
    CZVWindow::SetText(text, redraw);
}

// Doesn't repaint by itself: the next Draw makes the fill part again, and the flag gets a SetLevel
// with an unchanged level past its early return.
void CZVLevelBar::SetFillColor(COLORREF colour) {
    if (colour == m_fillColor) return;
    m_fill.reset();
    m_captionChanged = true;
    m_fillColor = colour;
}

void CZVLevelBar::SetLevel(int level, bool redraw) {
    level = std::clamp(level, 0, 100);
    // During the animation a new level only moves the target; OnTimer brings the shown level there
    // step by step.
    if (m_animating) {
        m_target = level;
        m_rising = level > m_level;
        return;
    }
    if (level == m_level && !m_captionChanged) return;
    m_level = level;
    m_captionChanged = false;
    if (redraw) Redraw();
}

// While the bar is still moving, this gives the level it is heading for, not the one on screen.
int CZVLevelBar::GetLevel() { return m_animating ? m_target : m_level; }

// An id of -1 means that no such command is sent.
void CZVLevelBar::SetCommandIds(int up, int down, int set, int repeatInterval) {
    m_upCommand = up;
    m_downCommand = down;
    m_setCommand = set;
    // The interval divides elapsed time: it is at least 1 ms.
    m_repeatInterval = std::max(repeatInterval, 1);
    m_target = 0;
}

void CZVLevelBar::SetSweep(int direction) {
    if (direction == -1) {
        m_sweepDirection = -1;
        KillTimer();
        // The bar shows its level again.
        if (m_bandShown) {
            m_bandShown.reset();
            Redraw();
        }
        return;
    }
    // Tested before the new direction is stored: the timer starts only when no sweep was running,
    // and a change of direction goes on from the present phase.
    if (m_sweepDirection == -1) SetTimer(kSweepInterval);
    m_sweepDirection = direction;
}

void CZVLevelBar::SendToParent(int id, int count) {
    if (m_parent) m_parent->OnChildCommand(id, count);
}

// A vertical bar counts from its bottom: at height 200, a touch at y = 49 gives (199 - 49) * 100 /
// 200 = 75. Touches beyond an end are held to 0 or 100, and a bar without size gives 0.
int CZVLevelBar::TouchLevel(int x, int y) {
    ZVPoint p;
    ToLocal(&p, x, y);
    if (m_vertical) return m_height > 0 ? std::clamp((m_height - 1 - p.y) * 100 / m_height, 0, 100) : 0;
    return m_width > 0 ? std::clamp(p.x * 100 / m_width, 0, 100) : 0;
}

int CZVLevelBar::OnLButtonDown(int x, int y, int) {
    if (!HitTest(x, y)) return 0;
    // Without both an up and a down command the bar acts as a plain button, and it takes the press
    // only if there is a click command to send on release.
    if (m_upCommand == -1 || m_downCommand == -1) {
        if (m_clickCommand == -1) return 0;
        m_tracking = true;
        Redraw();
        return 1;
    }
    m_target = TouchLevel(x, y);
    SetTimer(m_repeatInterval);
    // OnTimer counts its periods from here, so time before the press must not be included.
    m_timerTick = platform::GetTickCount();
    m_tracking = true;
    m_rising = m_target > m_level;
    m_pressTick = m_timerTick;
    // A press ends a running animation; otherwise OnTimer would go on moving the level instead of
    // sending commands.
    m_animating = false;
    return 1;
}

int CZVLevelBar::OnMouseMove(int x, int y, int) {
    // A finger that slides off the bar keeps the last target, and the repeat goes on.
    if (!m_tracking || !HitTest(x, y)) return 0;
    m_target = TouchLevel(x, y);
    m_rising = m_target > m_level;
    return 1;
}

int CZVLevelBar::OnLButtonUp(int x, int y, int) {
    if (!m_tracking) return 0;
    m_tracking = false;
    KillTimer();
    Redraw();
    // The set command goes out wherever the finger is lifted; the click command below needs a
    // release on the bar.
    if (m_setCommand != -1) {
        if (platform::TicksSince(m_pressTick) < kTapTime) {
            SetTimer(kAnimationInterval);
            // Set before the command is sent, so that a parent asking GetLevel in its handler gets
            // the touched level and not the old one.
            m_animating = true;
            SendToParent(m_setCommand, 1);
            return 1;
        }
        SendToParent(m_setCommand, 1);
    }
    if (!HitTest(x, y)) return 0;
    if (m_clickCommand != -1) SendToParent(m_clickCommand, 1);
    return 1;
}

void CZVLevelBar::OnTimer() {
    // A late timer makes up for lost periods: 350 ms at an interval of 100 ms sends a count of 3.
    // The count is at least 1, and the remaining 50 ms are dropped.
    const int periods =
        std::max(static_cast<int>(platform::TicksSince(m_timerTick) / static_cast<uint32_t>(m_repeatInterval)), 1);
    m_timerTick = platform::GetTickCount();
    if (m_sweepDirection != -1) {
        m_bandShown = m_sweepPhase;
        Redraw();
        // Direction 3 moves the band up by 10 a tick, any other moves it down. Past either end the
        // phase wraps to the opposite one; the negative start lets the band slide in from outside
        // the bar.
        m_sweepPhase += m_sweepDirection == 3 ? 10 : -10;
        if (m_sweepPhase >= 100)
            m_sweepPhase = -kSweepBand;
        else if (m_sweepPhase <= -kSweepBand)
            m_sweepPhase = 90;
        return;
    }
    if (m_animating) {
        // The last step is cut to the distance left, so the level lands exactly on the target and
        // the comparison below ends the animation.
        m_level += std::clamp(m_target - m_level, -kAnimationStep, kAnimationStep);
        Redraw();
        if (m_level == m_target) {
            m_animating = false;
            KillTimer();
        }
        return;
    }
    // The direction was fixed by the touch. With a target of 50 while rising, a level that jumps
    // from 48 to 53 sends nothing more, so the bar doesn't swing back and forth about the target.
    if (m_level < m_target && m_rising)
        SendToParent(m_upCommand, periods);
    else if (m_level > m_target && !m_rising)
        SendToParent(m_downCommand, periods);
}

void CZVLevelBar::OnPaint(CZVDC* dc) {
    if (m_bandShown)
        Draw(dc, *m_bandShown, std::min(*m_bandShown + kSweepBand, 99));
    else
        Draw(dc, 0, std::max(m_level, 0));
    MarkPainted();
}

void CZVLevelBar::StyleKnob(CZV3DButton* part, COLORREF colour) {
    part->SetFaceColor(colour);
    part->SetBackColor(GetBackColor());
    // A part of 200 x 30 gets round = 14; with both settings at 255 that makes a radius of 14 and
    // a bevel of 7.
    const int round = std::min(part->GetWidth(), part->GetHeight()) / 2 - 1;
    const int radius = GetCornerRadius() != 255 ? GetCornerRadius() : round;
    // A bevel deeper than the corners' radius would cut notches into them.
    const int bevel = GetStoredBevel() != 255 ? GetStoredBevel() : std::min(round / 2, radius);
    part->SetCornerRadius(m_square ? 0 : radius);
    part->SetBevel(bevel);
    part->SetMargin(0);
    part->ClampShape();
    part->SetStyleBit(k3DGlow, true);
    part->SetShadeDepth(kPartShadeDepth);
}

// Bit 0 of the look flags must be set in either case; then the bar's own texture is enough, or
// skins switched on with a parent on the base surface.
bool CZVLevelBar::IsTextured() {
    CSetServer* style = CSetServer::Get();
    const bool skins = style && style->SkinsOn();
    const bool onBase = m_parent && m_parent->IsOnBaseSurface();
    return (GetTexture() || (onBase && skins)) && (m_lookFlags & 1);
}

// Where style flags are changed, the image is requested inside the call, while the change holds,
// and the returned pointer is not needed.
std::unique_ptr<CZV3DButton> CZVLevelBar::MakePart(COLORREF colour, bool fill) {
    CZVRect client;
    GetClientRect(&client);
    auto part = std::make_unique<CZV3DButton>(this, client, -1, kClassLargeButton);
    CZV3DButton* button = part.get();
    StyleKnob(button, colour);
    if (fill) {
        // The fill's gloss runs along the bar.
        if (m_vertical)
            WithStyleFlags(0, kStyleGloss, [button] { button->GetNormalImage(); });
        else
            WithStyleFlags(0x4, 0, [button] { button->GetNormalImage(); });
    } else if (m_vertical) {
        // A horizontal track has no such request; Draw asks for its image first, under the
        // unchanged flags.
        WithStyleFlags(0, kStyleGloss, [button] { button->GetNormalImage(); });
    }
    return part;
}

// Clears the pixels of the fill outside the shown stretch to 0, which the later copy leaves out.
// It reads the corner radius from m_fill, so that part must exist.
void CZVLevelBar::TrimFill(CDibDC* fill, int s, int e, int length) {
    const int w = fill->GetRequestedWidth();
    const int h = fill->GetHeight();
    const int c = std::max(std::min({m_fill->GetCornerRadius(), w / 2, h / 2}), 0);
    const int across = m_vertical ? w : h;
    for (int i = 0; i < across; ++i) {
        // d is how far the row lies inside a corner and k the half chord there. With c = 10 and e
        // = 100, the middle row has k = 10 and is kept up to 100, the outermost has k = 0 and ends
        // at 90. Since d never exceeds c, the root's argument is not negative.
        const int d = std::max({0, c - i, i - (across - c)});
        const int k = IntSqrt(c * c - d * d);
        const int keepFrom = s - k - c;
        const int keepTo = e + k - c;
        for (int along = 0; along < length; ++along) {
            if (along >= keepFrom && along < keepTo) continue;
            // On a vertical bar the distance along runs upwards from the bottom row.
            uint16_t* p = m_vertical ? fill->GetPixelAddress(i, h - 1 - along) : fill->GetPixelAddress(along, i);
            if (p) *p = 0;
        }
    }
}

void CZVLevelBar::Draw(CZVDC* dc, int from, int to) {
    if (!dc || m_width <= 0 || m_height <= 0) return;
    const bool textured = IsTextured();
    if (!m_barTrack) m_barTrack = MakePart(GetFaceColor(), false);
    if (!m_fill) m_fill = MakePart(m_fillColor, true);
    CDibDC* track = m_tracking ? m_barTrack->GetPressedImage() : m_barTrack->GetNormalImage();
    CDibDC* fillFace = m_tracking ? m_fill->GetPressedImage() : m_fill->GetNormalImage();
    if (!track || !fillFace) return;
    // Copies, because the fill is trimmed and the track drawn over below, while the parts' own
    // images serve later paints.
    std::unique_ptr<CDibDC> work(track->Clone());
    std::unique_ptr<CDibDC> fill(fillFace->Clone());
    if (!work || !fill) return;
    // The part's surroundings become 0, the value TransparentBlt skips, so the track stays visible
    // round the fill's corners. This must come before that copy.
    fill->ReplaceColor(ToRgb565(GetBackColor()), 0);
    const int length = m_vertical ? m_barTrack->GetHeight() : m_barTrack->GetWidth();
    // Percent to pixels: 75 on a bar 200 long ends the fill at 150.
    const int e = std::clamp(to * length / 100, 0, length);
    const int s = std::max(std::min(from * length / 100, e), 0);
    const int w = work->GetRequestedWidth();
    const int h = work->GetHeight();
    if (e > 0) {
        if (m_square) {
            if (m_vertical)
                work->BitBlt(0, h - e, fill.get(), 0, h - e, w, e);
            else
                work->BitBlt(0, 0, fill.get(), 0, 0, e, h);
        } else {
            // A fill that reaches the end keeps the part's own rounded shape and needs no
            // trimming.
            if (e < length) TrimFill(fill.get(), s, e, length);
            work->TransparentBlt(0, 0, fill.get(), 0, 0, w, h, 0);
        }
    }
    if (textured)
        Skins().DrawImage(dc, work.get(), 0, 0, w, h, ToRgb565(m_barTrack->GetBackColor()));
    else
        dc->BitBlt(0, 0, work.get(), 0, 0, w, h);
    // Bars of 10 pixels or less in height show no caption.
    if (GetText().IsEmpty() || m_height <= 10) return;
    // The font follows the bar's thickness: the width less both bevels when vertical, the height
    // less 4 otherwise, up to the caption limit.
    const int size = std::min(m_vertical ? m_width - 2 * m_barTrack->GetBevel() : m_height - 4, m_captionSizeLimit);
    dc->SetFont(size, 0, 1);
    dc->SetColor(m_contrastCaption ? CaptionColor(from, to) : GetTextColor());
    dc->DrawText(GetText(), CZVRect(0, 0, m_width, m_height), kTextCentred);
}

COLORREF CZVLevelBar::CaptionColor(int from, int to) const {
    // The caption is centred: it lies on the fill when the fill spans the bar's middle, on the
    // track (the bar's face) otherwise.
    const COLORREF under = (from <= 50 && to > 50) ? m_fillColor : GetFaceColor();
    // Pure green adds up to 255 and gets white text; 200, 200, 100 adds up to 500 and gets black.
    const int sum = ColorRed(under) + ColorGreen(under) + ColorBlue(under);
    return sum > kLightBackSum ? 0 : 0xFFFFFF;
}
