// CListWnd's row buttons: the buttons at the selected row's right end, their
// press and release, and the repeat of a held one.
#include <memory>

#include "widgets/lists/listwnd.h"

namespace {

// The tick of a held button. Once IsRepeatDue turns true it stays so during the hold, so each tick
// then sends the command, about ten a second.
constexpr int kRepeatTimerMs = 100;

// The far edges count as inside: a cell at x 100 with width 60 is still hit at 160. Where two
// cells share an edge, the press goes to the one placed first.
bool ContainsWithEdges(const CZVRect& r, int x, int y) {
    return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

}  // namespace

// ---- row buttons

CListRowButton* CListWnd::AddRowButton(const CZVString& iconName, int iconLayout, const CZVString& caption,
                                       int commandId, bool autoRepeat, RowButtonLayout placement, int rows) {
    CRowButtonLook look;
    look.caption = caption;
    look.iconName = iconName;
    look.iconLayout = iconLayout;
    return AppendRowButton(commandId, autoRepeat, look, placement, rows);
}

CListRowButton* CListWnd::AddRowButtonIcon(int iconKind, int layout, const CZVString& caption, int commandId,
                                           bool autoRepeat, const COLORREF* iconColour, RowButtonLayout placement,
                                           int rows) {
    CRowButtonLook look;
    look.caption = caption;
    look.iconKind = iconKind;
    look.iconLayout = layout;
    look.iconColour = iconColour;
    return AppendRowButton(commandId, autoRepeat, look, placement, rows);
}

CListRowButton* CListWnd::AppendRowButton(int commandId, bool autoRepeat, const CRowButtonLook& look,
                                          RowButtonLayout placement, int rows) {
    // The place depends on the buttons already in the set and on the width, inset and selected row
    // height of this moment, so these are set before a button is added.
    const CZVRect rect =
        m_rowButtons.NextRect(placement, rows, m_rowButtonWidth, m_rowButtonInset, GetSelectedRowHeight());
    return m_rowButtons.Append(std::make_unique<CListRowButton>(this, rect, commandId, autoRepeat, look));
}

void CListWnd::DeleteAllRowButtons() { m_rowButtons.Clear(); }

void CListWnd::GetRowButtonsRect(CZVRect* out) {
    CZVRect row;
    GetItemRectAt(&row, 0);
    *out = m_rowButtons.GetBounds(row);
}

// Needs a selected row, which the callers check first: without one the index would be -1 and the
// reserved width would be asked for a null row.
CZVRect CListWnd::SelectedRowRect() {
    CZVRect r;
    GetItemRectAt(&r, GetSelectedIndex());
    r.w -= GetReservedWidth(m_selected);
    return r;
}

int CListWnd::PressRowButton(int x, int y) {
    for (const PlacedButton& placed : m_layout.ButtonCells(SelectedRowRect(), *m_selected)) {
        if (!ContainsWithEdges(placed.rect, x, y)) continue;
        CListRowButton* button = placed.button;
        // The press itself sends no command. ReleaseRowButtons sends it when the finger lifts over
        // the button, and a button with auto-repeat also gets it from OnTimer during the hold.
        if (button->IsAutoRepeat()) {
            m_rowButtons.Hold(button);
            SetTimer(kRepeatTimerMs);
        }
        button->SetPressed(1);
        Redraw(placed.rect);
        return 1;
    }
    return 0;
}

int CListWnd::ReleaseRowButtons(int x, int y) {
    CListRowButton* clicked = nullptr;
    if (m_selected && m_selected->m_showsRowButtons) {
        for (const PlacedButton& placed : m_layout.ButtonCells(SelectedRowRect(), *m_selected)) {
            // Only the button that took the press can click; a finger that slid onto another
            // button, or off the row, sends nothing.
            if (!placed.button->IsPressed()) continue;
            Redraw(placed.rect);
            if (!clicked && ContainsWithEdges(placed.rect, x, y)) clicked = placed.button;
        }
    }
    // A press whose row went meanwhile must not leave its button down.
    m_rowButtons.ReleaseAll();
    if (!clicked) return 0;
    m_rowButtons.PlayClick();
    // The command goes out last, with the buttons already up, because its handler may delete the
    // list; no member is touched after it.
    OnCommand(clicked->GetCommandId());
    return 1;
}

// OnLButtonUp calls this before ReleaseRowButtons, so that no repeat can follow the click.
void CListWnd::EndHeldButton() {
    if (!m_rowButtons.GetHeld()) return;
    KillTimer();
    m_rowButtons.EndHold();
}

void CListWnd::OnTimer() {
    // DeleteAllRowButtons drops the held button but leaves the timer running; the next tick ends
    // it here.
    if (!m_rowButtons.GetHeld()) {
        KillTimer();
        return;
    }
    if (m_rowButtons.IsRepeatDue() && m_parent) m_parent->OnCommand(m_rowButtons.GetHeld()->GetCommandId());
}
