/*
 * Shows an album as a grid of thumbnails and, over it, one picture with four buttons. m_shownItem
 * tells the two states apart: while it is null, the grid handles drawing and touches; otherwise
 * Paint draws the picture and only the buttons react. m_fullScreen selects the coordinates: the
 * viewer's own client area, or the main window with the viewer as its overlay. A picture not yet
 * loaded is drawn as a waiting text, and OnImageReady completes the view when it arrives. Full
 * pictures of the whole album tree share one memory budget, which is enforced before a picture is
 * shown.
 */
#include "vistrel/media/pictures/pictureviewer.h"

#include <algorithm>
#include <utility>

#include "gfx/dibdc.h"
#include "gfx/shellservices.h"
#include "gfx/zvdc.h"
#include "vistrel/media/pictures/picwnd.h"
#include "vistrel/media/pictures/thumbbutton.h"
#include "widgets/compose/overlayhost.h"
#include "widgets/style/setserver.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/windowslide.h"

namespace {

constexpr COLORREF kButtonFace = 0xFF6464;
constexpr COLORREF kButtonText = 0xFFFFFF;
// The grid's cells: 80 x 60 thumbnails without captions, 4 pixels apart.
constexpr int kCellWidth = 80;
constexpr int kCellPictureHeight = 60;
constexpr int kCellGap = 4;

// A row goes with the caption and the m_buttons entry of the same index in PlaceButtons, so the
// order of all three must change together.
struct ButtonLook {
    int id;
    int radius;
    int shape;
};

// Right to left.
constexpr ButtonLook kButtonLooks[4] = {
    {CPictureViewerWnd::kNextCommand, 22, 3},
    {CPictureViewerWnd::kFullScreenCommand, 0, -1},
    {CPictureViewerWnd::kBackCommand, 0, -1},
    {CPictureViewerWnd::kPreviousCommand, 22, 2},
};

// The main window's rectangle, found through the window's tree; empty outside a host's tree.
CZVRect MainRect(CZVWindow& window) {
    CWindowHost* host = window.GetHost();
    if (!host) return CZVRect(0, 0, 0, 0);
    CZVWindow& main = host->GetRootWindow();
    return CZVRect(0, 0, main.GetWidth(), main.GetHeight());
}

}  // namespace

CPictureViewerWnd::CPictureViewerWnd(CZVWindow* parent, CPictureFolder* folder, CZVRect rect, int gridFlags)
    : CZVWindow(parent, rect, kClassList), m_folder(folder) {
    const COLORREF face = parent ? parent->GetFaceColor() : GetFaceColor();
    SetColors(face, face);
    CZVRect client;
    GetClientRect(&client);
    m_grid = &AddChild<CPicWnd>(client, -1, kOpenCommand, kCellWidth, kCellPictureHeight, 0, kCellGap,
                                CSetServer::CurrentStyle(kClassList, 5), gridFlags);
    // A folder without pictures of its own shows the first sub-album that has some. If there is
    // none, the grid is left without a folder.
    CPictureFolder* shown = nullptr;
    if (folder && folder->GetPictureCount() > 0) {
        shown = folder;
    } else if (folder) {
        for (int i = 0; i < folder->GetSubFolderCount() && !shown; ++i)
            if (folder->GetSubFolder(i)->GetPictureCount() > 0) shown = folder->GetSubFolder(i);
    }
    if (shown) SetFolder(shown, false);
}

void CPictureViewerWnd::SetFolder(CPictureFolder* folder, bool redraw) {
    m_folder = folder;
    m_grid->Show(true, true);
    // The buttons and m_shownItem point to pictures of the previous folder, so both are dropped
    // before the grid changes over.
    RemoveButtons();
    m_shownItem = nullptr;
    m_grid->SetFolder(folder);
    if (redraw) m_grid->RedrawRange(0, m_grid->GetHeight());
}

int CPictureViewerWnd::SelectedIndex() const { return m_grid->GetSelection(); }

CZVRect CPictureViewerWnd::GetViewingRect() {
    // Full screen, the result is in the main window's coordinates; otherwise it is in the
    // viewer's, 2 pixels inside its edge. Its size is also the size at which pictures are asked
    // for.
    if (m_fullScreen) return MainRect(*this);
    CZVRect client;
    GetClientRect(&client);
    client.Deflate(2, 2);
    return client;
}

void CPictureViewerWnd::FreeOldPictures() {
    if (!m_folder) return;
    // The limit holds for the whole tree, so pictures left over in other albums are freed too.
    CPictureFolder* root = m_folder->GetRoot();
    while (root->GetTotalBytes() > kMaxPictureBytes || Shell().GetAvailableMemory() < kMinAvailableMemory) {
        CPictureItem* oldest = root->FindOldestPicture(nullptr);
        // Thumbnails count towards the total but are never freed here. Each pass drops one full
        // picture, so the loop ends at this return at the latest, even when memory stays short.
        if (!oldest) return;
        oldest->FreePicture();
    }
}

// Loads the neighbour in the direction of step ahead of time, so that the next step finds it
// ready.
void CPictureViewerWnd::Preload(int index, int step) {
    if (!m_folder) return;
    const int count = m_folder->GetPictureCount();
    int j = index + step;
    // The album wraps round: after the last of 5 pictures comes 0, and before 0 comes 4.
    if (j >= count) j = 0;
    if (j < 0) j = count - 1;
    // With a single picture the neighbour is the picture itself.
    if (j == index) return;
    const CZVRect viewing = GetViewingRect();
    if (CPictureItem* item = m_folder->GetPicture(j)) item->EnsurePicture(viewing.w, viewing.h);
}

// ---- drawing

void CPictureViewerWnd::DrawPicture(CPictureItem* item, CZVDC* dc, ButtonsOnDraw buttons) {
    const CZVRect viewing = GetViewingRect();
    if (m_fullScreen) {
        // The viewing rectangle is in main window coordinates here, so the origin moves to the
        // main window's corner.
        dc->SetOrigin(0, 0);
    } else {
        dc->FillBevelBox(GetFaceColor(), GetFaceColor(), false, 0, 0, m_width - 1, m_height - 1, m_grid->GetBevel(),
                         1.0f);
        // Keeps the picture off the 2 pixel edge drawn just before; the PopClip at the end belongs
        // to it.
        dc->PushClipBounds(2, 2, m_width - 3, m_height - 3);
    }
    // The grid is passed as the owner, so it is the window the item tells when the picture
    // arrives. While the picture is missing, DrawItem asks for it and returns 0, and no buttons
    // are drawn.
    if (item->DrawItem(m_grid, dc, viewing, viewing, viewing, 0, kDrawPicture)) {
        if (buttons == ButtonsOnDraw::kPlaceAnew) PlaceButtons(item);
        PaintButtons(dc);
    }
    if (!m_fullScreen) dc->PopClip();
}

void CPictureViewerWnd::RemoveButtons() {
    // Each entry is set to null before its window is destroyed, so m_buttons never holds a dead
    // pointer and a second call does nothing.
    for (CThumbButton*& button : m_buttons) DestroyChild(std::exchange(button, nullptr));
}

void CPictureViewerWnd::PlaceButtons(CPictureItem* item) {
    RemoveButtons();
    CDibDC* picture = item->GetPicture();
    // Buttons need the picture as their background; without one the old buttons are gone and none
    // are added.
    if (!picture) return;
    const int pw = picture->GetRequestedWidth();
    const int ph = picture->GetHeight();
    CZVRect r;
    GetClientRect(&r);
    r.Deflate(2, 2);
    // The four buttons share the visible width of the picture less 4. With a picture 400 wide in a
    // viewer 600 wide, f is 396 and w is 99.
    const int f = std::min(pw, m_width) - 4;
    const int w = f / 4;
    const int y = r.h - kButtonHeight;
    int pictureX, pictureY, x;
    if (m_fullScreen) {
        const CZVRect main = MainRect(*this);
        pictureX = main.w / 2 - pw / 2;
        pictureY = main.h / 2 - ph / 2;
        // Centred in the main window, then converted into the viewer's coordinates, in which its
        // children are placed.
        x = main.w / 2 + f / 2 - w - ToRootX(0);
    } else {
        pictureX = r.x + r.w / 2 - pw / 2;
        pictureY = r.y + r.h / 2 - ph / 2;
        // The rightmost button comes first: in the 600 wide viewer x is 2 + 298 + 198 - 99 = 399,
        // and the loop goes on to 300, 201 and 102.
        x = r.x + r.w / 2 + f / 2 - w;
    }
    const COLORREF face = GetFaceColor();
    // The face colour is changed only while the buttons are created, and is put back after the
    // loop.
    SetFaceColor(kPictureBackground);
    const CZVString captions[4] = {
        "Next",
        m_fullScreen ? "Normal\nSize" : "Full\nScreen",
        CZVString("Back to\n") + m_folder->GetName(),
        "Previous",
    };
    for (size_t i = 0; i < m_buttons.size(); ++i, x -= w) {
        // Where the button lies within the picture, so that it can show the part it covers. In the
        // example the picture starts at 100, so the button at 399 begins at column 299. Full
        // screen, both positions are compared in root coordinates.
        const int sourceX = (m_fullScreen ? ToRootX(x) : x) - pictureX;
        const int sourceY = (m_fullScreen ? ToRootY(y) : y) - pictureY;
        auto& button = AddChildFirst<CThumbButton>(CZVRect(x, y, w, kButtonHeight), kButtonLooks[i].id,
                                                   kClassLargeButton, picture, sourceX, sourceY);
        button.SetFaceColor(kButtonFace);
        button.SetTextColor(kButtonText);
        button.SetCornerRadius(kButtonLooks[i].radius);
        button.SetShapeKind(kButtonLooks[i].shape);
        button.SetText(captions[i], false);
        m_buttons[i] = &button;
    }
    SetFaceColor(face);
}

void CPictureViewerWnd::PaintButtons(CZVDC* dc) {
    for (CThumbButton* button : m_buttons) {
        if (!button) continue;
        // Each button paints relative to its own corner; the origin goes back to the viewer once
        // all are done.
        dc->SetOriginFromWindow(button);
        button->OnPaint(dc);
    }
    dc->SetOriginFromWindow(this);
}

void CPictureViewerWnd::Paint(CZVDC* dc, Backdrop backdrop) {
    CZVWindow::Paint(dc, backdrop);
    if (m_shownItem && dc) {
        dc->SetOriginFromWindow(this);
        DrawPicture(m_shownItem, dc, ButtonsOnDraw::kPaint);
    }
}

void CPictureViewerWnd::ShowPicture(int index, bool animate) {
    // Runs before the item is looked up, because it may free this very picture; the code below
    // then asks for it again.
    FreeOldPictures();
    CPictureItem* item = m_folder ? m_folder->GetPicture(index) : nullptr;
    if (!item) return;
    if (animate) {
        CZVWindow* target = TransitionTarget();
        // Draws the finished view off screen. This also places the buttons and asks for the
        // picture if it is missing, so the animated branch needs no calls of its own for that.
        const std::unique_ptr<CDibDC> surface = DrawForTransition(item, target);
        const int x = target->ToRootX(0);
        const int y = target->ToRootY(0);
        // DrawForTransition leaves the origin set for the viewer's drawing; the slide gets the
        // surface with the target's.
        surface->SetOrigin(x, y);
        CZVRect cell;
        m_grid->GetItemRectAt(&cell, index);
        // The cell is in grid coordinates; the difference of the two root positions moves it into
        // the target's.
        const int offsetX = m_grid->ToRootX(0) - x;
        const int offsetY = m_grid->ToRootY(0) - y;
        cell.Offset(offsetX, offsetY);
        const CZVRect whole(0, 0, target->GetWidth(), target->GetHeight());
        // The frames are the viewer's, which asks whether they may show: full screen, it is the
        // overlay in front of the main window whose pixels move, which itself never may while an
        // overlay is open.
        CWindowSlide(*target, *this)
            .Morph(kTransitionMs, CZVRect(cell.x + cell.w / 2, cell.y + cell.h / 2, 1, 1), whole, surface.get());
    } else {
        // The viewer's paint draws the picture, one still to come is asked for at the size it is
        // shown, and the buttons lie over it once it is there. Full screen, the picture covers
        // the main window, all of which is marked.
        const CZVRect viewing = GetViewingRect();
        if (!item->GetPicture()) item->Request(viewing.w, viewing.h, kPictureFull);
        // Without a picture this only removes the old buttons; OnImageReady comes back here once
        // it has arrived.
        PlaceButtons(item);
        TransitionTarget()->Redraw();
    }
    // From now on Paint draws this item and touches go to the buttons. The grid is hidden last,
    // after the animation that starts from its cell.
    m_shownItem = item;
    m_grid->Show(false, true);
}

void CPictureViewerWnd::Step(int step) {
    const int count = m_folder ? m_folder->GetPictureCount() : 0;
    if (count == 0) return;
    // The second % keeps the index in range when stepping back: from 0 with 5 pictures, -1 % 5 is
    // -1, plus 5 is 4.
    const int index = ((SelectedIndex() + step) % count + count) % count;
    m_grid->SetSelection(index);
    // The buttons were made with a pointer to the old picture, so they go before it may be freed.
    RemoveButtons();
    FreeOldPictures();
    CZVWindow* target = TransitionTarget();
    CPictureItem* item = m_folder->GetPicture(index);
    const std::unique_ptr<CDibDC> surface = DrawForTransition(item, target);
    m_shownItem = item;
    m_grid->Show(false, true);
    // The neighbour is loaded only once this picture is there; otherwise OnImageReady starts it
    // after the arrival.
    if (item->GetPicture()) Preload(index, step);
    // The viewer's frames over the target, as ShowPicture's.
    CWindowSlide(*target, *this).Horizontal(-step * target->GetWidth(), kTransitionMs, surface.get(), 0, 0, 0, 0);
}

// The window whose pixels a transition moves: the main window in full screen, else the viewer.
// Without a host it is the viewer in both cases.
CZVWindow* CPictureViewerWnd::TransitionTarget() {
    CWindowHost* host = m_fullScreen ? GetHost() : nullptr;
    return host ? &host->GetRootWindow() : this;
}

std::unique_ptr<CDibDC> CPictureViewerWnd::DrawForTransition(CPictureItem* item, CZVWindow* target) {
    auto surface =
        std::make_unique<CDibDC>(target->GetWidth(), target->GetHeight(), target->ToRootX(0), target->ToRootY(0), true);
    // The surface covers the target, but DrawPicture works in the viewer's coordinates, so the
    // origin moves to the viewer's corner. Full screen, DrawPicture sets its own.
    surface->SetOrigin(ToRootX(0), ToRootY(0));
    DrawPicture(item, surface.get(), ButtonsOnDraw::kPlaceAnew);
    return surface;
}

void CPictureViewerWnd::ShowGrid() {
    m_grid->Show(true, true);
    Redraw();
}

void CPictureViewerWnd::CoverTheScreen() {
    CWindowHost* host = GetHost();
    if (!host) return;
    // The whole screen is the view's, for its picture and for every touch: the overlay covers the
    // main window, and gives all of it back when it closes, whoever closes it.
    CZVWindow& main = host->GetRootWindow();
    host->ShowOverlay(*this, CZVRect(0, 0, main.GetWidth(), main.GetHeight()), 0, 0, false);
}

void CPictureViewerWnd::BackToGrid() {
    RemoveButtons();
    m_shownItem = nullptr;
    if (m_fullScreen) {
        // The flag falls before the overlay is taken away, so an overlay-closed command that
        // arrives meanwhile finds nothing left to end.
        m_fullScreen = false;
        // These pictures were loaded at the main window's size and do not fit the smaller view.
        // Leaving the windowed view keeps its pictures.
        if (m_folder) m_folder->FreeAllPictures();
        if (CWindowHost* host = GetHost()) {
            host->SetOverlayWindow(nullptr);
            host->GetRootWindow().Redraw();
        }
    }
    ShowGrid();
}

void CPictureViewerWnd::ToggleFullScreen() {
    // Switched first, because the viewing rectangle, the transition target and the button captions
    // all follow the flag.
    m_fullScreen = !m_fullScreen;
    // The pictures have the size of the view being left. With them gone, the ShowPicture below
    // asks for the selected one at the new size.
    if (m_folder) m_folder->FreeAllPictures();
    RemoveButtons();
    if (CWindowHost* host = GetHost()) {
        if (m_fullScreen) {
            CoverTheScreen();
        } else {
            host->SetOverlayWindow(nullptr);
            host->GetRootWindow().Redraw();
        }
    }
    if (m_grid->GetSelectedItem()) ShowPicture(SelectedIndex(), false);
}

int CPictureViewerWnd::OnCommand(int id) {
    switch (id) {
    case kNextCommand: Step(1); return id;
    case kPreviousCommand: Step(-1); return id;
    case kOpenCommand:
        if (m_grid->GetSelectedItem()) ShowPicture(SelectedIndex(), true);
        return id;
    case kBackCommand: BackToGrid(); return id;
    case kFullScreenCommand: ToggleFullScreen(); return id;
    case kCommandOverlayClosedId:
        // Closed by another (its page giving way): the view is no longer over the screen.
        if (m_fullScreen && GetHost() && GetHost()->GetOverlayWindow() != this) EndPictureView();
        return id;
    default: return id;
    }
}

int CPictureViewerWnd::OnImageReady(CDibDC* picture) {
    // Covered (a pop-up, a modal view), the viewer neither places the picture that came nor loads
    // the next: its paint draws the picture once the paint step may show it again.
    if (!IsShown() || IsInputBlockedInTree()) return 1;
    // Thumbnails and preloaded neighbours arrive here too; only the picture on show needs its
    // buttons placed and the view redrawn.
    if (m_shownItem && picture && picture == m_shownItem->GetPicture()) {
        ShowPicture(SelectedIndex(), false);
        Preload(SelectedIndex(), 1);
    }
    return 1;
}

// ---- touch

int CPictureViewerWnd::HitButtons(int x, int y) {
    for (CThumbButton* button : m_buttons)
        if (button && button->HitTest(x, y)) return 1;
    return 0;
}

int CPictureViewerWnd::OnLButtonDown(int x, int y, int keys) {
    if (!m_shownItem) return CZVWindow::OnLButtonDown(x, y, keys);
    // Full screen, the touch is the view's wherever it lands: nothing beneath takes it.
    const int wholeScreen = m_fullScreen ? 1 : 0;
    // A touch while the picture is still loading cancels it and returns to the grid. That clears
    // m_shownItem and m_fullScreen, which is why the next line tests the item again and
    // wholeScreen was taken beforehand.
    if (!m_shownItem->GetPicture()) OnCommand(kBackCommand);
    const int taken = m_shownItem && HitButtons(x, y) ? CZVWindow::OnLButtonDown(x, y, keys) : 0;
    return wholeScreen ? 1 : taken;
}

int CPictureViewerWnd::OnLButtonUp(int x, int y, int keys) {
    if (!m_shownItem) return CZVWindow::OnLButtonUp(x, y, keys);
    // Outside the buttons the base class is not called, so the touch does not reach the grid
    // behind the picture.
    const int taken = HitButtons(x, y) ? CZVWindow::OnLButtonUp(x, y, keys) : 0;
    return m_fullScreen ? 1 : taken;
}

// Ends the picture view without redrawing, for a suspend or an overlay closed from outside;
// BackToGrid is the way that redraws.
void CPictureViewerWnd::EndPictureView() {
    m_fullScreen = false;
    // The overlay is taken away only if it is this viewer; one that has replaced it stays open.
    if (CWindowHost* host = GetHost(); host && host->GetOverlayWindow() == this) host->SetOverlayWindow(nullptr);
    if (m_shownItem) {
        m_grid->Show(true, true);
        RemoveButtons();
        m_shownItem = nullptr;
    }
    // Comes after the buttons are gone, since they point to the shown picture. Thumbnails stay, so
    // the grid can be drawn again without new requests for them.
    if (m_folder) m_folder->FreeAllPictures();
}

void CPictureViewerWnd::OnSuspend() { EndPictureView(); }
