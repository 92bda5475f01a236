/*
 * Draws a horizontal row of tabs, lets it be dragged or slid sideways, and tells the parent window
 * when a tab is chosen. The tabs draw only caption and icon; the strip draws their outlines, base
 * line and background into one frame. Changes to the row set m_layoutDirty, and the next paint or
 * drag lays the tabs out again. Selecting a tab outside the visible run starts a slide, which
 * OnIdle advances frame by frame until FinishSlide makes m_targetFirst the first visible tab. A
 * slide is under way while m_slideSurface exists, and m_slideOffset is the row's present shift in
 * pixels, positive to the right.
 */
#include "widgets/tabs/tabstrip.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "gfx/cutonpurpose.h"
#include "gfx/cuttext.h"
#include "gfx/dibdc.h"
#include "gfx/shadeedge.h"
#include "gfx/shadeshape.h"
#include "platform/clock.h"
#include "widgets/buttons/buttonicon.h"
#include "widgets/buttons/buttoniconsource.h"
#include "widgets/shade/shadewnd.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/windowhost.h"

namespace {

// Tab outlines are shaded as lightly as the menu tabs.
constexpr int kOutlineDepth = 25;

// Skin level of the compact backgrounds: the overlay mix.

constexpr int kStepMs = 250;
// The cap makes long slides move faster rather than last longer.
constexpr int kLongestSlideMs = 600;

// The sign of tabs does not matter: 1 tab takes 250 ms, 2 take 500, and 3 or more stop at 600.
// Zero still gives 250, for a row that only settles back after a short drag.
int SlideDuration(int tabs) { return std::clamp(std::abs(tabs) * kStepMs, kStepMs, kLongestSlideMs); }

}  // namespace

// Layout mode 1, which panel strips get, puts the tabs at the top with the base line under them.
// Mode 2 puts the base line at the top and lets the tabs hang below it.
CTabStrip::CTabStrip(CZVWindow* parent, CZVRect rect, int styleClass, CZVWindow* owner, COLORREF backColour)
    : CTabContainer(parent, rect, styleClass), m_owner(owner), m_slideStart(platform::GetTickCount()) {
    SetBackColor(backColour);
    m_layoutMode = 2;
    if (styleClass != kClassDefault) {
        if (styleClass == kClassPanel) m_layoutMode = 1;
        if (CSetServer::Get()) m_tabWidth = CSetServer::Get()->GetStyle(styleClass, 0);
    }
}

CTabStrip::~CTabStrip() = default;

// A strip in mode 1 keeps the shaded outlines even when the compact layout is on.
bool CTabStrip::IsCompactLook() { return m_layoutMode != 1 && CSetServer::CurrentCompactLayout(); }

// ---- counting

int CTabStrip::GetVisibleCount() {
    // A tab width of 0 (a style without width) would divide by zero.
    const int v = m_width / std::max(m_tabWidth, 1);
    // The result is at least 1 even for an empty strip, because the width calculations divide by
    // it.
    return std::max(std::min(v, GetTabCount()), 1);
}

// Pixels the row moves per tab. Tabs outside the run each take a sliver off the width first, and
// the rest is shared among the visible ones. An end of style 2 also gives up half the spacing. In
// a stacked row neighbours overlap by the bevel and the corner radius, so a step is shorter than a
// tab.
int CTabStrip::GetStepWidth() {
    const int count = GetTabCount();
    const int v = GetVisibleCount();
    int avail = m_width;
    if (m_leftEnd == 2) avail -= GetSpacing() / 2;
    if (m_rightEnd == 2) avail -= GetSpacing() / 2;
    const int w = (avail - SliverWidth() * std::max(count - v, 0)) / v;
    // OnLButtonUp divides by this, so it must not reach 0.
    return std::max(m_stacked ? w - GetBevel() - GetCornerRadius() : w, 1);
}

// Width of a tab in the run at rest. With a width of 300, slivers of 5 and 6 tabs of which 3 are
// visible, it is (300 - 15) / 3 = 95.
int CTabStrip::FullTabWidth() {
    const int v = GetVisibleCount();
    return (m_width - SliverWidth() * std::max(GetTabCount() - v, 0)) / v;
}

// Step of the drag layout: like GetStepWidth without the end insets.
int CTabStrip::SlideStepWidth() {
    // DragLayout divides by this step, hence the lower bound of 1.
    const int full = FullTabWidth();
    return std::max(m_stacked ? full - GetBevel() - GetCornerRadius() : full, 1);
}

// How far the first visible tab is from the start of the page that holds the selected one, in
// tabs. With 3 visible, tab 7 selected and tab 2 first, it is 3 * 2 - 2 = 4. It is 0 without a
// selection.
int CTabStrip::GetPageOffset() {
    if (m_selected < 0) return 0;
    const int v = GetVisibleCount();
    return v * (m_selected / v) - m_first;
}

void CTabStrip::SetFirstVisible(int first) {
    // The upper bound keeps the run full: with 6 tabs and 4 visible, first is at most 2.
    m_first = std::clamp(first, 0, std::max(GetTabCount() - GetVisibleCount(), 0));
    m_layoutDirty = true;
}

// ---- tabs

void CTabStrip::RemoveAllTabs() {
    while (!m_tabs.IsEmpty()) DestroyChild(m_tabs.RemoveHead());
    // Index 0 rather than -1, so the next tab added is the selected one.
    m_selected = 0;
    m_first = 0;
    m_layoutDirty = true;
}

// The tab width is worked out from the present strip width and kept; GetVisibleCount derives the
// number of tabs shown from it.
void CTabStrip::SetTabsPerRow(int n, int) {
    m_tabWidth = m_width / std::max(n, 1);
    m_layoutDirty = true;
}

// Chooses the tabs per row so that the widest caption fits between two bevels. A strip 400 wide
// with a widest caption of 90 and a bevel of 5 gets 400 / 100 = 4 per row. There are at least 2,
// even where the widest caption then has less room.
void CTabStrip::AutoSizeTabs() {
    int widest = 1;
    CTextMeasure measure;
    for (ZVPOSITION pos = m_tabs.GetHeadPosition(); pos;) {
        auto* tab = m_tabs.GetNext(pos);
        measure.SetFont(tab->GetFontSize(), 0, 1);
        widest = std::max(widest, measure.GetTextSize(tab->GetText()).cx);
    }
    const int n = std::max(m_width / (widest + 2 * GetBevel()), 2);
    SetTabsPerRow(n, GetTabCount());
}

// The list order is the tab's index. The 1 by 1 rectangle only holds until the next Layout, and
// the last argument, 0, leaves the outline to the strip.
CZVWindow* CTabStrip::AddTab(CZVString caption, int id) {
    auto& tab = AddChildTo<CTabButton>(*this, CZVRect(0, 0, 1, 1), id, GetStyleClass(), 0);
    tab.SetFaceColor(GetFaceColor());
    tab.SetShape(GetCornerRadius(), GetBevel(), tab.GetMargin());
    tab.SetSpacing(GetSpacing());
    tab.SetText(caption, false);
    m_tabs.AddTail(&tab);
    m_layoutDirty = true;
    return &tab;
}

// ---- layout

void CTabStrip::PlaceTabs(int runStart, int runCount, int firstWidth, int lastWidth, int full, int sliver) {
    // One bevel of the height is left for the base line, above the tabs in mode 2 and below them
    // in mode 1.
    const int y = m_layoutMode == 2 ? GetBevel() : 0;
    const int h = m_height - GetBevel();
    const int count = GetTabCount();
    int x = 0;
    int i = 0;
    for (ZVPOSITION pos = m_tabs.GetHeadPosition(); pos; ++i) {
        auto* tab = m_tabs.GetNext(pos);
        int kind, w;
        if (i < runStart) {
            kind = m_stacked ? kTabStackedBefore : kTabHidden;
            w = sliver;
        } else if (i < runStart + runCount) {
            kind = kTabVisible;
            w = i == runStart ? firstWidth : i == runStart + runCount - 1 ? lastWidth : full;
        } else {
            kind = m_stacked ? kTabStackedAfter : kTabHidden;
            w = sliver;
        }
        // The last tab takes whatever is left, so that rounding in the divisions leaves no gap at
        // the right end.
        if (i == count - 1) w = m_width - x;
        // A tab squeezed to nothing is hidden whatever its place, so the painting steps pass over
        // it.
        if (w < 1) kind = kTabHidden;
        tab->SetPositionKind(kind);
        tab->SetRect(CZVRect(x, y, std::max(w, 0), h));
        x += std::max(w, 0);
    }
}

// Puts the tabs at their resting places. Captions are fitted here and not in DragLayout's own
// placing, so that they keep their size while the row moves.
void CTabStrip::Layout() {
    const int full = FullTabWidth();
    PlaceTabs(m_first, GetVisibleCount(), full, full, full, SliverWidth());
    FitCaptions();
    m_layoutDirty = false;
}

// Gives the row one common caption size, the smallest that any visible caption needs. If three
// captions of size 14 fit at 14, 11 and 12, all are drawn at 11.
void CTabStrip::FitCaptions() {
    int size = 0;
    for (ZVPOSITION pos = m_tabs.GetHeadPosition(); pos;) {
        auto* tab = m_tabs.GetNext(pos);
        if (tab->GetPositionKind() != kTabVisible || tab->GetText().IsEmpty()) continue;
        // Starts from the caption's given size, not the one last drawn, so that captions grow
        // again when the tabs get wider.
        const int fitted = tab->FitFontSize(tab->GetCaptionSize(), tab->GetText());
        size = size ? std::min(size, fitted) : fitted;
    }
    // No visible tab has a caption, so there is nothing to measure and the sizes stay.
    if (size == 0) return;
    // Tabs outside the run take the size too, so that they match when they slide in.
    for (ZVPOSITION pos = m_tabs.GetHeadPosition(); pos;) {
        auto* tab = m_tabs.GetNext(pos);
        tab->SetFontSize(std::min(tab->GetCaptionSize(), size));
    }
}

void CTabStrip::MakeSlideSurface() {
    m_slideSurface =
        std::make_unique<CDibDC>(std::max(m_width, 1), std::max(m_height, 1), ToRootX(0), ToRootY(0), true);
}

// Paints the row shifted by d pixels into the slide surface, then puts the tabs back. With clamp
// set, d stops where the first or last tab comes fully into view. With force set, the frame is
// drawn even if the offset is unchanged.
void CTabStrip::DragLayout(CZVDC* dc, int d, bool clamp, bool force) {
    // This must come before the tabs are placed for the drag: Paint lays out a dirty strip itself
    // and would undo the shifted placing.
    if (m_layoutDirty) Layout();
    const int v = GetVisibleCount();
    const int sliver = SliverWidth();
    const int full = FullTabWidth();
    const int s = SlideStepWidth();
    if (clamp) d = std::clamp(d, -(s * std::max(GetTabsAfter(), 0)), m_first * s);
    if (d == m_slideOffset && !force) return;
    m_slideOffset = d;
    // Splits d into whole tabs and a remainder of the same sign. With a step of 100, first tab 3
    // and d = 150, k is 1 and r is 50: the run starts at tab 1, which shows 50 pixels more than a
    // sliver, and its last tab loses 50. With d = -150 the run starts at tab 4, which loses 50,
    // and the last tab gains them.
    const int k = d / s;
    const int r = d % s;
    const int first = m_first - k;
    if (d >= 0)
        PlaceTabs(first - 1, v + 1, sliver + r, full - r, full, sliver);
    else
        PlaceTabs(first, v + 1, full + r, sliver - r, full, sliver);
    if (!m_slideSurface) MakeSlideSurface();
    Paint(m_slideSurface.get(), Backdrop::kFill);
    // The tabs go back to their resting places for hit tests.
    Layout();
    if (dc) {
        dc->SetOrigin(ToRootX(0), ToRootY(0));
        dc->BitBlt(0, 0, m_slideSurface.get(), 0, 0, m_width, m_height);
    }
}

// ---- selection

void CTabStrip::Select(int index, bool redraw) {
    if (index == m_selected || index >= GetTabCount()) return;
    const bool notify = m_notifyId != -1 && ((m_selected < 0) != (index < 0));
    m_selected = index < 0 ? -1 : index;
    // When the row has to move, EnsureVisible has already sent the notification and started the
    // slide or marked the layout, so nothing more is due here.
    if (index >= 0 && EnsureVisible(index, redraw)) return;
    if (redraw) Redraw();
    if (notify && m_parent) m_parent->OnCommand(m_notifyId);
}

// Returns how many tabs the run has to move, negative to the left, or 0 when the tab is in it or
// does not exist. With 3 visible from tab 0, tab 4 needs 4 - 3 + 1 = 2.
int CTabStrip::EnsureVisible(int index, bool animate) {
    if (index < 0 || index >= GetTabCount()) return 0;
    const int v = GetVisibleCount();
    int amount = 0;
    if (index < m_first)
        amount = index - m_first;
    else if (index >= m_first + v)
        amount = index - (m_first + v) + 1;
    if (amount == 0) return 0;
    if (m_notifyId != -1 && m_parent) {
        // The parent is told with m_first already at its goal, so a handler that asks the strip
        // sees the coming state. It is set back because the slide starts from the old place.
        m_first += amount;
        m_parent->OnCommand(m_notifyId);
        m_first -= amount;
    }
    if (animate)
        SlideBy(amount);
    else
        SetFirstVisible(m_first + amount);
    return amount;
}

// A click on the selected tab is consumed without telling the parent. Another tab is selected
// first and its id passed on after, so the parent finds the new selection in place. An id that
// belongs to no tab gives 0.
int CTabStrip::OnCommand(int id) {
    int i = 0;
    for (ZVPOSITION pos = m_tabs.GetHeadPosition(); pos; ++i) {
        auto* tab = m_tabs.GetNext(pos);
        if (tab->GetCommandId() != id) continue;
        if (i == m_selected) return 1;
        Select(i, 1);
        return m_parent ? m_parent->OnCommand(id) : 0;
    }
    return 0;
}

// ---- sliding and dragging

void CTabStrip::SlideBy(int n) {
    if (n == 0) return;
    m_slideOffset = 0;
    m_slideBase = 0;
    m_distance = -(n * GetStepWidth());
    m_duration = SlideDuration(n);
    // The clock starts at the first OnIdle, so that time spent before it does not cut the slide
    // short.
    m_restartClock = true;
    MakeSlideSurface();
    m_targetFirst = std::clamp(m_first + n, 0, std::max(GetTabCount() - GetVisibleCount(), 0));
}

// Gives up a slide without going to its target: m_first stays, and the row is laid out where it
// was.
void CTabStrip::DropSlideSurface() {
    m_slideSurface.reset();
    m_slideOffset = 0;
    m_distance = 0;
    m_layoutDirty = true;
}

// Moves by one tab less than a full run, so that one tab stays in view as a guide. With 4 visible
// that is 3 tabs, or fewer if fewer are left; with nothing to the left SlideBy does nothing.
void CTabStrip::PageLeft() {
    const int v = GetVisibleCount();
    const int p = v == 1 ? 1 : v - 1;
    SlideBy(-std::min(m_first, p));
}

void CTabStrip::PageRight() {
    const int v = GetVisibleCount();
    const int p = v == 1 ? 1 : v - 1;
    SlideBy(std::min(std::max(GetTabsAfter(), 0), p));
}

// Goes straight to the target. The surface and the offset are cleared before the redraw, or Paint
// would show the slide's last frame again.
void CTabStrip::FinishSlide(bool redraw) {
    m_slideSurface.reset();
    SetFirstVisible(m_targetFirst);
    m_slideOffset = 0;
    m_distance = 0;
    if (redraw && IsShown()) Redraw();
}

int CTabStrip::OnLButtonDown(int x, int y, int keys) {
    if (IsShown() && HitTest(x, y)) {
        // A running slide is completed first, so that the drag is measured from a resting row.
        if (m_slideSurface) FinishSlide(true);
        m_dragging = true;
        m_slideOffset = 0;
        m_slideBase = 0;
        ZVPoint p;
        ToLocal(&p, x, y);
        m_pressX = p.x;
        m_pressY = p.y;
    }
    // The tabs still get the press, since it may turn out to be a click.
    return CZVWindow::OnLButtonDown(x, y, keys);
}

int CTabStrip::OnMouseMove(int x, int y, int keys) {
    if (!m_dragging) return CZVWindow::OnMouseMove(x, y, keys);
    if (!m_slideSurface) MakeSlideSurface();
    ZVPoint p;
    ToLocal(&p, x, y);
    // The offset is counted from the press and not from the last move, so skipped or rounded moves
    // do not add up.
    MoveRowTo(p.x - m_pressX);
    return 1;
}

// The offset is compared after DragLayout has clamped it: pulling further at either end of the row
// repaints nothing.
void CTabStrip::MoveRowTo(int d) {
    const int before = m_slideOffset;
    DragLayout(nullptr, d, true, false);
    if (m_slideOffset != before) Redraw();
}

// Ends a drag by sliding on to the nearest whole tab, and decides whether the press still counts
// as a click.
int CTabStrip::OnLButtonUp(int x, int y, int keys) {
    // A release during a slide whose clock runs completes the slide and goes no further.
    if (!m_dragging && m_slideSurface && !m_restartClock) {
        FinishSlide(true);
        return 0;
    }
    if (m_dragging && m_slideOffset != 0) {
        ZVPoint p;
        ToLocal(&p, x, y);
        const int dx = p.x - m_pressX;
        const int s = GetStepWidth();
        // Rounds to the nearest step: with a step of 100, a drag of 140 gives 1 and one of 160
        // gives 2. The sign is put back afterwards, as the division works on the absolute value.
        int n = (std::abs(dx) + s / 2) / s;
        if (dx < 0) n = -n;
        n = std::clamp(n, -std::max(GetTabsAfter(), 0), m_first);
        // Dragging to the right brings earlier tabs into view, so n is subtracted.
        m_targetFirst = std::clamp(m_first - n, 0, std::max(GetTabCount() - GetVisibleCount(), 0));
        m_slideBase = m_slideOffset;
        m_slideOffset = 0;
        // The slide covers only what the finger left over: dragged 160 with a goal of 200, it runs
        // the last 40 from a base of 160.
        m_distance = n * s - m_slideBase;
        m_duration = SlideDuration(n);
        m_slideStart = platform::GetTickCount();
        m_restartClock = false;
        m_dragging = false;
        // Beyond a quarter of a tab's width the gesture is a drag: the pressed tabs let go without
        // a click. A shorter one goes on to the tabs as a normal release.
        if (std::abs(dx) > m_tabWidth / 4) {
            for (ZVPOSITION pos = m_tabs.GetHeadPosition(); pos;) {
                auto* tab = m_tabs.GetNext(pos);
                if (tab->IsPressed()) tab->CancelPress();
            }
            return 1;
        }
        return CZVWindow::OnLButtonUp(x, y, keys);
    }
    if (m_dragging && m_slideSurface) {
        // The row never moved: nothing is left to slide.
        m_slideSurface.reset();
    }
    // Cleared, along with any unused surface, before the release is passed on, because a click may
    // select a tab and start a slide of its own.
    m_dragging = false;
    return CZVWindow::OnLButtonUp(x, y, keys);
}

// Moves the slide on by the time passed, speeding up over the first half and slowing down over the
// second. When the time is over, the row rests at its target and the parent is notified.
IdleResult CTabStrip::OnIdle(bool busy) {
    if (!m_slideSurface) return CZVWindow::OnIdle(busy);
    // While the finger holds the row, OnMouseMove alone sets its place.
    if (m_dragging) return IdleResult::kNothing;
    if (m_restartClock) {
        m_slideStart = platform::GetTickCount();
        m_restartClock = false;
    }
    const uint32_t duration = static_cast<uint32_t>(std::max(m_duration, 1));
    const uint32_t distance = static_cast<uint32_t>(std::abs(m_distance));
    // Scaled so that half the distance is covered at half time. For 100 pixels in 250 ms k is 640:
    // after 125 ms the row has moved 15625 * 640 / 200000 = 50 pixels, and after 200 ms it has
    // 2500 * 640 / 200000 = 8 left to go.
    const uint32_t k = distance * 400000u / (duration * duration);
    // The slide's frames only mark the strip: the paint step shows them where the strip may paint,
    // beside a pop-up that opened meanwhile, never under a modal view. So the slide runs on, and
    // ends in its time, whatever stands in front of the strip.
    const uint32_t elapsed = platform::TicksSince(m_slideStart);
    if (elapsed > duration) {
        FinishSlide(true);
        if (m_notifyId != -1 && m_parent) m_parent->OnCommand(m_notifyId);
        return IdleResult::kWorked;
    }
    uint32_t p;
    if (elapsed < duration / 2) {
        p = static_cast<uint32_t>(uint64_t{elapsed} * elapsed * k / 200000u);
    } else {
        const uint64_t left = duration - elapsed;
        p = distance - static_cast<uint32_t>(left * left * k / 200000u);
    }
    const int pos = m_distance < 0 ? -static_cast<int>(p) : static_cast<int>(p);
    // Idle steps can come faster than the row moves a pixel; those draw nothing.
    if (m_slideBase + pos == m_slideOffset) return IdleResult::kNothing;
    MoveRowTo(m_slideBase + pos);
    return IdleResult::kWorked;
}

// ---- painting

std::optional<CZVRect> CTabStrip::GetOpaqueRect() {
    // A parent with a texture may show through, so the strip does not claim to cover its rectangle
    // then.
    if (m_width > 0 && m_height > 0 && !(m_parent && m_parent->GetTexture())) return CZVRect(0, 0, m_width, m_height);
    return std::nullopt;
}

// Draws a tab's caption and icon, cut off where the tab is only partly scrolled in. Such a tab is
// widened to its full size for the drawing, so that its caption is cut rather than laid out anew
// in the narrow room.
void CTabStrip::DrawTabContent(CDibDC* frame, CTabButton* tab, int full, bool firstInRun) {
    const CZVRect placed(tab->GetX(), tab->GetY(), tab->GetWidth(), tab->GetHeight());
    std::optional<CCutOnPurpose> partly;
    if (placed.w < full) {
        partly.emplace(CCutText::Purpose::kPartlyScrolledIntoView);
        frame->SetOrigin(ToRootX(0), ToRootY(0));
        // The clip is in the strip's coordinates, so it is pushed before the origin moves to the
        // tab.
        frame->PushClip(&placed);
        // The first tab of the run keeps its right edge and loses its left part. Placed at 5 with
        // a width of 40 of 95, it is drawn from -50. Any other keeps its left edge.
        tab->SetRect(CZVRect(firstInRun ? placed.x + placed.w - full : placed.x, placed.y, full, placed.h));
    }
    frame->SetOrigin(tab->ToRootX(0), tab->ToRootY(0));
    tab->DrawCaption(frame, false);
    tab->DrawIcon(frame, tab->GetNormalColor());
    if (!partly) return;
    tab->SetRect(placed);
    frame->PopClip();
}

void CTabStrip::Paint(CZVDC* dc, Backdrop) {
    if (!IsShown() || m_width <= 0 || m_height <= 0) return;
    // Midway through a slide the strip shows the slide's last frame, whoever paints it: the tabs
    // stand at their resting places only for hit tests.
    if (m_slideSurface && m_slideOffset != 0 && dc != m_slideSurface.get()) {
        ShowFrame(dc, *m_slideSurface);
        return;
    }
    if (m_layoutDirty) Layout();
    // The frame is drawn strip-sized, so its shapes lie in the strip's own
    // coordinates, and reaches the target in one blit.
    CDibDC frame(m_width, m_height, ToRootX(0), ToRootY(0), true);
    frame.SetOrigin(ToRootX(0), ToRootY(0));
    if (IsCompactLook())
        PaintCompactFrame(&frame);
    else
        PaintFrame(&frame);
    const int full = FullTabWidth();
    bool firstInRun = true;
    for (ZVPOSITION pos = m_tabs.GetHeadPosition(); pos;) {
        auto* tab = m_tabs.GetNext(pos);
        // Slivers have an outline but no room for a caption or an icon.
        if (tab->GetPositionKind() != kTabVisible) continue;
        DrawTabContent(&frame, tab, full, firstInRun);
        firstInRun = false;
    }
    ShowFrame(dc, frame);
    CMenuColumn* menu = FindMenuColumn(*this);
    // The tail lies on the menu column and not in the frame, so it is drawn straight to the
    // target.
    if (!IsCompactLook() && JoinsMenu(menu)) DrawMenuTail(dc, *menu);
}

void CTabStrip::ShowFrame(CZVDC* dc, CDibDC& frame) {
    std::unique_ptr<CZVDC> own;
    dc = PaintContext(dc, &own);
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    dc->BitBlt(0, 0, &frame, 0, 0, m_width, m_height);
    MarkPainted();
}

void CTabStrip::PaintFrame(CDibDC* frame) {
    DrawBackgroundRect(frame, 0, 0, m_width, m_height, m_owner);
    CMenuColumn* menu = FindMenuColumn(*this);
    const int bevel = GetBevel();
    if (m_layoutMode != 1 && menu && menu->FillsColumn() && bevel > 0) {
        CShadeWnd edge(nullptr, CZVRect(0, m_height - bevel, m_width, bevel), 0);
        SetUpBuilder(&edge, GetBackColor(), GetBackColor());
        edge.AddEdge(2, 0, 0, m_width, bevel);
        edge.RenderShapes(frame);
    }
    OnPaint(frame);
    // Tabs after the run overlap leftwards, so they go first, last to first.
    std::vector<CTabButton*> order;
    // Going backwards puts the sliver next to the run on top of those further out. The run itself
    // comes later and covers them all.
    for (ZVPOSITION pos = m_tabs.GetTailPosition(); pos;) {
        auto* tab = m_tabs.GetPrev(pos);
        if (tab->GetPositionKind() == kTabStackedAfter) order.push_back(tab);
    }
    for (ZVPOSITION pos = m_tabs.GetHeadPosition(); pos;) {
        auto* tab = m_tabs.GetNext(pos);
        const int kind = tab->GetPositionKind();
        if (kind != kTabStackedAfter && kind != kTabHidden) order.push_back(tab);
    }
    for (CTabButton* tab : order) DrawOutline(frame, tab);
    // Drawn after the outlines, so that it closes the feet of the other tabs and leaves a gap at
    // the selected one.
    DrawBaseLine(frame, menu);
}

void CTabStrip::SetUpBuilder(CShadeWnd* builder, COLORREF face, COLORREF back) {
    builder->SetColors(face, back);
    builder->SetDepth(kOutlineDepth);
    builder->SetBevel(GetBevel());
}

// Builds one tab's outline as if its rounded corners faced up, and mirrors it at the end for mode
// 2. The selected tab takes the face colour and the others the pressed colour.
void CTabStrip::DrawOutline(CDibDC* frame, CTabButton* tab) {
    const bool selected = tab == GetSelectedTab();
    const int kind = tab->GetPositionKind();
    int x = tab->GetX();
    int w = tab->GetWidth();
    if (!selected && kind != kTabVisible) {
        w += GetCornerRadius();  // a sliver reaches under its neighbour
        if (kind == kTabStackedAfter) x -= GetCornerRadius();
    }
    if (w <= 0) return;
    const int H = m_height;
    int m = GetCornerRadius() + 1;
    int b = GetBevel();
    if (kind == kTabVisible) {
        // Keeps the two corners of a narrow tab from crossing: at a width of 10 each gets 5 at
        // most.
        m = std::min(m, w / 2);
        b = std::min(b, w / 2);
    }
    const bool flushLeft = tab == TabAt(m_tabs, 0) && m_leftEnd == 1 && !MenuFillsColumn();
    // A last tab that ends flush has no right corner or edge; its face runs on to the strip's end.
    const bool flushRight = tab == TabAt(m_tabs, m_tabs.GetCount() - 1) && m_rightEnd == 1;
    const bool leftPart = kind == kTabVisible || kind == kTabStackedBefore || selected;
    const bool rightPart = (kind == kTabVisible || kind == kTabStackedAfter || selected) && !flushRight;
    CShadeWnd builder(nullptr, CZVRect(x, 0, w, H), 0);
    SetUpBuilder(&builder, selected ? tab->GetFaceColor() : tab->GetPressedColor(), GetBackColor());
    int left = 0, right = 0;
    if (leftPart) {
        builder.AddCorner(1, {0, 0, m, m}, 0);
        builder.AddEdgeBounds(1, 0, m, b - 1, H - 1);
        left = m;
    }
    if (rightPart) {
        builder.AddCorner(2, {w - m, 0, m, m}, 0);
        builder.AddEdgeBounds(3, w - b, m, w - 1, H - 1);
        right = m;
    }
    int mitre = 0;
    if ((kind == kTabVisible || kind == kTabStackedAfter) && !rightPart && !flushRight) mitre |= 2;
    if ((kind == kTabVisible || kind == kTabStackedBefore) && !leftPart && !flushLeft) mitre |= 1;
    if (CShadeEdge* top = builder.AddEdgeBounds(0, left, 0, w - right - 1, b - 1)) top->SetCuts(mitre, 0);
    if (!flushLeft) left = std::max(left, b);
    if (!flushRight) right = std::max(right, b);
    // The fill comes in two parts: a band between the corners down to the corner radius, then the
    // body between the side edges.
    builder.AddRect(left, b, w - right - 1, GetCornerRadius());
    if (flushRight)
        builder.AddRect(b, GetCornerRadius(), w - 1, H - 1);
    else
        builder.AddRect(flushLeft ? 0 : b, GetCornerRadius(), w - b - 1, H - 1);
    if (m_layoutMode == 2) builder.MirrorShapes(false, true);  // the rounded corners face down
    builder.RenderShapes(frame);
}

int CTabStrip::MenuFillsColumn() {
    CMenuColumn* menu = FindMenuColumn(*this);
    return menu && menu->FillsColumn();
}

// Draws the bevel where the tabs meet the body, broken at the selected tab so that the tab opens
// into it. An open end runs to the strip's border; a closed one is inset by a bevel to leave room
// for a corner.
void CTabStrip::DrawBaseLine(CDibDC* frame, CMenuColumn* menu) {
    const int b = GetBevel();
    if (b <= 0) return;
    const int count = m_tabs.GetCount();
    const int visible = GetVisibleCount();
    const int sel = m_selected;
    CTabButton* tab = TabAt(m_tabs, sel);
    const bool joined = JoinsMenu(menu);
    const bool leftOpen = m_leftEnd == 1 || m_leftEnd == 2 || joined;
    const bool rightOpen = m_rightEnd == 1 || m_rightEnd == 2;
    const int leftInset = leftOpen ? 0 : b;
    const int rightInset = rightOpen ? 0 : b;
    CShadeWnd line(nullptr, CZVRect(0, m_layoutMode == 2 ? 0 : m_height - b, m_width, b), 0);
    SetUpBuilder(&line, GetFaceColor(), GetFaceColor());
    const bool none = !tab;
    if (!leftOpen && (none || (m_stacked ? sel > 0 : sel != m_first))) line.AddCorner(1, {0, 0, b, b}, 0);
    if (!rightOpen && (none || (m_stacked ? sel != count - 1 : sel != m_first + visible)))
        line.AddCorner(2, {m_width - b, 0, b, b}, 0);
    const auto piece = [&](int x1, int x2, int mitre) {
        if (CShadeEdge* e = line.AddEdgeBounds(0, x1, 0, x2, b - 1)) e->SetCuts(mitre, 0);
    };
    const int leftMitre = tab && tab->GetPositionKind() != kTabHidden ? 8 : 0;
    // Either piece reaches under the whole bevel of the selected tab's side, so that its mitre ends
    // at the side's inner corner, where the tab meets the body.
    // No tab and a tab out of sight draw the same whole line; the stacked row is tested between them.
    if (none) {  // NOLINT(bugprone-branch-clone)
        piece(0, m_width - rightInset - 1, 0);
    } else if (m_stacked && count > visible) {
        if (sel > 0) piece(leftInset, tab->GetX() + b - 1, leftMitre);
        if (sel != count - 1) piece(tab->GetRight() - b + 1, m_width - rightInset - 1, 4);
    } else if (sel < m_first || sel > m_first + visible) {
        piece(0, m_width - rightInset - 1, 0);
    } else {
        // With a bevel of 4, a strip 300 wide, both ends closed and a tab from 100 whose GetRight
        // is 195, the pieces run from 4 to 103 and from 192 to 295.
        piece(leftInset, tab->GetX() + b - 1, leftMitre);
        if (!(m_rightEnd == 1 && sel == count - 1)) piece(tab->GetRight() - b + 1, m_width - rightInset - 1, 4);
    }
    if (m_layoutMode == 2) line.MirrorShapes(false, true);
    line.RenderShapes(frame);
    // This copies over the line's left end, so it has to follow the rendering.
    if (joined && SelectedFirstJoins()) RoundJoinStep(frame);
}

void CTabStrip::RoundJoinStep(CDibDC* frame) {
    CZVWindow* column = MenuWindow();
    if (!column) return;
    // The strip's back colour rounds the step from the menu's tail into the strip.
    const int spacing = column->GetSpacing();
    const int n = spacing + GetBevel();
    CDibDC corner(n, n, 0, 0, true);
    CShadeWnd builder(nullptr, CZVRect(0, 0, n, n), 0);
    SetUpBuilder(&builder, GetBackColor(), GetBackColor());
    builder.AddCorner(6, {0, 0, n, n}, 0);
    builder.RenderShapes(&corner);
    // The corner also spans the menu's spacing, which lies left of the strip. With a spacing of 3
    // and a bevel of 4, columns 3 to 6 of the 7 are copied.
    frame->BitBlt(0, 0, &corner, spacing, 0, n - spacing, n);
}

// The strip joins the menu when it starts at its parent's left border, hangs its tabs down, and
// the menu's last entry is selected.
bool CTabStrip::JoinsMenu(CMenuColumn* menu) {
    return m_x <= 0 && m_layoutMode != 1 && menu && menu->IsLastEntrySelected();
}

bool CTabStrip::SelectedFirstJoins() { return TabAt(m_tabs, m_selected) && m_selected == m_first && m_leftEnd == 0; }

CZVWindow* CTabStrip::MenuWindow() {
    CWindowHost* host = GetHost();
    return host ? host->GetMainMenu() : nullptr;
}

void CTabStrip::DrawMenuTail(CZVDC* dc, CMenuColumn& menu) {
    CZVWindow* column = MenuWindow();
    if (!column) return;
    std::optional<CZVDC> own;
    if (!dc) dc = &own.emplace(column);
    // A selected first tab opens into the column: the tail has no shaded edge then.
    menu.DrawTail(dc, SelectedFirstJoins() ? 0 : 1);
    // Puts the origin back to the strip's for whoever goes on drawing with this context.
    dc->SetOrigin(ToRootX(0), ToRootY(0));
}

// ---- the compact look

void CTabStrip::MakeCompactBackground() {
    const int b = GetBevel();
    m_background = std::make_unique<CDibDC>(m_width, m_height, ToRootX(0), ToRootY(0), true);
    // Kept so that PaintCompactFrame can tell when the strip has moved over the skin.
    m_backgroundAt = {ToRootX(0), ToRootY(0)};
    CDibDC* bg = m_background.get();
    bg->SetOrigin(ToRootX(0), ToRootY(0));
    if (!FillFromSkin(bg, GetFaceColor(), 0, 0, m_width, m_height, kTabSkinLevel))
        bg->FillRect(GetFaceColor(), 0, 0, m_width, m_height, false);
    if (b <= 0) return;
    // Light and shade only: the edges are grey, laid over with the overlay mix.
    const int leftTop = m_x <= 0 ? 0 : b;
    OverlayGreyEdge(bg, 1, CZVRect(0, leftTop, b, m_height - leftTop));
    OverlayGreyEdge(bg, 3, CZVRect(m_width - b, b, b, m_height - b));
    OverlayGreyEdge(bg, 2, CZVRect(0, 0, m_width, b));  // the groove along the top
    OverlayGreyEdge(bg, 0, CZVRect(0, b, m_width, b));
    OverlayGreyEdge(bg, 2, CZVRect(0, m_height - b, m_width, b));
}

void CTabStrip::PaintCompactFrame(CDibDC* frame) {
    // The skin lies at fixed screen places: a strip that moved needs its background anew.
    if (!m_background || m_background->GetRequestedWidth() != m_width || m_background->GetHeight() != m_height ||
        m_backgroundAt.x != ToRootX(0) || m_backgroundAt.y != ToRootY(0))
        MakeCompactBackground();
    // The selection and the arrows go on the frame and not on the kept background, so a new
    // selection does not need it rebuilt.
    frame->BitBlt(0, 0, m_background.get(), 0, 0, m_width, m_height);
    DrawCompactSelection(frame);
    DrawCompactArrows(frame);
}

void CTabStrip::DrawCompactSelection(CDibDC* frame) {
    CTabButton* tab = TabAt(m_tabs, m_selected);
    if (!tab || tab->GetWidth() <= 0) return;
    const int x = tab->GetX(), w = tab->GetWidth();
    if (x + w <= 0 || x >= m_width) return;
    const int bevel = GetBevel();
    const int h = m_height - bevel;
    CSetServer* style = CSetServer::Get();
    const COLORREF colour = style ? style->GetStyleColor(kClassPanel, 0) : GetFaceColor();
    if (!FillFromSkin(frame, colour, x, bevel, w, h, -1)) frame->FillRect(colour, x, bevel, w, h, false);
    // The side edges are a full bevel wide where the tab is at the end of the run, and 2 pixels
    // next to another tab. With 4 visible from tab 2, the right one is full for tab 5.
    const int a = m_selected == m_first ? bevel : 2;
    const int b = m_selected == m_first + GetVisibleCount() - 1 ? bevel : 2;
    const std::unique_ptr<CShadeEdge> edges[] = {
        MakeShadeEdge(0, CZVRect(x, bevel, w, bevel), colour, 0),
        MakeShadeEdge(2, CZVRect(x, m_height - bevel, w, bevel), colour, 0),
        MakeShadeEdge(1, CZVRect(x, bevel, a, h), colour, 10),
        MakeShadeEdge(3, CZVRect(x + w - b + 1, bevel, b, h), colour, 5),
    };
    for (const auto& edge : edges)
        if (edge) edge->Draw(frame, kShadePlain, nullptr);
}

CButtonIcon* CTabStrip::ArrowIcon(std::unique_ptr<CButtonIcon>* own, const char* name) {
    // Made on first use and kept by the caller's pointer. The result can be null, which the
    // drawing code tests for.
    if (!*own) *own = ButtonIcons().MakeNamed(name);
    return own->get();
}

void CTabStrip::DrawCompactArrows(CDibDC* frame) {
    // They only tell that more tabs lie beside the run; a drag scrolls.
    const int e = m_height / 3;
    // The arrows are squares a third of the strip's height, 16 pixels for 48; a strip lower than 3
    // pixels gets none.
    if (e <= 0) return;
    if (m_first > 0)
        if (CButtonIcon* icon = ArrowIcon(&m_leftArrow, "TRANSPORT\\ICON32LEFT"))
            icon->Draw(this, frame, CZVRect(2, m_height - e, e, e), GetFaceColor(), false);
    if (m_first + GetVisibleCount() < GetTabCount())
        if (CButtonIcon* icon = ArrowIcon(&m_rightArrow, "TRANSPORT\\ICON32RIGHT"))
            icon->Draw(this, frame, CZVRect(m_width - e, m_height - e, e, e), GetFaceColor(), false);
}
