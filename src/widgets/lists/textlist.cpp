/*
 * Draws a list's text rows in layers: a fill or skin piece, the row's buttons, then the text. With
 * skins off, a shaded selection is blended over the finished row. The free functions do the
 * background and the shading for whichever CListWnd they are given. Rows pass into the list
 * through AppendItem, and DrawRow casts each one to CTextItem unchecked, so the list must hold no
 * other kind.
 */
#include "widgets/lists/textlist.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "gfx/dibdc.h"
#include "widgets/style/setserver.h"

namespace {

constexpr int kTextInset = 5;
constexpr int kShadeBuildLevel = 10;
constexpr int kShadeBlendLevel = 6;

}  // namespace

// False without a style server or when the piece is not drawn, so that a caller can paint a plain
// fill instead.
bool FillSkinPiece(CZVDC* dc, COLORREF colour, int x, int y, int w, int h) {
    CSetServer* style = CSetServer::Get();
    return style && style->DrawSkinPiece(dc, colour, x, y, w, h, -1, 0);
}

void DrawListBackground(CListWnd* list, CZVDC* dc, int top, int bottom, int fadeLevel, bool clip) {
    const int width = list->GetWidth();
    const int height = list->GetHeight();
    bottom = std::min(bottom, height);
    top = std::max(top, 0);
    if (top >= bottom) return;
    CZVWindow* parent = list->GetParent();
    const COLORREF edge = parent ? parent->GetFaceColor() : list->GetFaceColor();
    const COLORREF back = list->GetBackColor();
    // Both branches below paint the whole list; the clip lets through only the band, so bevel and
    // skin line up whichever rows are repainted.
    if (clip) dc->PushClipBounds(0, top, width, bottom);
    // The skin is painted by the condition itself; a full fade level or a failed piece falls
    // through to the plain box.
    if (CSetServer::CurrentSkinsOn() && fadeLevel < CListFade::kLevels && FillSkinPiece(dc, back, 0, 0, width, height))
        dc->DrawBevel(CZVRect(0, 0, width, height), list->GetBevel(), edge, false);
    else
        dc->FillBevelBoxStd(back, edge, false, 0, 0, width - 1, height - 1, list->GetBevel());
    if (clip) dc->PopClip();
}

void ShadeListRow(CListWnd* list, CZVDC* dc, CDibDC* shade, int top) {
    if (!shade) return;
    CDibDC work(shade->GetRequestedWidth(), shade->GetHeight(), 0, 0, false);
    if (!work.GetBits()) return;
    const int bevel = list->GetBevel();
    // The row must already be drawn: its pixels are copied out, blended with the shade and put
    // back.
    dc->CaptureTo(&work, bevel, top);
    // The blend singles out the list's back colour, so a caller that fills a row in another colour
    // sets that as back colour first, as CStatusList::DrawRow does.
    work.BlendExceptColor(shade, 0, 0, kShadeBlendLevel, ToRgb565(list->GetBackColor()));
    dc->BitBltAll(&work, bevel, top);
}

CTextList::CTextList(CZVWindow* parent, CZVRect rect, int commandId)
    : CListWnd(parent, rect, kClassList, commandId),
      m_accentTextColour(ScaleColor(1.5, GetTextColor())),
      m_class12FaceColour(CSetServer::CurrentStyleColor(kClassListCheck, 0)),
      m_class12TextColour(CSetServer::CurrentStyleColor(kClassListCheck, 1)),
      m_selectedFillColour(0),
      m_rowTextColour(GetTextColor()),
      m_baseTextColour(GetTextColor()),
      m_rowFillColour(0) {
    SetBackColor(CSetServer::CurrentStyleColor(kClassList, 0));
    // Follows SetBackColor, since both fills derive from the new back colour; a row fill equal to
    // it makes DrawRow skip the fill.
    m_rowFillColour = GetBackColor();
    m_selectedFillColour = ScaleColor(0.75, GetBackColor());
    RequestLayout();
}

CTextItem* CTextList::AddString(CZVString text, void* data) {
    const char* chars = text.GetAnsi();
    // The count before appending is the new last row's index.
    auto row = std::make_unique<CTextItem>(GetCount(), chars, static_cast<int>(std::strlen(chars)), data);
    return static_cast<CTextItem*>(AppendItem(std::move(row)));
}

void CTextList::AddItem(std::unique_ptr<CTextItem> row) {
    if (row) AppendItem(std::move(row));
}

void CTextList::SetRowColours(COLORREF rowFill, COLORREF selectedFill, COLORREF selectedText) {
    m_rowFillColour = rowFill;
    m_selectedFillColour = selectedFill;
    m_selectedTextColour = selectedText;
}

void CTextList::DrawRowBackground(CZVDC* dc, int top, int bottom, int fadeLevel) {
    DrawListBackground(this, dc, top, bottom, fadeLevel, true);
}

void CTextList::DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) {
    const int bevel = GetBevel();
    const int inner = m_width - 2 * bevel;
    const bool selected = IsSelected(row);
    // Until SetRowColours is called, selected rows use the ordinary text colour.
    COLORREF textColour = selected && m_selectedTextColour ? *m_selectedTextColour : m_rowTextColour;
    if (selected) {
        if (!HasShadedSelection()) {
            dc->FillRect(m_selectedFillColour, bevel, top, inner, GetSelectedRowHeight(), false);
        } else if (CSetServer::CurrentSkinsOn()) {
            CSetServer* style = CSetServer::Get();
            FillSkinPiece(dc, style ? style->GetSelectionColor() : kHighlightColor, bevel, top, inner, bottom - top);
            // At the full fade level the skin's text colour overrides even one given to
            // SetRowColours.
            if (GetFadeLevel() == CListFade::kLevels && style) textColour = style->GetSelectionTextColor();
        }
        if (row->m_showsRowButtons) DrawItem(row, dc, top, bottom, true);
    } else {
        if (m_rowFillColour != GetBackColor())
            dc->FillRect(m_rowFillColour, bevel, top, inner, GetSelectedRowHeight(), false);
        if (HasUniformRowHeight() && row->m_showsRowButtons) {
            DrawItem(row, dc, top, bottom, false);
            // Selects the text font again after the buttons are drawn, ready for the row's text.
            SelectTextFont(dc);
        }
    }
    dc->SetColor(textColour);
    // Centres the text on the row: top 40, bottom 80 and offset 0 give 60.
    dc->TextOutString(static_cast<CTextItem*>(row)->GetText(), bevel + kTextInset,
                      (GetTextOffset() + top + bottom) / 2);
    if (!selected || !HasShadedSelection() || CSetServer::CurrentSkinsOn()) return;
    ShadeListRow(this, dc, GetRowShade(m_selectedFillColour, kShadeBuildLevel, bottom - top), top);
    // The shade has just covered the buttons, so they are drawn again on top.
    if (row->m_showsRowButtons) DrawItem(row, dc, top, bottom, true);
}
