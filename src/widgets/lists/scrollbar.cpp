/*
 * Turns arrow commands, track presses and thumb drags into one clamped position, which ScrollTo
 * passes on to the target. A new range drops the rendered faces, and EnsureFaces rebuilds them at
 * the next draw or press between the arrows, so the thumb's geometry is current only after that
 * call. OnLButtonDown picks a drag mode, which OnMouseMove and the paging timer follow until
 * OnLButtonUp sets it back to kNone. SetPosition moves the thumb without calling the target.
 */
#include "widgets/lists/scrollbar.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "gfx/dibdc.h"
#include "gfx/skinservices.h"
#include "platform/clock.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/lists/plaingloss.h"
#include "widgets/style/setserver.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kMinThumb = 40;
constexpr int kPagingTimerMs = 100;
constexpr uint32_t kPagingDelayMs = 250;
// In pixels, measured from the last move that was acted on, so a jitter of one pixel does not
// scroll.
constexpr int kDragThreshold = 2;
constexpr int kArrowShadeDepth = 75;

}  // namespace

std::unique_ptr<CZVWindow> MakeScrollBar(CZVWindow* parent, CZVWindow* target, CZVRect rect) {
    return std::make_unique<CZVScrollBar>(parent, target, rect);
}

CZVScrollBar::CZVScrollBar(CZVWindow* parent, CZVWindow* target, CZVRect rect)
    : CZVWindow(parent, rect, kClassScrollBar),
      m_target(target),
      m_barColor(GetFaceColor()),
      m_trackColor(MixColors(parent ? parent->GetFaceColor() : 0, GetFaceColor(), 0.25)),
      m_pressTick(platform::GetTickCount()) {
    SetCornerRadius(std::min(GetCornerRadius(), m_width / 2));
    SetCornerRadius(std::min(GetCornerRadius(), m_height / 3));
    Layout();
}

// The arrows go with the children.
CZVScrollBar::~CZVScrollBar() {
    m_trackButton.reset();
    m_thumbButton.reset();
}

// Square arrows, held to a third of the height so that the track keeps at least a third: a bar 40
// wide and 90 high gets arrows of 30.
int CZVScrollBar::GetArrowSize() const { return std::min(m_width, m_height / 3); }

int CZVScrollBar::Clamp(int pos) const {
    // Lowered to the last page first: content shorter than the page has only position 0.
    pos = std::min(pos, m_total - m_page);
    // With a page of 100 and a total of 60 the line above gives -40, which becomes 0 here.
    return std::max(pos, 0);
}

void CZVScrollBar::SetRange(int page, int total) {
    m_page = page;
    m_total = total;
    // Shrunken content pulls the position back: 300 becomes 200 for a page of 200 and a total of
    // 400. The target is not told.
    m_position = Clamp(m_position);
    Layout();
}

void CZVScrollBar::Layout() {
    // The thumb's height depends on the range, so the faces go; m_thumbTop and m_thumbBottom keep
    // their old values until EnsureFaces runs.
    m_trackButton.reset();
    m_thumbButton.reset();
    const int a = GetArrowSize();
    // An arrow that exists is moved, never rebuilt: the range changes while
    // a finger holds an arrow (the target lays itself out as it scrolls),
    // and the held button must outlive its own press.
    m_upArrow = PlaceArrow(m_upArrow, CZVRect(0, 0, m_width, a), "TRANSPORT\\ICON32UP", kScrollUpId);
    m_downArrow = PlaceArrow(m_downArrow, CZVRect(0, m_height - a, m_width, a), "TRANSPORT\\ICON32DOWN", kScrollDownId);
}

CZV3DButton* CZVScrollBar::PlaceArrow(CZV3DButton* arrow, CZVRect rect, const char* icon, int id) {
    if (arrow) {
        // The images were rendered for the old size; a move alone keeps them.
        if (arrow->GetWidth() != rect.w || arrow->GetHeight() != rect.h) arrow->FreeImages();
        arrow->SetRect(rect);
    } else {
        arrow = AddIconButton(this, rect, id, GetStyleClass(), icon, 1);
    }
    StyleArrowButton(arrow, id);
    return arrow;
}

void CZVScrollBar::StyleArrowButton(CZV3DButton* button, int id) {
    button->SetFaceColor(m_barColor);
    button->SetBackColor(m_parent ? m_parent->GetFaceColor() : 0);
    button->SetAutoRepeat(1);
    // The arrow steps on its press; its release ends in the bar.
    button->SetPressIds(id, kScrollReleaseId);
    button->SetRepeatTiming(50, 10, 250, 500);
    button->SetFontSize(button->GetWidth() / 2);
    button->SetIconLayout(kIconCentred);
    button->SetBevel(std::min(button->GetBevel(), button->GetWidth() / 4));
    button->SetMargin(0);
    button->SetShadeDepth(kArrowShadeDepth);
}

// ---- drawing

void CZVScrollBar::EnsureFaces() {
    const int a = GetArrowSize();
    const int total = std::max(m_total, 1);
    // A missing thumb also means that m_trackLength is out of date; the two are worked out
    // together.
    if (!m_thumbButton) {
        m_trackLength = m_height - 2 * a;
        // Content shorter than the page shows a thumb over the whole track, never past it.
        int thumb = std::min(static_cast<int>(m_trackLength * (static_cast<double>(m_page) / total)), m_trackLength);
        // A thumb raised to the minimum takes its extra height off the length that positions are
        // scaled by. On a track of 220, page 100 of 1000 gives 22, so the thumb becomes 40 and the
        // length 202; at the last position, 900, it then starts about 181 below the up arrow
        // instead of 198.
        if (thumb < kMinThumb) {
            m_trackLength += thumb - kMinThumb;
            thumb = kMinThumb;
        }
        m_thumbButton = std::make_unique<CZV3DButton>(this, CZVRect(0, 0, m_width, thumb), kNoCommand, GetStyleClass());
        StyleArrowButton(m_thumbButton.get(), kNoCommand);
        m_thumbButton->SetColors(m_barColor, 0);
        m_thumbButton->SetStyleBit(k3DGlow, true);
        if (m_trackButton && m_trackButton->GetCornerRadius() != m_thumbButton->GetCornerRadius())
            m_trackButton.reset();
    }
    // Made after the thumb, whose corner radius it copies.
    if (!m_trackButton) {
        m_trackButton =
            std::make_unique<CZV3DButton>(this, CZVRect(0, 0, m_width, m_height - 2 * a), kNoCommand, GetStyleClass());
        StyleArrowButton(m_trackButton.get(), kNoCommand);
        m_trackButton->SetCornerRadius(m_thumbButton->GetCornerRadius());
        m_trackButton->SetColors(m_trackColor, m_parent ? m_parent->GetFaceColor() : 0);
    }
    PlaceThumb();
}

void CZVScrollBar::PlaceThumb() {
    if (!m_thumbButton) return;
    // A double, since whole-number division would give 0 for content longer than the track. Length
    // 220, total 440 and position 100 put the thumb 50 below the up arrow.
    const double total = std::max(m_total, 1);
    m_thumbTop = static_cast<int>(m_trackLength / total * m_position) + GetArrowSize();
    m_thumbBottom = m_thumbTop + m_thumbButton->GetHeight();
}

void CZVScrollBar::Draw(CZVDC* dc) {
    dc->PushClipXYWH(0, 0, m_width, m_height);
    DrawTrackAndThumb(dc);
    dc->PopClip();
}

void CZVScrollBar::DrawTrackAndThumb(CZVDC* dc) {
    CPlainGloss plain;
    EnsureFaces();
    const int a = GetArrowSize();
    CDibDC* track = m_trackButton->GetNormalImage();
    CDibDC* thumb = m_dragMode == kThumb ? m_thumbButton->GetPressedImage() : m_thumbButton->GetNormalImage();
    if (!track || !thumb) return;
    if (m_trackButton->IsSkinned() && m_trackButton->IsOnBaseSurface()) {
        // The thumb is drawn into a clone, so the track button's own image stays free of it.
        // m_thumbTop counts from the bar's top and the clone from the track's, hence the
        // subtraction of the arrow size.
        std::unique_ptr<CDibDC> copy(track->Clone());
        if (!copy) return;
        copy->TransparentBlt(0, m_thumbTop - a, thumb, 0, 0, thumb->GetRequestedWidth(), thumb->GetHeight(), 0);
        Skins().DrawImage(dc, copy.get(), 0, a, copy->GetRequestedWidth(), copy->GetHeight(), 0);
        return;
    }
    dc->BitBltAll(track, 0, a);
    Skins().DrawImage(dc, thumb, 0, m_thumbTop, thumb->GetRequestedWidth(), thumb->GetHeight(), 0);
}

void CZVScrollBar::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    Draw(dc);
}

// ---- position

void CZVScrollBar::SetPosition(int pos, bool redraw) {
    pos = Clamp(pos);
    if (pos == m_position) {
        // An unchanged position still has to bring up a bar that was never painted.
        if (!IsPaintedOnce() && redraw) Redraw();
        return;
    }
    m_position = pos;
    PlaceThumb();
    if (redraw) Redraw();
}

void CZVScrollBar::ScrollTo(int pos) {
    pos = Clamp(pos);
    if (pos == m_position) return;
    // Stored before the target hears of it, so a target that answers with the same position is
    // stopped by the comparison above and cannot loop.
    m_position = pos;
    PlaceThumb();
    Redraw();
    ScrollTarget();
}

void CZVScrollBar::ScrollTarget() {
    if (m_target) m_target->OnScroll(m_position);
}

int CZVScrollBar::OnChildCommand(int id, int count) {
    // The low 16 bits carry the number of steps: 3 with a step of 20 moves by 60.
    const int steps = count & 0xFFFF;
    if (id == kScrollUpId) {
        ScrollTo(m_position - steps * m_step);
        return 1;
    }
    if (id == kScrollDownId) {
        ScrollTo(m_position + steps * m_step);
        return 1;
    }
    return id == kScrollReleaseId;
}

// ---- touch

int CZVScrollBar::InUpperTrack(int, int y) const { return GetArrowSize() < y && y < m_thumbTop; }

int CZVScrollBar::InLowerTrack(int, int y) const { return m_thumbBottom < y && y < m_height - GetArrowSize(); }

int CZVScrollBar::OnLButtonDown(int x, int y, int keys) {
    if (!IsShown() || !HitTest(x, y)) return 0;
    const int a = GetArrowSize();
    ZVPoint p;
    ToLocal(&p, x, y);
    // The ends belong to the arrow buttons, which are children and get the press through the base
    // class.
    if (p.y < a || p.y > m_height - a) return CZVWindow::OnLButtonDown(x, y, keys);
    // The tests below compare with the thumb's edges, which are stale after a change of range.
    EnsureFaces();
    if (m_thumbTop < p.y && p.y < m_thumbBottom) {
        m_dragMode = kThumb;
        Redraw();
        // Kept with m_pressY so that a drag is worked out from its start, not from the previous
        // move.
        m_dragStartPosition = m_position;
    } else if (InUpperTrack(p.x, p.y)) {
        m_dragMode = kPageUp;
    } else if (InLowerTrack(p.x, p.y)) {
        m_dragMode = kPageDown;
    }
    if (m_dragMode != kNone && m_target) m_target->OnScrollFade(true);
    m_pressY = p.y;
    m_lastDragY = p.y;
    // Comes after m_pressY is set: the first page is stepped at once, and StepPage compares the
    // thumb with that point.
    if (m_dragMode == kPageUp || m_dragMode == kPageDown) StartPaging();
    return 1;
}

void CZVScrollBar::StartPaging() {
    m_pressTick = platform::GetTickCount();
    SetTimer(kPagingTimerMs);
    StepPage();
}

// Moves by a page less one step, so a strip of the old view stays visible: page 200 and step 20
// move by 180. Paging ends, and the timer with it, once the thumb has reached the pressed point.
void CZVScrollBar::StepPage() {
    int delta = 0;
    if (m_dragMode == kPageUp && m_thumbTop >= m_pressY)
        delta = m_step - m_page;
    else if (m_dragMode == kPageDown && m_pressY >= m_thumbBottom)
        delta = m_page - m_step;
    else
        KillTimer();
    if (delta) ScrollTo(m_position + delta);
}

void CZVScrollBar::OnTimer() {
    // The press has already moved one page; ticks within the delay are skipped, so with a 100 ms
    // timer the next page comes at about 300 ms and later ones follow at each tick.
    if (platform::TicksSince(m_pressTick) >= kPagingDelayMs) StepPage();
}

int CZVScrollBar::OnMouseMove(int x, int y, int keys) {
    if (m_dragMode != kThumb) return 0;
    // A move with no keys down during a drag is taken as the release.
    if (keys == 0) {
        if (m_target) m_target->OnScrollFade(false);
        OnLButtonUp(x, y, keys);
        return 1;
    }
    ZVPoint p;
    ToLocal(&p, x, y);
    if (std::abs(p.y - m_lastDragY) < kDragThreshold) return 0;
    m_lastDragY = p.y;
    const int track = std::max(m_trackLength, 1);
    // Scales finger travel since the press to content: total 1000 on a length of 200 turns 10
    // pixels into 50. Starting from the press keeps rounding from adding up over many moves, and
    // ScrollTo clamps the result.
    ScrollTo(static_cast<int>(static_cast<double>(m_total) / track * (p.y - m_pressY)) + m_dragStartPosition);
    return 1;
}

int CZVScrollBar::OnLButtonUp(int x, int y, int keys) {
    // Stops paging whatever the mode; a release with no drag under way goes on to the base class.
    KillTimer();
    if (m_dragMode == kNone) return CZVWindow::OnLButtonUp(x, y, keys);
    if (m_target) m_target->OnScrollFade(false);
    // A thumb that was held shows at rest again.
    if (m_dragMode == kThumb) Redraw();
    m_dragMode = kNone;
    return 1;
}
