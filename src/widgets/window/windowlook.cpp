// The look of CZVWindow: what it takes from the style tables, its shape (clamped to its size), its
// colours and the colour behind it, its caption and flags, its texture, and whether it is shown.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/report.h"
#include "widgets/window/windowstyle.h"
#include "widgets/window/zvwindow.h"

// Settles the size and place first, then the look. A width or height of -1 is taken from the style
// row and, if that is -1 too, from the parent. Other style entries of -1 leave the window's own
// value alone. A style class outside the table uses row 0.
void CZVWindow::ApplyStyle(const CStyleTables& tables) {
    const int c = m_styleClass >= 0 && m_styleClass < CStyleTables::kClasses ? m_styleClass : 0;
    const int* row = tables.style[c];
    CZVWindow* parent = m_parent;
    const int givenHeight = m_height;
    int x = m_x, y = m_y, w = m_width, h = m_height;
    if (w == -1) {
        w = row[kStyleWidth];
        if (w == -1) {
            if (parent) {
                w = parent->GetWidth();
            } else {
                ReportAssert("setserver", 315, AssertReach::kGateway);
                w = 0;
            }
        }
    }
    if (h == -1) {
        h = row[kStyleHeight];
        if (h == -1) {
            ReportAssert("setserver", 325, AssertReach::kGateway);
            h = parent ? parent->GetHeight() : 0;
        }
    }
    if (parent) {
        const int inset = row[kStyleInset];
        if (x == -1) {
            ReportAssert("setserver", 336, AssertReach::kGateway);
            x = 0;
            // With x left open, the window starts at 0 and its width is held to what the parent
            // leaves after the inset on both sides: 400 in a parent 300 wide with inset 10 becomes
            // 280.
            if (inset != -1) w = std::min(w, std::max(parent->GetWidth() - 2 * inset, 0));
        }
        if (y == -1) {
            ReportAssert("setserver", 351, AssertReach::kGateway);
            y = 0;
            if (inset != -1) h = std::min(h, std::max(parent->GetHeight() - 2 * inset, 0));
        }
    }
    m_x = x;
    m_y = y;
    m_width = w;
    m_height = h;
    if (row[kStyleRadius] != -1) m_radius = row[kStyleRadius];
    if (row[kStyleSpacing] != -1) m_spacing = row[kStyleSpacing];
    if (row[kStyleMargin] != -1) m_margin = row[kStyleMargin];
    if (row[kStyleBevel] != -1) m_bevel = row[kStyleBevel];
    if (row[kStyleFontSize] != -1) {
        m_fontSize = row[kStyleFontSize];
        // Only a height that came in as exactly 0 grows to the font size. A 0 that the style
        // supplied for -1 does not count, which is why the incoming height was kept.
        if (givenHeight == 0) m_height = std::max(m_height, m_fontSize);
    }
    // Low six bits that are all clear, or all set as in -1, mean that the style gives no text
    // format.
    const int low = row[kStyleTextFormat] & 0x3F;
    if (low != 0 && low != 0x3F) m_textFormat = row[kStyleTextFormat];
    if (tables.colors[c][0] != CStyleTables::kUnsetColor) m_faceColor = tables.colors[c][0];
    if (tables.colors[c][1] != CStyleTables::kUnsetColor) m_textColor = tables.colors[c][1];
}

COLORREF CZVWindow::GetColorBehind() const {
    // The window's place, in the coordinates of each window above it in turn.
    CZVRect place(m_x, m_y, m_width, m_height);
    for (CZVWindow* above = m_parent; above; above = above->m_parent) {
        // A see-through window may still cover the part of itself that the window stands in (the
        // body of a rounded panel).
        const std::optional<CZVRect> covered = above->GetOpaqueRect();
        // Contains is asked about the first and the last pixel of the place, hence the -1: a place
        // 10 wide at x 5 is tested at 5 and 14.
        const bool coversPlace = covered && covered->Contains(place.x, place.y) &&
                                 covered->Contains(place.x + place.w - 1, place.y + place.h - 1);
        if (above->m_opaque || coversPlace) return above->GetFaceColor();
        // Moves the place into the next window's coordinates: (5, 5) in a panel at (20, 30)
        // becomes (25, 35) in the panel's parent.
        place.Offset(above->m_x, above->m_y);
    }
    return m_backColor;
}

// Works from the current size, so the size must be set first: 40 by 30 gives radius 14 and bevel
// 7.
void CZVWindow::MakeRound() {
    m_radius = std::min(m_width, m_height) / 2 - 1;
    m_bevel = m_radius / 2;
    m_margin = 0;
}

void CZVWindow::ClampShape() {
    if (m_styleClass == kClassList || m_styleClass == kClassListCheck || m_styleClass == kClassEntry ||
        m_styleClass == kClassColumnHeader)
        return;
    // The margin is clamped first because the room for radius and bevel is what it leaves. A 100
    // by 20 window with margin 4 leaves 92 by 12, so radius 15 and bevel 8 both become 6.
    m_margin = std::min(m_margin, std::min(m_width, m_height) / 2);
    const int w = m_width - 2 * m_margin;
    const int h = m_height - 2 * m_margin;
    m_radius = std::min({m_radius, w / 2, h / 2});
    if (w < 2 * m_radius) m_radius = std::max(w / 2, 0);
    if (h < 2 * m_radius) m_radius = std::max(h / 2, 0);
    m_bevel = std::min({m_bevel, w / 2, h / 2});
    if (m_radius < 0) ReportAssert("zvwindow", 1120, AssertReach::kGateway);
    if (m_bevel < 0) ReportAssert("zvwindow", 1121, AssertReach::kGateway);
    m_radius = std::min(m_radius, std::min(w, h) / 2);
}

// ---- colours, caption, flags, shape

void CZVWindow::BroadcastFaceColor(COLORREF colour) {
    OnFaceColorChanged(colour);
    WalkChildren([colour](CZVWindow* child) { child->BroadcastFaceColor(colour); });
}

// Turns each typed backslash followed by n into a real line break and marks the text as changed.
// Without redraw, the caller has to see to the repaint.
void CZVWindow::SetText(CZVString text, bool redraw) {
    const char* source = text.GetAnsi();
    std::string converted;
    for (const char* p = source; *p; ++p) {
        if (p[0] == '\\' && p[1] == 'n') {
            converted += '\n';
            ++p;
        } else {
            converted += *p;
        }
    }
    // Each replaced pair shortens the text by one character, so a different length means that a
    // break was made. The flag is not cleared again by a later text without one.
    if (converted.size() != std::char_traits<char>::length(source)) m_flags |= kFlagMultiLine;
    m_text = converted.c_str();
    m_textChanged = true;
    if (redraw) Redraw();
}

void CZVWindow::SetFlag(WindowFlag flag, bool on) {
    if (on)
        m_flags |= flag;
    else
        m_flags &= ~flag;
    // This happens on clearing the flag as well as on setting it, so a text format chosen earlier
    // is lost either way.
    if (flag == kFlagWrap) m_textFormat = kTextLeft;
}

void CZVWindow::TakeParentFace() { m_faceColor = m_backColor = m_parent ? m_parent->GetFaceColor() : 0; }

void CZVWindow::SetColors(COLORREF face, COLORREF back) {
    m_faceColor = face;
    m_backColor = back;
}

// Takes the values as they are; ClampShape is what fits them to the window's size.
void CZVWindow::SetShape(int radius, int bevel, int margin) {
    m_radius = radius;
    m_bevel = bevel;
    m_margin = margin;
}

void CZVWindow::SetTexture(bool texture) {
    m_texture = texture;
    ForEachChild(m_children, [texture](CZVWindow* child) { child->SetTexture(texture); });
}

// ---- shown or hidden

void CZVWindow::Show(bool show, bool force) {
    // A window that is kept hidden ignores the call unless it is forced. Children are called
    // without force, so those kept hidden stay so when their parent appears.
    if (!m_shown && !force && m_keepHidden) return;
    // The hook runs before m_shown changes, so it can still read the old state.
    OnShow(show);
    m_shown = show;
    const bool lives = WalkChildren([show](CZVWindow* child) { child->Show(show, false); });
    // The bar is a child of the parent, not of this window, so the walk above does not reach it.
    // It is touched only if the window outlived the walk.
    if (lives && m_scrollBar) m_scrollBar->Show(show, false);
}
