/*
 * Lays out an album's thumbnails as a scrolling grid on top of a list window and turns touches
 * into select and open commands for the parent. GetItemRectAt is the one source of cell positions:
 * painting, hit tests, partial redraws and scrolling all use it, so they agree on scroll offset
 * and opened rows. A press selects a cell, and a release on a cell that was already selected opens
 * it. With kPlayBand set, the selected row opens a band with a Play button instead. OnIdle drives
 * what takes time: queued synthetic touches, the scroll to the selection and the opening of rows.
 */
#include "vistrel/media/pictures/picwnd.h"

#include <algorithm>

#include "av/soundclip.h"
#include "gfx/icon.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/lists/scrollbar.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"

namespace {

constexpr int kOpenKey = 0x50;  // P
constexpr int kSkinLevels = 8;
// The Play band's button and its texts.
constexpr const char* kPlayIcon = "TRANSPORT\\ICON32PLAY";
constexpr const char* kPlayCaption = "Play";
constexpr int kPlayCaptionStart = 40;
constexpr int kNameFontSize = 12;
constexpr int kNameLines = 3;
constexpr int kWrapLookBack = 8;

}  // namespace

// The list's normal and selected row heights are set alike, so selecting a picture does not change
// the row height. The extra height under a row comes from m_expanders alone.
CPicWnd::CPicWnd(CZVWindow* parent, CZVRect rect, int selectCommand, int openCommand, int cellWidth, int pictureHeight,
                 int captionHeight, int gap, int bevel, int flags)
    : CListWnd(parent, rect, kClassList, -1),
      m_selectCommand(selectCommand),
      m_openCommand(openCommand),
      m_cellWidth(cellWidth),
      m_pictureHeight(pictureHeight),
      m_captionHeight(captionHeight),
      m_gap(gap),
      m_flags(flags),
      m_scrollStart(platform::GetTickCount()) {
    if (CSetServer* style = CSetServer::Get()) SetBackColor(style->GetStyleColor(kClassList, 0));
    if (parent) SetFaceColor(parent->GetFaceColor());
    SetCornerRadius(0);
    SetRowHeight(pictureHeight + captionHeight);
    SetSelectedRowHeight(pictureHeight + captionHeight);
    SetBevel(bevel);
}

CPicWnd::~CPicWnd() = default;

// The selection and scroll position are indexes into the old album and mean nothing in the new
// one. Making both scroll ends equal also stops a scroll that is still running. A null folder
// leaves an empty grid.
void CPicWnd::SetFolder(CPictureFolder* folder) {
    m_folder = folder;
    SetScrollPos(0);
    m_selection = -1;
    m_scrollFrom = m_scrollTo = 0;
    RequestLayout();
}

CPictureItem* CPicWnd::GetSelectedItem() const { return m_folder ? m_folder->GetPicture(m_selection) : nullptr; }

int CPicWnd::GetCount() { return m_folder ? m_folder->GetPictureCount() : 0; }

// A grid 320 wide with a bevel of 2, a gap of 6 and cells of 90 has (320 - 4 - 6) / 96 = 3
// columns. The result is at least 1, because other methods divide by it.
int CPicWnd::GetColumns() const {
    const int columns = (m_width - 2 * GetBevel() - m_gap) / std::max(1, m_cellWidth + m_gap);
    return std::max(1, columns);
}

// The rectangle is in the window's own coordinates with the scroll offset taken off, so it may lie
// above or below the visible part. With three columns, index 7 is row 2, column 1; a bevel of 2, a
// gap of 6 and cells of 90 put its x at 8 + 96 = 104. The index is not checked here.
void CPicWnd::GetItemRectAt(CZVRect* out, int index) {
    const int columns = GetColumns();
    const int row = index / columns;
    const int column = index % columns;
    const int b = GetBevel();
    *out = CZVRect(b + m_gap + column * (m_cellWidth + m_gap),
                   b + m_gap - GetScrollPos() + row * RowPitch() + ExpandedAbove(row), m_cellWidth,
                   m_pictureHeight + m_captionHeight);
}

// A row's own band lies beneath it and does not move it, so only the rows before it count.
int CPicWnd::ExpandedAbove(int row) const {
    int height = 0;
    for (const CRowExpander& expander : m_expanders)
        if (expander.GetRow() < row) height += expander.GetHeight();
    return height;
}

CRowExpander* CPicWnd::GetExpander(int row) {
    for (CRowExpander& expander : m_expanders)
        if (expander.GetRow() == row) return &expander;
    return nullptr;
}

void CPicWnd::OpenOnlyRow(int row) {
    for (CRowExpander& expander : m_expanders) expander.SetOpen(expander.GetRow() == row);
}

// With a gap of 6 a cell 90 wide becomes 100 wide and starts 5 pixels further left, ending one
// pixel short of the neighbouring cell.
CZVRect CPicWnd::Widened(CZVRect cell) const {
    if (m_flags & kCellsNotWidened) return cell;
    const int grow = m_gap - 1;
    return CZVRect(cell.x - grow, cell.y - grow, cell.w + 2 * grow, cell.h + 2 * grow);
}

// An index out of range is ignored, so callers may pass a selection of -1 or the result of a
// failed lookup.
void CPicWnd::MarkCell(int index) {
    if (index < 0 || index >= GetCount()) return;
    CZVRect cell;
    GetItemRectAt(&cell, index);
    // The frames round a thumbnail reach past a cell that is not widened.
    const int grow = std::max(m_gap, kPictureFrameReach);
    Redraw(CZVRect(cell.x - grow, cell.y - grow, cell.w + 2 * grow, cell.h + 2 * grow));
}

void CPicWnd::MarkPlayBand() {
    if (m_selection < 0 || m_selection >= GetCount()) return;
    CZVRect cell;
    GetItemRectAt(&cell, m_selection);
    Redraw(PlayBandRect(cell));
}

// Touches in the gaps between cells belong to no picture and give -1, as do those on an opened
// band.
int CPicWnd::ItemFromPoint(int x, int y) {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CZVRect r;
        GetItemRectAt(&r, i);
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return i;
    }
    return -1;
}

// ---- scroll bar and painting

void CPicWnd::UpdateScrollBar(CZVDC* dc, bool redraw) {
    if (!m_folder) return;
    const int b = GetBevel();
    const int count = GetCount();
    int content = 0;
    if (count > 0) {
        CZVRect first, last;
        GetItemRectAt(&first, 0);
        GetItemRectAt(&last, count - 1);
        // Both rectangles have the same scroll offset taken off, so it cancels out and the height
        // does not depend on how far the grid is scrolled.
        content = last.y + last.h - first.y + 2 * b + 1;
    }
    if (m_flags & kPlayBand) {
        m_expanders.clear();
        // Rounds up so that a part-filled last row counts: 7 pictures in 3 columns give (7 + 2) /
        // 3 = 3 rows.
        const int rows = (count + GetColumns() - 1) / GetColumns();
        for (int row = 0; row < rows; ++row) m_expanders.emplace_back(row);
        // OpenOnlyRow lets at most one row be open, so room for a single full band is added.
        content += CRowExpander::kFullHeight;
    }
    if (content > m_height - 2 * b) {
        EnsureScrollBar(dc, true);
        if (CZVScrollBar* bar = GetListScrollBar()) {
            bar->SetRange(m_height - 2 * b, content);
            bar->SetStep(RowPitch());
            bar->SetPosition(GetScrollPos(), false);
            // The position is read back because the bar has the last word on it once its range has
            // changed.
            SetScrollPos(bar->GetPosition());
            if (redraw && dc) PaintScrollBar(dc);
        }
        return;
    }
    // When everything fits, the offset must return to 0, or the cells would stay shifted with no
    // bar to bring them back.
    if (GetScrollBar()) RemoveScrollBar();
    SetScrollPos(0);
}

void CPicWnd::OnPaint(CZVDC* dc) {
    // Without an album (none came from the gateway) the grid still covers its place, empty.
    DrawRowBackground(dc, 0, m_height, GetFadeLevel());
    DrawItems(dc, 0, GetCount() - 1);
}

// The background is drawn at full window size each time and clipped to the rows asked for, so the
// skin and the bevel stay aligned in a partial repaint. From kSkinLevels upwards the plain fill is
// used instead of the skin.
void CPicWnd::DrawRowBackground(CZVDC* dc, int top, int bottom, int fadeLevel) {
    bottom = std::min(bottom, m_height);
    top = std::max(top, 0);
    if (top >= bottom) return;
    const int b = GetBevel();
    // The bevel takes the parent's face colour, since that is what surrounds the grid.
    const COLORREF edge = m_parent ? m_parent->GetFaceColor() : GetFaceColor();
    dc->PushClipXYWH(0, top, m_width + 1, bottom - top + 1);
    CSetServer* style = CSetServer::Get();
    if (style && style->SkinsOn() && fadeLevel < kSkinLevels) {
        style->DrawSkinPiece(dc, GetBackColor(), 0, 0, m_width, m_height, fadeLevel, 0);
        dc->DrawBevel(CZVRect(0, 0, m_width, m_height), b, edge, false);
    } else {
        dc->FillBevelBoxStd(GetBackColor(), edge, false, 0, 0, m_width - 1, m_height - 1, b);
    }
    dc->PopClip();
}

// The order of the tests sets the precedence: a held selected cell comes first, then the button
// look, then the plain frame for unselected cells. Only a selected cell with neither buttons nor a
// Play band gets the white frame.
int CPicWnd::ModeOf(int index, COLORREF* frame) {
    *frame = 0;
    const bool selected = index == m_selection;
    if (selected && m_cellHeld && !(m_flags & kPlayBand)) return kDrawButtonLight;
    if (m_flags & kButtonCells) return selected && m_pressed ? kDrawButton : kDrawThumbButton;
    if (!selected) return kDrawFramed;
    if (m_flags & kPlayBand) return kDrawFramedBare;
    *frame = 0xFFFFFF;
    return kDrawButton;
}

void CPicWnd::DrawOneCell(CZVDC* dc, int index, int mode, COLORREF frame) {
    CPictureItem* item = m_folder ? m_folder->GetPicture(index) : nullptr;
    if (!item) return;
    CZVRect cell;
    GetItemRectAt(&cell, index);
    // Cells scrolled out of view are passed over, so DrawItem is called just for those that can be
    // seen.
    if (cell.y >= m_height || cell.y + cell.h - 1 <= 0) return;
    const CZVRect picture(cell.x, cell.y, cell.w, m_pictureHeight);
    const CZVRect caption(cell.x, cell.y + m_pictureHeight, cell.w, m_captionHeight);
    item->DrawItem(this, dc, Widened(cell), picture, caption, frame, mode);
}

void CPicWnd::DrawItems(CZVDC* dc, int first, int last) {
    if (!IsShown() || !m_folder) return;
    const int b = GetBevel();
    last = std::min(last, GetCount() - 1);
    dc->PushClipBounds(b, b, m_width - b - 1, m_height - b - 1);
    for (int i = std::max(first, 0); i <= last; ++i) {
        COLORREF frame = 0;
        const int mode = ModeOf(i, &frame);
        DrawOneCell(dc, i, mode, frame);
    }
    // The band is drawn after the cells because it covers the selected cell's caption.
    if (m_flags & kPlayBand) DrawPlayBand(dc);
    dc->PopClip();
}

// A cell of 90 by 120 at (8, 8) with a caption of 30 and a gap of 6 gives a band at (7, 97), 92
// wide and 24 pixels higher than kFullHeight. It starts one pixel above the caption and runs on
// into the opened space.
CZVRect CPicWnd::PlayBandRect(CZVRect cell) const {
    return CZVRect(cell.x - 1, cell.y + cell.h - m_captionHeight - 1, cell.w + 2,
                   m_captionHeight - m_gap + CRowExpander::kFullHeight);
}

int CPicWnd::InPlayArea(int x, int y) {
    if (!(m_flags & kPlayBand) || m_selection < 0 || m_selection >= GetCount()) return 0;
    CZVRect cell;
    GetItemRectAt(&cell, m_selection);
    const int top = cell.y + m_pictureHeight;
    const int bottom = top + m_captionHeight + CRowExpander::kFullHeight;
    return x >= cell.x && x < cell.x + cell.w && y >= top && y < bottom;
}

// Renders the Play button once, released and pressed, and keeps both images until the band's size
// changes. The button is a local helper that is never shown; its images are cloned because it is
// gone when the method returns.
void CPicWnd::BuildPlayFaces(int width, int height) {
    CDibDC* built = m_playFaces[0].get();
    if (built && built->GetRequestedWidth() == width && built->GetHeight() == height) return;
    CZV3DButton button(this, CZVRect(0, 0, width, height), -1, kClassMediumButton);
    button.SetMargin(0);
    button.SetCornerRadius(0);
    const int size = std::min(button.GetFontSize(), height);
    CIconCache* cache = CIconCache::Instance();
    CZVIcon* icon = cache ? cache->GetIcon(kPlayIcon) : nullptr;
    // The faces are cached, so an icon that had not loaded yet would stay missing from them until
    // the size changed.
    if (icon && icon->GetState() != CZVIcon::kLoaded) icon->WaitLoaded();
    // The icon takes a square at the bottom left and the caption the rest of that strip: in a face
    // of 92 by 60 with size 24, the icon is at (0, 36) and the caption box at (24, 36) is 68 wide.
    const CZVRect iconBox(0, height - size, size, size);
    const CZVRect captionBox(size, height - size, width - size, size);
    CCaptionFitter fitter(this);
    fitter.AddCaption(kPlayCaption, captionBox);
    const int captionSize = fitter.FindFontSize(1, 1, kPlayCaptionStart);
    for (int pressed = 0; pressed < 2; ++pressed) {
        CDibDC* face = pressed ? button.GetPressedImage() : button.GetNormalImage();
        m_playFaces[pressed] = face ? face->Clone() : nullptr;
        CDibDC* copy = m_playFaces[pressed].get();
        if (!copy) continue;
        if (icon) icon->Draw(this, copy, button.GetFaceColor(), iconBox, 0, nullptr);
        copy->SetFont(captionSize, 0, 1);
        copy->SetColor(button.GetTextColor());
        copy->DrawText(kPlayCaption, captionBox, kTextCentred);
    }
}

void CPicWnd::DrawPlayBand(CZVDC* dc) {
    CPictureItem* item = GetSelectedItem();
    if (!item) return;
    CZVRect cell;
    GetItemRectAt(&cell, m_selection);
    CRowExpander* expander = GetExpander(m_selection / GetColumns());
    if (!expander) return;
    const CZVRect band = PlayBandRect(cell);
    // The button appears once the row is fully open; until then only the frame below grows with
    // it.
    if (expander->GetHeight() == CRowExpander::kFullHeight && band.w > 0 && band.h > 0) {
        BuildPlayFaces(band.w, band.h);
        if (CDibDC* face = m_playFaces[m_playPressed ? 1 : 0].get()) {
            // The name is drawn on a copy, so the cached face stays free of names and serves
            // whichever picture is selected.
            std::unique_ptr<CDibDC> copy(face->Clone());
            const int nameHeight = band.h - CSetServer::CurrentStyle(kClassMediumButton, 7);
            copy->SetFont(kNameFontSize, 0, 1);
            copy->SetColor(CSetServer::Get() ? CSetServer::Get()->GetStyleColor(kClassMediumButton, 1) : 0);
            int lines = kNameLines;
            copy->DrawText(copy->WrapTextCopy(item->GetName(), band.w, kWrapLookBack, &lines),
                           CZVRect(0, 0, band.w, nameHeight), kTextCentred);
            dc->BitBlt(band.x, band.y, copy.get(), 0, 0, band.w, band.h);
        }
    }
    dc->FrameRect(0, cell.x - 2, cell.y + 1, cell.w + 4, cell.h + expander->GetHeight() - m_gap - 1);
}

// A picture may finish loading after the grid has moved to another album, so items of other
// folders are ignored. Full pictures are passed to the parent, while a thumbnail just has its cell
// redrawn.
void CPicWnd::OnItemLoaded(CPictureItem* item, bool isPicture) {
    if (!m_folder || item->GetFolder() != m_folder) return;
    if (isPicture) {
        if (m_parent) m_parent->OnImageReady(item->GetPicture());
        return;
    }
    if (!IsShown()) return;
    // Items may carry ids in place of positions (a device's titles).
    MarkCell(m_folder->IndexOf(item));
}

// ---- touch

void CPicWnd::SendToParent(int id) {
    // An id of -1 stands for a command that the parent does not want.
    if (m_parent && id != -1) m_parent->OnCommand(id);
}

int CPicWnd::OnLButtonDown(int x, int y, int keys) {
    CZVScrollBar* bar = GetListScrollBar();
    // The bar's position at the press is what OnMouseMove compares with to tell a drag from a tap;
    // -1 means there is no bar.
    m_pressScroll = bar ? bar->GetPosition() : -1;
    m_dragged = false;
    // Equal ends stop a running scroll, so the grid stays put under the finger.
    m_scrollTo = m_scrollFrom;
    ZVPoint p;
    ToLocal(&p, x, y);
    if (p.x < 0 || p.x > m_width || p.y < 0 || p.y > m_height) return 0;
    // A press on the band ends here and does not reach the list, so it neither selects a cell nor
    // starts a drag.
    if (InPlayArea(p.x, p.y)) {
        CZVButton::PlayClickSound();
        m_playPressed = true;
        MarkPlayBand();
        return 1;
    }
    // A band left pressed by a finger lifted beyond the grid shows let go.
    if (m_playPressed) {
        m_playPressed = false;
        MarkPlayBand();
    }
    // A pressed grid of buttons shows its selected cell pressed.
    m_pressed = true;
    // This marks the cell selected before the press, while m_selection still names it, so that its
    // old frame is painted over when the selection moves.
    MarkCell(m_selection);
    const int hit = ItemFromPoint(p.x, p.y);
    if (hit >= 0) m_cellHeld = true;
    // A press on the selected cell may open it on release; a press on another cell only selects
    // that one.
    if (hit >= 0 && hit == m_selection) {
        m_opensOnRelease = true;
    } else if (hit >= 0) {
        if (m_flags & kPlayBand) OpenOnlyRow(hit / GetColumns());
        m_selection = hit;
        // Opening a row moves the rows beneath it and closes another, so the whole grid is redrawn
        // and not just the cell.
        if (m_flags & kPlayBand)
            Redraw();
        else
            MarkCell(hit);
        SendToParent(m_selectCommand);
    }
    return CListWnd::OnLButtonDown(x, y, keys);
}

int CPicWnd::OnMouseMove(int x, int y, int keys) {
    const int result = CListWnd::OnMouseMove(x, y, keys);
    CZVScrollBar* bar = GetListScrollBar();
    // Once set, m_dragged stays set until the next press, so dragging back to the start does not
    // turn the gesture into a tap.
    if (!m_dragged && bar && std::abs(bar->GetPosition() - m_pressScroll) > kDragSlack) m_dragged = true;
    return result;
}

// Only sets the ends and start time of a scroll; StepScroll moves the grid from OnIdle. With a
// bevel of 2, a cell whose top is at -30 gives d = -32. A cell too low is raised until
// kRevealBelow pixels show beneath it, as far as the bar's range allows.
void CPicWnd::ScrollSelectionIntoView() {
    CZVScrollBar* bar = GetListScrollBar();
    if (m_selection < 0 || !bar) return;
    CZVRect r;
    GetItemRectAt(&r, m_selection);
    const int b = GetBevel();
    int d = 0;
    if (r.y < b)
        d = r.y - b;
    else if (r.y + r.h + kRevealBelow > m_height - b)
        d = r.y + r.h - m_height + b + kRevealBelow;
    if (d == 0) return;
    m_scrollFrom = GetScrollPos();
    const int most = std::max(0, bar->GetTotal() - bar->GetPageLength());
    m_scrollTo = std::clamp(m_scrollFrom + d, 0, most);
    m_scrollStart = platform::GetTickCount();
}

int CPicWnd::OnLButtonUp(int x, int y, int keys) {
    // The press state is copied and cleared first, so that whichever way the method returns no
    // cell stays held.
    const bool wasPressed = m_pressed;
    const bool opensOnRelease = m_opensOnRelease;
    m_pressed = false;
    m_cellHeld = false;
    m_opensOnRelease = false;
    if (wasPressed) {
        MarkCell(m_selection);
        // After a drag the user has chosen the position, so the grid is not pulled back to the
        // selection.
        if (!m_dragged) ScrollSelectionIntoView();
        OnScrollFade(false);
    }
    ZVPoint p;
    ToLocal(&p, x, y);
    if (p.x < 0 || p.x > m_width || p.y < 0 || p.y > m_height) return CListWnd::OnLButtonUp(x, y, keys);
    if (m_playPressed && (m_flags & kPlayBand) && GetSelectedItem()) {
        m_playPressed = false;
        MarkPlayBand();
        // Sliding off the band before lifting cancels the press: the button shows released and
        // nothing opens.
        if (InPlayArea(p.x, p.y)) CListWnd::OnCommand(m_openCommand);
    }
    // The release must land on the selected cell without a drag, and the cell must have been
    // selected before this press unless kEveryReleaseOpens is set. In a grid with a Play band only
    // the band opens pictures.
    if (m_selection >= 0 && ItemFromPoint(p.x, p.y) == m_selection &&
        (opensOnRelease || (m_flags & kEveryReleaseOpens)) && !(m_flags & kPlayBand) && !m_dragged) {
        if (CSetServer* style = CSetServer::Get())
            if (CSoundClip* clip = style->GetSound(style->GetPressSound())) clip->Play(ClipVolume::kClick);
        SendToParent(m_openCommand);
    }
    return CListWnd::OnLButtonUp(x, y, keys);
}

void CPicWnd::OnKeyUp(int key, int flags) {
    if (key == kOpenKey) SendToParent(m_openCommand);
    // The list's keys page its own rows and press its row buttons; the pictures have neither.
    CZVWindow::OnKeyUp(key, flags);  // NOLINT(bugprone-parent-virtual-call)
}

// An id of kPressCommand + n or kReleaseCommand + n stands for a touch on cell n. It is only
// queued here; OnIdle carries it out.
int CPicWnd::OnCommand(int id) {
    const bool press = id >= kPressCommand && id <= kPressCommand + kSyntheticRange;
    const bool release = id >= kReleaseCommand && id <= kReleaseCommand + kSyntheticRange;
    if (!press && !release) return CListWnd::OnCommand(id);
    m_inputQueue.push_back(id);
    return 1;
}

// The touch handlers expect root coordinates and convert them back themselves, so the cell's
// centre is converted before it is passed on.
void CPicWnd::PressAtCell(int index, bool press) {
    CZVRect r;
    GetItemRectAt(&r, index);
    const int x = ToRootX(r.x + r.w / 2);
    const int y = ToRootY(r.y + r.h / 2);
    if (press)
        OnLButtonDown(x, y, 0);
    else
        OnLButtonUp(x, y, 0);
}

int CPicWnd::StepScroll() {
    if (m_scrollFrom == m_scrollTo) return 0;
    // The elapsed time is capped at kScrollMs, so the last step lands exactly on the target: a
    // scroll from 0 to 120 is at 60 halfway through and never goes beyond 120.
    const uint32_t t = std::min<uint32_t>(kScrollMs, platform::TicksSince(m_scrollStart));
    const int position = m_scrollFrom + (m_scrollTo - m_scrollFrom) * static_cast<int>(t) / static_cast<int>(kScrollMs);
    // This comes before the test for an unchanged position, so the scroll also ends when the
    // target is already showing.
    if (t >= kScrollMs) m_scrollFrom = m_scrollTo;
    if (position == GetScrollPos()) return 0;
    SetScrollPos(position);
    Redraw();
    if (CZVScrollBar* bar = GetListScrollBar()) bar->SetPosition(position, true);
    return 1;
}

IdleResult CPicWnd::OnIdle(bool busy) {
    if (!m_inputQueue.empty()) {
        // One command is taken per idle call, so a press and its release are not handled in the
        // same call.
        const int id = m_inputQueue.front();
        m_inputQueue.pop_front();
        // Telling the two apart this way relies on the press ids lying below kReleaseCommand.
        const bool press = id < kReleaseCommand;
        PressAtCell(id - (press ? kPressCommand : kReleaseCommand), press);
    }
    if (StepScroll()) busy = true;
    int expanded = 0;
    // The results are combined with |=, which steps each expander even after one has reported a
    // change, so one row can close while another opens.
    for (CRowExpander& expander : m_expanders) expanded |= expander.Step();
    if (expanded) {
        RedrawRange(0, m_height);
        busy = true;
    }
    return CListWnd::OnIdle(busy);
}
