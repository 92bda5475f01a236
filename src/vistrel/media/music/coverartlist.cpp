/*
 * Draws browse entries as rows whose height, colour and buttons follow from their flags. Drawing a
 * cover row calls GetImage, which starts the request for its picture; OnIdle later decodes what
 * has arrived for the visible rows and redraws. The item height, the reserved width and DrawRow
 * work from the same measures and must be changed together.
 */
#include "vistrel/media/music/coverartlist.h"

#include <algorithm>

#include "gfx/colour.h"
#include "gfx/dibdc.h"
#include "gfx/zvdc.h"
#include "vistrel/media/music/coverartbrowser.h"
#include "widgets/style/setserver.h"

namespace {

constexpr COLORREF kPlayableColour = 0x00C800;
constexpr COLORREF kActionColour = 0xFF0000;
constexpr int kTextInset = 5;
constexpr int kRowButtons = 4;

}  // namespace

CCoverArtList::CCoverArtList(CZVWindow* parent, CZVRect rect, int command, CCoverArtBrowser& browser)
    : CTextList(parent, rect, command), m_browser(browser) {
    m_rowButtonWidth = kButtonWidth;
    SetSelectedRowHeight(kCoverRowHeight);
    const double t = CSetServer::CurrentSkinsOn() ? 0.75 : 0.25;
    const COLORREF accent = CSetServer::CurrentStyleColor(kClassList, 0);
    // The order is that of the row kinds, as DrawRow uses the result of RowKind as the index.
    m_rowColours = {GetBackColor(), MixColors(accent, kPlayableColour, t), MixColors(accent, kActionColour, t),
                    m_selectedFillColour};
}

// Playable wins over the other flags: 0x06 is a playable row, while 0x01 or 0x08 alone is an
// action row.
int CCoverArtList::RowKind(int flags) {
    if (flags == 0) return kPlainRow;
    return (flags & kEntryPlayable) ? kPlayableRow : kActionRow;
}

int CCoverArtList::GetItemHeight(int, CListItem* row) {
    const auto* item = static_cast<CCoverArtItem*>(row);
    // The order matters: a cover row keeps its height when selected, and a selected row ignores
    // its span. Otherwise a span of 3 at a row height of 30 gives 90.
    if (item->GetFlags() & kEntryCoverRow) return kCoverRowHeight;
    if (IsSelected(row)) return GetSelectedRowHeight();
    return item->GetSpan() > 1 ? item->GetSpan() * GetRowHeight() : GetRowHeight();
}

bool CCoverArtList::IsSelectable(CListItem* row) { return static_cast<CCoverArtItem*>(row)->GetFlags() != 0; }

int CCoverArtList::GetReservedWidth(CListItem* row) {
    const auto* item = static_cast<CCoverArtItem*>(row);
    // The picture is square, so its width is the row's height. Until it is decoded nothing is
    // reserved and the text may use that space.
    return item && item->GetDecoded() ? GetItemHeight(0, row) : 0;
}

int CCoverArtList::ShownButtons(const CCoverArtItem* row) const {
    int shown = 0;
    // Counts the four lowest flags, one button for each. 0x16 gives 2, as the cover flag lies
    // above them.
    for (int i = 0; i < kRowButtons; ++i) shown += (row->GetFlags() >> i) & 1;
    return shown;
}

void CCoverArtList::DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) {
    auto* item = static_cast<CCoverArtItem*>(row);
    const int bevel = GetBevel();
    const int inner = m_width - 2 * bevel;
    const int kind = RowKind(item->GetFlags());
    const COLORREF colour = m_rowColours[static_cast<size_t>(kind)];
    // The plain fill also steps in when skins are on but the skin piece could not be drawn.
    if (!CSetServer::CurrentSkinsOn() || !FillSkinPiece(dc, colour, bevel, top, inner, bottom - top))
        dc->FillRect(colour, bevel, top, inner, bottom - top, false);
    const bool selected = IsSelected(row);
    const int fontSize = GetFontSize();
    const int x = bevel + item->GetIndent() * fontSize;
    const int imageWidth = GetReservedWidth(row);
    dc->SetColor(m_rowTextColour);
    if (selected) {
        const COLORREF line = kind == kPlayableRow ? kPlayableColour
                              : kind == kActionRow ? kActionColour
                                                   : m_rowColours[kPlainRow];
        dc->Line(CSetServer::CurrentSkinsOn() ? colour : line, bevel, top, m_width - bevel, top);
        dc->Line(CSetServer::CurrentSkinsOn() ? colour : line, bevel, bottom - 1, m_width - bevel, bottom - 1);
        dc->SetColor(m_rowTextColour);
        // The text gets what indent, buttons and picture leave. With an inner width of 396, no
        // indent, two buttons of 48 and a picture of 48 that is 252, less the inset of 5. The
        // lower bound of 1 below keeps a narrow list from giving a width of zero or less.
        const int width = inner - item->GetIndent() * fontSize - ShownButtons(item) * kButtonWidth - imageWidth;
        int lines = 0;
        const CZVString wrapped = dc->WrapTextCopy(item->GetText(), std::max(1, width - kTextInset), 0, &lines);
        dc->DrawText(wrapped, CZVRect(x + kTextInset, top, std::max(1, width - kTextInset), bottom - top),
                     kTextLeftCentred);
        if (row->m_showsRowButtons) DrawItem(row, dc, top, bottom, true);
    } else if (item->GetSpan() > 1) {
        dc->DrawText(item->GetText(), CZVRect(x + kTextInset, top, inner - (x - bevel) - kTextInset, bottom - top),
                     kTextLeftCentred);
    } else {
        dc->TextOutString(item->GetText(), x + kTextInset, (GetTextOffset() + top + bottom) / 2);
    }
    if (!(item->GetFlags() & kEntryCoverRow)) return;
    // One pixel stays free above and below, so a row 48 high shows a picture of 46.
    const int side = bottom - top - 2;
    if (CDibDC* image = item->GetImage(side))
        dc->BitBlt(m_width + 1 - bevel - (bottom - top), top + 1, image, 0, 0, side, side);
}

IdleResult CCoverArtList::OnIdle(bool busy) {
    // Decoding waits while the list is dragged or still rolling, so it does not hold up the
    // movement.
    if (!IsDragging() && GetFlickVelocity() == 0 && GetCount() > 0) {
        int decoded = 0;
        const int last = std::min(GetLastVisibleItem(), GetCount() - 1);
        // Rows out of view keep their bytes undecoded until they are scrolled in. Every visible
        // row is decoded, as |= does not stop at the first success.
        for (int i = std::max(0, GetFirstVisibleItem()); i <= last; ++i) decoded |= GetCoverItem(i)->DecodePending();
        if (decoded) {
            Redraw();
            busy = true;
        }
    }
    return CTextList::OnIdle(busy);
}

void CCoverArtList::OnKeyUp(int key, int flags) {
    auto* selected = static_cast<CCoverArtItem*>(GetSelected());
    // The keys count only on a playable row; everything else goes to the base class.
    if (selected && (selected->GetFlags() & kEntryPlayable) && (key == 'P' || key == 'A')) {
        m_browser.PlaySelected(key == 'A');
        return;
    }
    CTextList::OnKeyUp(key, flags);
}
