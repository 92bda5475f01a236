/*
 * Shows the current source in a three-part bar and lets the user pick another from a list that
 * covers the bottom of the screen while open. Build makes the bar and one option button per
 * source; the buttons stay with the base class, and the list region is created on opening and
 * destroyed on closing. The check marks on those buttons are the shared state: SetSelection and
 * OnCommand set them, OpenList reads them to preselect, and the parent finds the choice through
 * them. They must therefore be right before SendChoice runs.
 */
#include "vistrel/media/audio/sourcelistwnd.h"

#include <algorithm>

#include "gfx/dibdc.h"
#include "platform/report.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/regions/rregionradio.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/painthost.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/windowslide.h"

namespace {

constexpr const char* kArrowIcon = "TRANSPORT\\ICON32_UP_ARROW_GREEN";
constexpr int kListIconFontSize = 28;

}  // namespace

// The list refers to option buttons that the base class owns, so it has to go here, before the
// base destructor frees them. Nothing slides, as the bar itself is going away.
CSourceListWnd::~CSourceListWnd() { DropList(false); }

void CSourceListWnd::Build(const CAudioZone* zone) {
    if (!zone) {
        ReportAssert("sourceselwnd", 943, AssertReach::kGateway);
        return;
    }
    // The Off button doubles as the mark that the bar is already built, so a second Build is
    // reported and changes nothing.
    if (m_offButton) {
        ReportAssert("sourceselwnd", 951, AssertReach::kGateway);
        return;
    }
    CZVRect area;
    GetClientRect(&area);
    // Each end takes a third of the width, but at most twice the bar's height. A 900 by 60 bar
    // gives min(300, 120) = 120 for each end and leaves 660 for the current source.
    const int end = std::min(area.w / 3, 2 * area.h);
    const int bevel = GetBevel();
    m_offButton = &AddChild<CZVCheckButton>(CZVRect(0, 0, end, area.h), kOff, kClassMediumButton);
    m_offButton->CZVWindow::SetText("Off", false);
    m_current = &AddChild<CZVCheckButton>(CZVRect(end, 0, area.w - 2 * end, area.h), kNoCommand, kClassMediumButton);
    m_current->SetMargin(bevel);
    m_current->SetBevel(0);
    m_arrow = &AddChild<CZV3DButton>(CZVRect(area.w - end, 0, end, area.h), kArrow, kClassMediumButton);
    m_arrow->SetIconName(kArrowIcon, kIconKeepLayout);
    for (CZV3DButton* end : {static_cast<CZV3DButton*>(m_offButton), m_arrow}) {
        end->SetBevel(bevel);
        end->SetMargin(0);
    }
    CCaptionFitter fitter(this);
    for (int i = 0; i < zone->GetSourceCount(); ++i) {
        const CAudioSource& source = *zone->GetSource(i);
        CZVCheckButton* button = AddOption(this, CZVRect(0, 0, area.w, area.h),
                                           CSourceOption{source.id, source.kind, source.name, source.iconName});
        if (!source.iconName.IsEmpty()) {
            button->SetIconName(source.iconName, kIconLeftSquare);
            button->SetFontSize(kListIconFontSize);
        }
        fitter.AddWindow(button);
    }
    fitter.Apply(CaptionFontSize());
    NoteBuiltFrom(zone);
}

// Any negative id lights Off. An id that no option has, if it is not negative, leaves Off and
// every option unchecked and the middle button blank. If several options share the id, all are
// checked but the first supplies the caption and icon, which agrees with GetSelectedItem.
void CSourceListWnd::SetSelection(int sourceId, int /*detail*/, bool redraw) {
    if (m_offButton) m_offButton->SetCheck(sourceId < 0, redraw);
    const CSourceOption* shown = nullptr;
    for (int i = 0; i < GetOptionCount(); ++i) {
        const bool on = GetOptionRecord(i).sourceId == sourceId;
        GetOption(i)->SetCheck(on, false);
        if (on && !shown) shown = &GetOptionRecord(i);
    }
    if (!m_current) return;
    // The previous source's icon is taken off first, since a source without an icon name sets none
    // below and would otherwise keep the old one.
    if (m_currentHasIcon) m_current->SetIcon(CZVIconChoice{});
    m_currentHasIcon = shown && !shown->iconName.IsEmpty();
    m_current->CZVWindow::SetText(shown ? shown->name : CZVString(""), false);
    if (m_currentHasIcon) m_current->SetIconName(shown->iconName, kIconLeftSquare);
    m_current->SetCheck(shown != nullptr, false);
    m_current->FreeImages();  // the faces show the old caption
    if (redraw && m_current->IsShown()) m_current->Redraw();
}

int CSourceListWnd::OnCommand(int id) {
    switch (id) {
    case kOptionChosen: {
        // The list's selection has to be read now, because ShowList(false) destroys the region.
        const int chosen = m_list ? m_list->GetSelection() : -1;
        // The parent reads the choice through GetSelectedItem, which goes by these check marks, so
        // they are set before SendChoice.
        for (int i = 0; i < GetOptionCount(); ++i) GetOption(i)->SetCheck(i == chosen, false);
        // The id is copied out before the parent is told; an index outside the options becomes -1,
        // which selects Off.
        const int source = chosen >= 0 && chosen < GetOptionCount() ? GetOptionRecord(chosen).sourceId : -1;
        ShowList(false);
        SendChoice();
        SetSelection(source, 0, true);
        return 1;
    }
    case kListDismissed: {
        ShowList(false);
        // Dismissal sends no command: the check marks still hold the earlier choice, and the bar
        // is set from them again.
        const CSourceOption* item = GetSelectedItem();
        SetSelection(item ? item->sourceId : CSourceOption::kOff, 0, true);
        return 1;
    }
    case kArrow: ShowList(!m_listOpen); return 1;
    case kOff:
        // This clears every source option before the command goes out, so the parent gets null
        // from GetSelectedItem and not the previous source.
        SetSelection(CSourceOption::kOff, 0, true);
        SendChoice();
        return 1;
    default: return 1;
    }
}

// Takes as many columns as fit, then drops columns while the row count still holds all options.
// With 7 options, a 1000 wide screen and 200 wide columns, 5 columns need 2 rows; 4 columns still
// hold 8, 3 would hold 6, so the result is 4 by 2. Zero options or a zero column width still give
// at least a 1 by 1 grid.
void CSourceListWnd::ListGrid(int options, int screenWidth, int columnWidth, int* columns, int* rows) {
    int c = std::clamp(screenWidth / std::max(columnWidth, 1), 1, std::max(options, 1));
    const int r = (options + c - 1) / c;
    while (c > 1 && r * (c - 1) >= options) --c;
    *columns = c;
    *rows = std::max(r, 1);
}

void CSourceListWnd::ShowList(bool show) {
    if ((show != 0) == m_listOpen) return;
    if (show)
        OpenList();
    else
        DropList(true);
}

void CSourceListWnd::OpenList() {
    CWindowHost* host = GetHost();
    const int options = GetOptionCount();
    // With no host or no options the list stays closed and m_listOpen stays false, so a later
    // press of the arrow tries again.
    if (!host || options == 0) return;
    CZVWindow& main = host->GetRootWindow();
    // The arrow's touch flash ends first: under the list's overlay it would stand still, the arrow
    // lit until the list closes.
    if (m_arrow->IsHighlightRunning()) m_arrow->StopHighlight();
    int columns = 1, rows = 1;
    ListGrid(options, main.GetWidth(), CSetServer::CurrentStyle(kClassTabRow, 0), &columns, &rows);
    // Rows are as high as the bar less its bevel, but shrink so that all of them fit on the
    // screen, down to one pixel.
    const int rowHeight = std::max(std::min(m_height - GetBevel(), main.GetHeight() / rows), 1);
    const int height = rows * rowHeight;
    const int top = main.GetHeight() - height;
    // The region is a child of this bar but lies along the bottom of the screen, so root
    // coordinates are converted to the bar's own by subtracting its root position.
    m_list = &AddChild<CRRegionRadio>(CZVRect(-ToRootX(0), top - ToRootY(0), main.GetWidth(), height),
                                      kClassMediumButton, columns, rows, kOptionChosen, kListDismissed);
    m_list->SetCornerRadius(0);
    m_list->SetFrameRaised(0);
    m_list->SetBackColor(0);
    int on = -1;
    for (int i = 0; i < options; ++i) {
        m_list->AddOption(GetOption(i), i);
        if (on < 0 && GetOption(i)->GetCheck()) on = i;
    }
    m_list->SetSelection(on, false);
    // The list is painted once into a strip of its own size and that picture is what slides in.
    // The live region becomes the overlay after the slide has ended.
    CDibDC surface(main.GetWidth(), height, 0, top, true);
    m_list->Paint(&surface, Backdrop::kFill);
    host->GetPaintHost().SetOffscreenPaint(true);
    CWindowSlide(main).Vertical(-height, kSlideMs, &surface, 0, 0, top, 0, nullptr, 0, Easing::kSpeedUpThenSlowDown);
    host->GetPaintHost().SetOffscreenPaint(false);
    host->SetOverlayWindow(m_list);
    m_listOpen = true;
}

void CSourceListWnd::DropList(bool slide) {
    CWindowHost* host = GetHost();
    // The host must let go of the region before it is destroyed; an overlay that belongs to
    // another window is left in place.
    if (host && m_list && host->GetOverlayWindow() == m_list) host->SetOverlayWindow(nullptr);
    // The height is needed for the slide back, after the region is gone.
    const int height = m_list ? m_list->GetHeight() : 0;
    // Gone now, while this window lives: the region's frame has this window as parent. The
    // region's own touch handler returns at once after the command that closes it.
    DestroyChild(std::exchange(m_list, nullptr));
    m_listOpen = false;
    if (!slide || !host || height <= 0) return;
    // What the list covered comes back as the tree paints it now: the page beneath it may have
    // changed while the list was open.
    host->GetPaintHost().SlideTreeBackDown(host->GetRootWindow().GetHeight() - height, height, 0, kSlideMs);
}

void CSourceListWnd::OnShow(bool show) {
    if (!show && m_listOpen) DropList(false);
}
