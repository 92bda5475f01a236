/*
 * Turns touches into commands and lays out and paints the flat button. OnLButtonDown starts a
 * press, takes the capture and starts the repeat timer; OnTimer sends repeats while it is held;
 * OnLButtonUp ends it and picks the release, click or double-click command. DropPress is the
 * common way out of a press, so capture, timer and flags end together. For painting, GetIconRect
 * places the icon by its layout, GetInnerRect cuts that area from the caption's, and PaintCaption
 * fits the text into what is left.
 */
#include "widgets/buttons/zvbutton.h"

#include <algorithm>

#include "av/soundclip.h"
#include "gfx/offscreendraw.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/tablet/tabletwindow.h"
#include "widgets/buttons/buttoniconsource.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/windowhost.h"

namespace {

// Measured from the previous click to the release of the next one.
constexpr int kDoubleClickMs = 300;
// A press this soon after the last click is taken but ignored, unless the button has a
// double-click command.
constexpr int kSwallowMs = 100;
// The timer only polls; RepeatDue decides from the clock whether a repeat is due.
constexpr int kRepeatTimerMs = 10;
// Limits how many steps one late timer call may make up for.
constexpr int kMaxRepeatCount = 100;

// Null when the name is empty or there is no style server; Play accepts that as silence.
CSoundClip* SoundNamed(const CZVString& name) {
    CSetServer* style = CSetServer::Get();
    return !name.IsEmpty() && style ? style->GetSound(name) : nullptr;
}

void Play(CSoundClip* clip) {
    if (clip) clip->Play(ClipVolume::kClick);
}

uint32_t Clamp(uint32_t value, uint32_t low, uint32_t high) { return std::min(std::max(value, low), high); }

}  // namespace

// A new button counts as just clicked, so without a double-click command it ignores presses for
// its first 100 ms. m_pressTick is copied from m_lastClickTick, which must therefore be declared
// before it.
CZVButton::CZVButton(CZVWindow* parent, CZVRect rect, int clickId, int styleClass)
    : CZVWindow(parent, rect, styleClass),
      m_clickId(clickId),
      m_lastClickTick(platform::GetTickCount()),
      m_pressTick(m_lastClickTick) {
    CZVString pressName = "click1.wav";
    CZVString clickName = "click2.wav";
    if (CSetServer* style = CSetServer::Get()) {
        pressName = style->GetPressSound();
        clickName = style->GetClickSound();
    }
    SetPressSound(pressName);
    SetClickSound(clickName);
    SetRepaintOnEnable(1);
    SetRaisedLevel(1);
}

CZVButton::~CZVButton() {
    // A button destroyed while held would otherwise leave the capture and its timer behind.
    if (m_pressed) DropPress();
}

// ---- sounds and icon

void CZVButton::SetPressSound(const CZVString& name) { m_pressSound = SoundNamed(name); }

void CZVButton::SetClickSound(const CZVString& name) { m_clickSound = SoundNamed(name); }

void CZVButton::ClearSounds() {
    m_pressSound = nullptr;
    m_clickSound = nullptr;
}

void CZVButton::PlayClickSound() {
    // Looks up the style's press sound at each call, so it does not depend on the sounds set on
    // this button.
    if (CSetServer* style = CSetServer::Get()) Play(SoundNamed(style->GetPressSound()));
}

void CZVButton::SetRepeatTiming(uint16_t initial, uint16_t final, uint16_t delay, uint16_t rampTime) {
    // RepeatDue divides by these intervals, so 0 becomes 1.
    m_initialInterval = initial ? initial : 1;
    m_finalInterval = final ? final : 1;
    m_delay = delay;
    m_rampTime = rampTime;
    m_currentInterval = m_initialInterval;
}

void CZVButton::EnsureIcon() {
    if (!m_icon) m_icon = ButtonIcons().MakeStock(-1, 0);
}

void CZVButton::SetIconKind(int kind, const COLORREF* colour) {
    // An icon that is already there is reported, and then replaced all the same.
    if (m_icon) ReportAssert("zvButton", 224, AssertReach::kGateway);
    // Without a colour the icon takes the face colour scaled by 0.75.
    const COLORREF c = colour ? *colour : ScaleColor(0.75, GetFaceColor());
    m_icon = ButtonIcons().MakeStock(kind, c);
}

void CZVButton::SetIconName(const CZVString& name, int layout) {
    // A negative layout keeps the current one. An empty name removes the icon.
    if (layout >= 0) m_iconLayout = static_cast<uint8_t>(layout);
    m_icon.reset();
    if (!name.IsEmpty()) m_icon = ButtonIcons().MakeNamed(name);
}

void CZVButton::SetIcon(const CZVIconChoice& spec) {
    if (spec.kind == kNamedIconKind)
        SetIconName(spec.name, kIconKeepLayout);
    else
        SetIconKind(spec.kind, spec.colour);
}

void CZVButton::RefreshIcon() {
    if (m_icon) m_icon->Refresh();
}

void CZVButton::SetTouchMargins(int left, int top, int right, int bottom) {
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
}

// ---- geometry

int CZVButton::HitTest(int x, int y) {
    const int left = ToRootX(0);
    const int top = ToRootY(0);
    // The touch margins widen the rectangle on each side, and both ends count: at left 100, width
    // 50 and margins of 10, x from 90 to 160 is a hit.
    return x >= left - m_marginLeft && x <= left + m_width + m_marginRight && y >= top - m_marginTop &&
           y <= top + m_height + m_marginBottom;
}

void CZVButton::GetIconRect(CZVRect* out) {
    CWindowHost* host = GetHost();
    const int limit = host && host->GetLayoutType() == kLayout800x480 ? 6 : 10;
    // The border around the icon area is margin plus bevel. If that is below the limit, it grows
    // to a tenth of the shorter side, up to the limit: a 200 by 60 button with a border of 3 and
    // limit 10 gets 6, so f is 188 by 48 at 6, 6.
    int a = GetMargin() + GetBevel();
    if (a < limit) a = std::min(std::max(a, std::min(m_width, m_height) / 10), limit);
    const CZVRect f(a, a, m_width - 2 * a, m_height - 2 * a);
    const int fs = GetFontSize();
    const int bottom = f.y + f.h - 1;
    // Side columns scale with the font: at size 16 the narrow one is 17 wide, the medium 25, the
    // wide 33 and the widest 65.
    auto sideWidth = [fs](int layout) {
        switch (layout) {
        case kIconRightNarrow:
        case kIconLeftNarrow: return fs + 1;
        case kIconRightWide:
        case kIconLeftWide: return 2 * fs + 1;
        case kIconRightWidest:
        case kIconLeftWidest: return 4 * fs + 1;
        default: return 3 * fs / 2 + 1;  // the medium columns
        }
    };
    auto centredRows = [&](int s, CZVRect* r) {
        // The column's icon is as tall as it is wide where the button allows it, centred on the
        // button's height and cut off at the lower edge of the icon area.
        s = std::min(s, m_height - GetBevel());
        r->y = m_height / 2 - s / 2;
        r->h = std::min(s, bottom - r->y + 1);
    };
    // Treats the face as n centred lines of font size + 1, one for the caption and n - 1 for the
    // icon. With font size 15, f.y 10, f.h 80 and n = 2, an icon above the caption starts at 34
    // and is 16 high; with below = 1 it starts one line lower, at 50.
    auto lines = [&](int n, int below) {
        const int g = fs + 1;
        const int y0 = f.y + g * below + f.h / 2 - g * n / 2;
        const int top = std::max(y0, f.y);
        return CZVRect(f.x, top, f.w, std::min(bottom + 1, y0 + g * (n - 1)) - top);
    };
    const int layout = m_iconLayout;
    switch (layout) {
    case kIconCentred: {
        // The icon is twice as wide as the font is high, or less on a small button. The offsets
        // are percentages of the button's size: 10 on a width of 200 moves it 20 pixels to the
        // right.
        const int w = std::min(2 * fs, ((m_width + 1) & ~1) - 3 * a / 2);
        const int h = std::min(fs, m_height - 3 * a / 2);
        *out = CZVRect(m_width / 2 - w / 2 + m_iconOffsetX * m_width / 100,
                       m_height / 2 - h / 2 + m_iconOffsetY * m_height / 100, w, h);
        return;
    }
    case kIconRightNarrow:
    case kIconRightWide:
    case kIconRightWidest:
    case kIconRightMedium: {
        const int s = sideWidth(layout);
        *out = CZVRect(f.x + f.w - (s + 1), 0, s + 1, 0);
        centredRows(s, out);
        return;
    }
    case kIconLeftNarrow:
    case kIconLeftWide:
    case kIconLeftWidest:
    case kIconLeftMedium: {
        const int s = sideWidth(layout);
        *out = CZVRect(f.x, 0, std::min(f.w, s), 0);
        centredRows(s, out);
        return;
    }
    case kIconRightSquare: *out = CZVRect(f.x + f.w - f.h, f.y, f.h, f.h); return;
    case kIconLeftSquare: *out = CZVRect(f.x, f.y, f.h, f.h); return;
    case kIconBelowCaption: *out = CZVRect(f.x, f.y + fs + 1, f.w, f.h - fs - 1); return;
    case kIconAboveCaption: *out = CZVRect(f.x, f.y, f.w, f.h - fs - 1); return;
    case kIconTopHalf: *out = f.TopPart(f.h / 2); return;
    case kIconBottomHalf: *out = f.BottomPart(f.h / 2); return;
    case kIconLeftHalf: *out = f.LeftPart(f.w / 2); return;
    case kIconRightHalf: *out = f.RightPart(f.w / 2); return;
    case kIconTopThird: *out = f.TopPart(f.h / 3); return;
    case kIconBottomThird: *out = f.BottomPart(f.h / 3); return;
    case kIconLeftThird: *out = f.LeftPart(f.w / 3); return;
    case kIconRightThird: *out = f.RightPart(f.w / 3); return;
    case kIconCentredSquare: {
        const int side = std::min(m_height, m_width) * 75 / 100;
        *out = CZVRect(m_width / 2 - side / 2 + m_iconOffsetX * m_width / 100,
                       m_height / 2 - side / 2 + m_iconOffsetY * m_height / 100, side, side);
        return;
    }
    case kIconAbove2Lines:
    case kIconAbove3Lines:
    case kIconAbove4Lines:
    // The number of lines is worked out from the layout's distance to the two-line one, so these
    // layout values have to stay consecutive.
    case kIconAbove5Lines: *out = lines(layout - kIconAbove2Lines + 2, 0); return;
    case kIconBelow2Lines:
    case kIconBelow3Lines:
    case kIconBelow4Lines: *out = lines(layout - kIconBelow2Lines + 2, 1); return;
    case kIconBelow5Lines: *out = lines(5, 1); return;
    default: *out = f; return;
    }
}

void CZVButton::GetInnerRect(CZVRect* out) {
    const int m = GetMargin();
    const int bevel = GetBevel();
    int b = bevel / 2;
    // With a margin the inset is the smaller of two measures. Margin 4, bevel 4 and height 24 give
    // 4 + 2 = 6 and 4 + 16 / 16 = 5, so 5 is used; the second keeps room for text on low buttons.
    if (m) b = std::min(bevel + m / 2, m + (m_height - 2 * m) / 16);
    // A bevel below 2 gives the text hardly any distance from the sides, so 2 pixels are added
    // left and right.
    const int c = b + (bevel < 2 ? 2 : 0);
    *out = CZVRect(c, b, m_width - 2 * c, m_height - 2 * b);
    if (!m_icon) return;
    CZVRect icon;
    GetIconRect(&icon);
    // The far edges are saved before x or y moves, so that cutting on the left or top leaves the
    // right or bottom edge in place.
    const int right = out->x + out->w;
    const int bottom = out->y + out->h;
    switch (m_iconLayout) {
    case kIconRightNarrow:
    case kIconRightWide:
    case kIconRightWidest:
    case kIconRightSquare:
    case kIconRightHalf:
    case kIconRightThird:
    // The caption area reaches one pixel into the icon's; the other sides are cut with the same
    // overlap.
    case kIconRightMedium: out->w = icon.x - c + 1; break;
    case kIconLeftNarrow:
    case kIconLeftWide:
    case kIconLeftWidest:
    case kIconLeftSquare:
    case kIconLeftHalf:
    case kIconLeftThird:
    case kIconLeftMedium:
        out->x = icon.x + icon.w - 1;
        out->w = right - out->x;
        break;
    case kIconBelowCaption:
    case kIconBottomHalf:
    case kIconBottomThird:
    case kIconBelow2Lines:
    case kIconBelow3Lines:
    case kIconBelow4Lines:
    case kIconBelow5Lines: out->h = icon.y - b + 1; break;
    case kIconAboveCaption:
    case kIconTopHalf:
    case kIconTopThird:
    case kIconAbove2Lines:
    case kIconAbove3Lines:
    case kIconAbove4Lines:
    case kIconAbove5Lines:
        out->y = icon.y + icon.h - 1;
        out->h = bottom - out->y;
        break;
    // There is no caption to place with this layout, so the area is empty.
    case kIconOnly: {
        const int g = std::clamp(bevel / 2, 1, 4);
        *out = CZVRect(m + g, m + g, 0, 0);
        break;
    }
    // An icon in the centre takes nothing away; the caption keeps the whole area.
    default: break;
    }
}

// ---- painting

COLORREF CZVButton::GetPressedTextColor() { return CSetServer::GetPressedShade(GetTextColor()); }

COLORREF CZVButton::GetDisabledTextColor() { return MixColors(GetFaceColor(), GetTextColor(), 0.4); }

int CZVButton::DrawIcon(CZVDC* dc, COLORREF colour) {
    if (!m_icon) return 0;
    CZVRect rect;
    // The rectangle is worked out at each draw, so a changed size, font or layout takes effect
    // with the next paint.
    GetIconRect(&rect);
    m_icon->Draw(GetIconOwner(), dc, rect, colour, !IsEnabled());
    return 1;
}

void CZVButton::DrawReleased(CZVDC* dc) {
    dc->BevelBox(GetFaceColor(), GetBevel() >= GetMargin(), 0, 0, m_width - 1, m_height - 1,
                 std::max(GetBevel(), GetMargin()));
    DrawIcon(dc, GetFaceColor());
}

void CZVButton::DrawPressed(CZVDC* dc) {
    const COLORREF shade = CSetServer::GetPressedShade(GetFaceColor());
    dc->BevelBox(shade, true, 0, 0, m_width - 1, m_height - 1, GetBevel());
    DrawIcon(dc, shade);
}

void CZVButton::PaintCaption(CZVDC* dc, bool pressed) {
    // Both of these layouts use the face for the icon alone, but only while there is an icon;
    // without one the caption is drawn.
    if (m_captionHidden || (m_icon && (m_iconLayout == kIconCentred || m_iconLayout == kIconOnly))) return;
    const CZVString& text = Text();
    if (text.IsEmpty()) return;
    // A held press wins over the disabled colour.
    const COLORREF colour = pressed ? GetPressedTextColor() : !IsEnabled() ? GetDisabledTextColor() : GetTextColor();
    CZVRect inner;
    GetInnerRect(&inner);
    const bool multiLine = text.Find('\n') >= 0;
    // A line break sets the multi-line bit, which otherwise asks for
    // vertical text; a caption with lines is never turned.
    const bool vertical = HasFlag(kFlagUprightClockwise) || (HasFlag(kFlagMultiLine) && !multiLine);
    // Along runs in the direction of the text and across over its lines, so turned text swaps
    // them: an inner area 30 wide and 100 high gives 100 along and 30 across.
    const int along = vertical ? inner.h : inner.w, across = vertical ? inner.w : inner.h;
    // An upright caption is turned from a picture keyed on black, which takes the plain font's
    // solid pixels only; a caption across the face is drawn in the window's text font.
    const FontKind font = vertical ? kFontPlain : GetTextFont();
    // A caption too large for the face shrinks until every line fits in the font it is drawn in;
    // one that does not fit even at the smallest size is shortened.
    const int size = m_captionSize.Get(dc->Measure(), text, GetFontSize(), kSmallestCaptionSize, along, across, font);
    // A size of 0 means that nothing fitted. The text is then drawn at the smallest size, or at
    // its own if that is smaller still.
    dc->SetFont(size ? size : std::min(GetFontSize(), kSmallestCaptionSize), 0, font);
    dc->SetColor(colour);
    // The shortened text is kept between paints and made again only after the text has changed. A
    // caption with line breaks is never shortened.
    if (IsTextChanged() || m_shownCaption.IsEmpty()) {
        m_shownCaption = multiLine || size ? text : dc->EllipsizeText(text, along);
        SetTextChanged(0);
    }
    if (vertical)
        DrawVerticalText(*dc, m_shownCaption, dc->GetFontSize(), 0, inner, HasFlag(kFlagUprightClockwise),
                         kTextCentred);
    else
        dc->DrawText(m_shownCaption, inner, GetTextFormat());
}

void CZVButton::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    // A press still held on a button that shows its presses shows in every paint of it.
    const bool pressed = m_pressed && ShowsPressedFace();
    if (pressed)
        DrawPressed(dc);
    else
        DrawReleased(dc);
    PaintCaption(dc, pressed);
}

// ---- touch

int CZVButton::OnLButtonDown(int x, int y, int keys) {
    if (!IsEnabled()) return CZVWindow::OnLButtonDown(x, y, keys);
    // Returning 0 leaves the touch to others: the button is already held, hidden or not under the
    // finger.
    if (m_pressed || !IsShown() || !HitTest(x, y)) return 0;
    // Guards against a bouncing finger: 60 ms after a click the press is swallowed, at 120 ms it
    // counts. A button with a double-click command has to let quick presses through.
    if (platform::TicksSince(m_lastClickTick) < kSwallowMs && m_doubleClickId == kNoCommand) return 1;
    Play(m_pressSound);
    // Pressed before the press command runs: a transition it starts shows the pressed face first.
    m_pressed = true;
    m_inside = true;
    if (ShowsPressedFace()) Redraw();
    if (m_pressId != kNoCommand) OnCommand(m_pressId);
    // With the capture, the release reaches this button even when the finger has slid off it.
    if (platform::TabletWindow* native = GetRootHwnd()) native->SetCapture(true);
    const uint32_t now = platform::GetTickCount();
    if (m_autoRepeat) {
        SetTimer(kRepeatTimerMs);
        // Each press starts again at the slow end. Both ticks share one moment, so the delay and
        // the first interval run from the press itself.
        m_currentInterval = m_initialInterval;
        m_lastRepeatTick = now;
        m_repeatStartTick = now;
    }
    m_pressTick = now;
    return 1;
}

void CZVButton::DropPress() {
    // The native window is asked for only while the button still has a host. Nothing is redrawn
    // here; that is left to the callers.
    if (GetHost())
        if (platform::TabletWindow* native = GetRootHwnd()) native->SetCapture(false);
    m_pressed = false;
    m_inside = false;
    KillTimer();
}

int CZVButton::OnLButtonUp(int x, int y, int keys) {
    if (!IsEnabled()) {
        // Disabled while held: the press ends here rather than keeping the
        // capture for good.
        if (m_pressed) {
            DropPress();
            return 1;
        }
        return CZVWindow::OnLButtonUp(x, y, keys);
    }
    if (!m_pressed) return 0;
    // The press ends before any command runs, so whatever a command paints shows the button
    // released.
    DropPress();
    if (ShowsPressedFace() && IsShown()) Redraw();
    const bool flash = (CSetServer::CurrentFlags() & kStyleClickFlash) != 0;
    const bool inside = HitTest(x, y) != 0;
    // A release command is sent wherever the finger lifts and takes the place of the click: no
    // click sound and no click command follow.
    if (m_releaseId != kNoCommand) {
        if (inside && flash && !(m_lookFlags & kLookNoTouchPaint)) StartHighlight();
        OnCommand(m_releaseId);
        return 1;
    }
    // Sliding off before letting go cancels the click.
    if (!inside) return 0;
    Play(m_clickSound);
    // Has to be worked out before m_lastClickTick is overwritten below. A release 250 ms after the
    // last click is a double click, one after 350 ms is a plain click. The first click of the pair
    // has already sent its own command.
    const bool doubleClick = m_doubleClickId != kNoCommand && platform::TicksSince(m_lastClickTick) < kDoubleClickMs;
    const int id = doubleClick ? m_doubleClickId : m_clickId;
    m_lastClickTick = platform::GetTickCount();
    // A hold that outlasted the delay belongs to the repeats, so letting go adds no click: with a
    // delay of 500, a 200 ms tap sends the command here and a 700 ms hold does not.
    if (m_autoRepeat && platform::TicksSince(m_repeatStartTick) >= m_delay) return 1;
    if (flash && GetStyleClass() != kClassTabRow && GetStyleClass() != kClassPanel) StartHighlight();
    OnCommand(id);
    return 1;
}

// ---- auto repeat

bool CZVButton::RepeatDue(int* count) {
    *count = 1;
    const uint32_t sinceLast = platform::TicksSince(m_lastRepeatTick);
    // Without a ramp time the interval stays as the press set it, and the count stays 1.
    if (m_rampTime) {
        const uint32_t e = platform::TicksSince(m_repeatStartTick);
        if (e < m_delay) {
            m_currentInterval = m_initialInterval;
            return false;
        }
        // Once the ramp is over the final interval holds, and the count makes up for late timer
        // calls: 70 ms since the last repeat at an interval of 20 gives 3.
        if (e >= static_cast<uint32_t>(m_delay) + m_rampTime) {
            m_currentInterval = m_finalInterval;
            *count = static_cast<int>(Clamp(sinceLast / m_finalInterval, 1, kMaxRepeatCount));
        } else {
            // Interpolated in signed arithmetic and kept between the two
            // intervals, so that a ramp may slow down as well as speed up.
            const int64_t t = e - m_delay;
            const int64_t span = static_cast<int64_t>(m_finalInterval) - m_initialInterval;
            // From 200 to 50 over a ramp of 1000 ms, 400 ms into the ramp: 200 - 150 * 400 / 1000
            // = 140.
            const int64_t interval = m_initialInterval + span * t / m_rampTime;
            m_currentInterval = static_cast<uint16_t>(std::clamp<int64_t>(
                interval, std::min(m_initialInterval, m_finalInterval), std::max(m_initialInterval, m_finalInterval)));
            // Early in the ramp each repeat counts once. Later ones catch up: an interval of 95
            // with 200 ms since the last repeat gives 2.
            if (t > static_cast<int64_t>(m_finalInterval) + m_delay)
                *count = static_cast<int>(Clamp(sinceLast / m_currentInterval, 1, kMaxRepeatCount));
        }
    }
    return sinceLast >= m_currentInterval;
}

void CZVButton::OnTimer() {
    if (!m_pressed || !m_autoRepeat) return;
    // A button disabled while held gets no further repeats, and its press ends here without a
    // command.
    if (!IsEnabled()) {
        DropPress();
        return;
    }
    int count = 1;
    if (!RepeatDue(&count)) return;
    // Set before the command runs, so the time the command takes counts towards the next interval.
    m_lastRepeatTick = platform::GetTickCount();
    // The parent is offered the id together with the count first. If it does not take that, it
    // gets the command once, whatever the count was.
    if (m_parent && !m_parent->OnChildCommand(m_clickId, count)) m_parent->OnCommand(m_clickId);
}
