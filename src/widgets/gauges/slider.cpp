/*
 * Lets the user drag a thumb along a track and turns its pixels into integers of a range. The
 * position is stored in the direction the thumb moves, so a vertical slider holds a mirrored
 * value: SetPosition, SetRange and GetPosition convert, while painting and dragging use the stored
 * number as it is. A press records where the drag began, moves are worked out from that record,
 * and the release may put back a fixed value. The parent is sent just the command id and has to
 * ask for the position.
 */
#include "widgets/gauges/slider.h"

#include <algorithm>
#include <string>

#include "gfx/dibdc.h"
#include "gfx/icon.h"
#include "gfx/skinservices.h"
#include "gfx/zvdc.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/style/setserver.h"

CZVSlider::CZVSlider(CZVWindow* parent, CZVRect rect, int command, int minimum, int maximum, int thumbRadius,
                     int margin, int sliderFlags)
    : CZVLevelBar(parent, rect, 1, 0),
      m_command(command),
      m_minimum(minimum),
      m_maximum(std::max(maximum, minimum)),
      m_sliderFlags(sliderFlags) {
    SetOpaque(0);
    CZVRect client;
    GetClientRect(&client);
    m_track = std::make_unique<CZV3DButton>(this, client, -1, kClassLargeButton);
    // A margin below 0 takes the larger of the bevel and margin the new button reports, say 4 and
    // 6 giving 6. Both must be read before SetMargin and SetBevel below overwrite them.
    m_trackMargin = margin >= 0 ? margin : std::max(m_track->GetBevel(), m_track->GetMargin());
    // The track is drawn in what lies behind the slider, its thumb and caption over it.
    const COLORREF trackColour = GetColorBehind();
    m_track->SetFaceColor(trackColour);
    m_track->SetBackColor(trackColour);
    m_track->SetStyleBit(k3DBaseSurface, true);
    if (thumbRadius >= 0) m_track->SetCornerRadius(thumbRadius);
    m_track->SetMargin(m_trackMargin);
    m_track->SetBevel(0);

    const int along = IsVertical() ? m_height : m_width;
    const int across = IsVertical() ? m_width : m_height;
    const int thickness = across - 2 * m_trackMargin;
    // The thumb is never longer than the room along the track: a longer one would reach past the
    // slider, cut where the slider alone is painted and drawn over its neighbours where the parent is.
    const int room = std::max(along - 2 * m_trackMargin, 0);
    // With a thickness of 30, a room of 200 gives a thumb of 50, a room of 400 is capped at 80,
    // and a room of 20 gives 20.
    const int length = std::min(std::max(std::min(room / 4, kMaxThumbLength), thickness), room);
    const CZVRect thumb = IsVertical() ? CZVRect(0, 0, thickness, length) : CZVRect(0, 0, length, thickness);
    m_thumb = std::make_unique<CZV3DButton>(this, thumb, -1, kClassLargeButton);
    m_thumb->SetBevel(m_trackMargin);
    m_thumb->SetMargin(0);
    m_thumb->SetBackColor(0);
    m_thumb->SetStyleBit(k3DGlow, true);
    if (thumbRadius >= 0) m_thumb->SetCornerRadius(thumbRadius);
}

CZVSlider::~CZVSlider() = default;

// Negative when the slider is shorter than its two margins, so callers must guard: GetThumbOffset
// raises it to 0 and OnMouseMove gives up before dividing by it.
int CZVSlider::GetTrackLength() const {
    if (!m_track || !m_thumb) return IsVertical() ? m_height : m_width;
    return IsVertical() ? m_height - 2 * m_trackMargin - m_thumb->GetHeight()
                        : m_width - 2 * m_trackMargin - m_thumb->GetWidth();
}

// A position of 20 in 0..50, with a margin of 4 and a track of 200, gives 4 + 20 * 200 / 50 = 84.
// An empty range rests at the margin, which also avoids dividing by 0.
int CZVSlider::GetThumbOffset() const {
    const int range = m_maximum - m_minimum;
    if (range <= 0) return m_trackMargin;
    return m_trackMargin + static_cast<int>(int64_t{m_position.value_or(m_minimum) - m_minimum} *
                                            std::max(GetTrackLength(), 0) / range);
}

// A drag in progress wins over values from outside. A vertical slider stores the mirrored value so
// that the maximum lies at the top: in 10..20, 12 is stored as 18. An empty m_position equals no
// number, so the first call takes effect even for the minimum. The parent is not told.
void CZVSlider::SetPosition(int value, bool redraw) {
    if (m_dragging) return;
    value = std::clamp(value, m_minimum, m_maximum);
    const int stored = IsVertical() ? m_maximum - value + m_minimum : value;
    if (stored == m_position) return;
    m_position = stored;
    if (redraw) Redraw();
}

void CZVSlider::SetRange(int minimum, int maximum) {
    // Read before the limits change, because a mirrored position only makes sense with the range
    // it was stored under. A vertical 0..10 holding 8 stores 2; in 0..20 it must store 12 to go on
    // reading 8.
    const std::optional<int> value = GetPosition();
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    if (!value) return;
    const int kept = std::clamp(*value, m_minimum, m_maximum);
    m_position = IsVertical() ? m_maximum - kept + m_minimum : kept;
}

std::optional<int> CZVSlider::GetPosition() const {
    if (!m_position || !IsVertical()) return m_position;
    return m_maximum - *m_position + m_minimum;
}

int CZVSlider::Along(int x, int y) {
    ZVPoint p;
    ToLocal(&p, x, y);
    return IsVertical() ? p.y : p.x;
}

int CZVSlider::OnLButtonDown(int x, int y, int) {
    if (!HitTest(x, y) || !IsEnabled()) return 0;
    const int c = Along(x, y);
    const int offset = GetThumbOffset();
    const int extent = IsVertical() ? m_thumb->GetHeight() : m_thumb->GetWidth();
    // The test for a position also protects the dereference below.
    if (!m_position || c < offset || c > offset + extent) return 0;
    m_pressCoordinate = c;
    m_pressPosition = *m_position;
    m_dragging = true;
    Redraw();
    return 1;
}

int CZVSlider::OnMouseMove(int x, int y, int keys) {
    if (!m_dragging) return 0;
    // The button was let go without a release arriving here, so the drag ends now; otherwise the
    // thumb would stick to the pointer.
    if (!(keys & 0x1)) {
        OnLButtonUp(x, y, keys);
        return 1;
    }
    const int track = GetTrackLength();
    if (track <= 0) return 1;
    // Measured from the press and not from the last move, so rounding does not add up. In 0..100
    // on a track of 200, 30 pixels move the position by 15.
    const int64_t moved = int64_t{Along(x, y) - m_pressCoordinate} * (m_maximum - m_minimum) / track;
    const int position = static_cast<int>(std::clamp<int64_t>(moved + m_pressPosition, m_minimum, m_maximum));
    if (position != m_position) {
        // Written directly, since SetPosition refuses values during a drag and would mirror this
        // one, which is already in stored form.
        m_position = position;
        if (m_parent) m_parent->OnCommand(m_command);
        Redraw();
    }
    return 1;
}

int CZVSlider::OnLButtonUp(int, int, int) {
    if (!m_dragging) return 0;
    // Cleared first, or SetPosition would ignore the return value. The command goes out last, so a
    // parent that asks for the position gets the value put back.
    m_dragging = false;
    if (m_returnPosition) SetPosition(*m_returnPosition, true);
    Redraw();
    if (m_parent) m_parent->OnCommand(m_command);
    return 1;
}

void CZVSlider::Enable(bool enable, bool redraw) {
    if (enable == IsEnabled()) return;
    SetEnabledState(enable);
    if (!redraw) return;
    if (m_dragging && m_returnPosition) {
        m_dragging = false;
        SetPosition(*m_returnPosition, false);
    }
    Redraw();
}

void CZVSlider::FlushImageCache() {
    m_track->FreeImages();
    CZVLevelBar::FlushImageCache();
}

void CZVSlider::SetEndIcons(const CZVString& left, const CZVString& right) {
    m_leftIcon = CopyOfCachedIcon(left);
    m_rightIcon = CopyOfCachedIcon(right);
    // New icons get a wait of their own at the next paint that draws them.
    m_iconsWaited = false;
}

void CZVSlider::DrawIcon(CZVIcon* icon, CZVDC* dc, CZVRect box) {
    if (!icon) return;
    if (!m_iconsWaited) icon->WaitLoaded();
    icon->Draw(this, dc, m_track->GetFaceColor(), box, IsEnabled() ? 0 : static_cast<int>(CZVIcon::kDisabled), nullptr);
}

void CZVSlider::OnPaint(CZVDC* dc) {
    MarkPainted();
    if (CDibDC* track = m_track->GetNormalImage())
        dc->TransparentBlt(0, 0, track, 0, 0, track->GetRequestedWidth(), track->GetHeight(), 0);
    if (m_position && IsEnabled()) {
        CDibDC* thumb = m_thumb->GetNormalImage();
        const int offset = GetThumbOffset();
        const int x = IsVertical() ? m_trackMargin : offset;
        const int y = IsVertical() ? offset : m_trackMargin;
        if (thumb && (m_sliderFlags & kSkinnedThumb)) {
            if (!thumb->GetRegion())
                thumb->NewRegion()->AddRoundRect(thumb->GetRequestedWidth(), thumb->GetHeight(), 0,
                                                 m_thumb->GetCornerRadius(), -1);
            Skins().DrawWithSkin(dc, thumb, ToRootX(x), ToRootY(y), x, y, thumb->GetRequestedWidth(),
                                 thumb->GetHeight(), 1);
        } else if (thumb) {
            dc->TransparentBlt(x, y, thumb, 0, 0, thumb->GetRequestedWidth(), thumb->GetHeight(), 0);
        }
    }
    if (IsVertical()) return;
    CZVRect area;
    m_track->GetInnerRect(&area);
    dc->SetFont(GetFontSize(), 0, 1);
    dc->SetColor(GetTextColor());
    CZVString caption = GetText();
    const std::string text = caption.GetAnsi();
    // "Bass\t+3" puts "Bass" at the left and "+3" at the right. Text without a tab, or starting
    // with one, is drawn whole in the normal format.
    const size_t tab = text.find('\t');
    if (tab == std::string::npos || tab == 0) {
        dc->DrawText(GetText(), area, GetTextFormat());
    } else {
        dc->DrawText(CZVString(text.substr(0, tab).c_str()), area, kTextLeftCentred);
        dc->DrawText(CZVString(text.substr(tab + 1).c_str()), area, kTextRightCentred);
    }
    // Each icon is centred in a square as wide as the slider is high: a height of 40 and a font
    // size of 16 put the left one at 12..28 in both directions. A slider too low for icons returns
    // before m_iconsWaited is set, so the wait stays due.
    const int size = std::min(GetFontSize(), m_height / 2 - 1);
    if (size <= 0) return;
    const int top = m_height / 2 - size / 2;
    DrawIcon(m_leftIcon.get(), dc, CZVRect(m_height / 2 - size / 2, top, size, size));
    DrawIcon(m_rightIcon.get(), dc, CZVRect(m_width - m_height / 2 - size / 2, top, size, size));
    m_iconsWaited = true;
}
