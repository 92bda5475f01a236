/*
 * Lays out, paints and hit-tests the small buttons at the right end of a list row. Painting and
 * both touch handlers take a button's place from GetSubItemSpan, so what is drawn and what is hit
 * stay in step. A touch down marks one button as pressed, and the touch up clears the mark and
 * answers with the command. The look buttons are only borrowed and may be shared, so each must
 * outlive the rows that use it and is set up anew for every drawing.
 */
#include "vistrel/rows/advlbitem.h"

#include "widgets/buttons/zvchkbutton.h"
#include "widgets/window/zvwindow.h"

CAdvLBItem::CAdvLBItem(int index, const char* text, int length, void* data) : CTextItem(index, text, length, data) {}

CAdvLBItem::~CAdvLBItem() = default;

void CAdvLBItem::AddSubItem(int width, int commandId, const CZVString& caption, CZV3DButton* look) {
    m_subItems.push_back(std::make_unique<CAdvLBSubItem>(width, caption, commandId, look));
}

void CAdvLBItem::SelectSubItem(int k) {
    for (int i = 0; i < GetSubItemCount(); ++i) m_subItems[static_cast<size_t>(i)]->chosen = i == k ? 1 : 0;
}

void CAdvLBItem::GetSubItemSpan(CZVRect row, int i, int* left, int* right) const {
    // In a row from x 0 with width 300 and buttons 60 and 40 wide, the first spans 240 to 299 and
    // the second 200 to 239.
    int end = row.x + row.w - 1;
    for (int j = 0; j < i; ++j) end -= m_subItems[static_cast<size_t>(j)]->width;
    *right = end;
    *left = end - m_subItems[static_cast<size_t>(i)]->width + 1;
}

int CAdvLBItem::SubItemAt(CZVRect row, int x) const {
    for (int i = 0; i < GetSubItemCount(); ++i) {
        int left = 0, right = 0;
        GetSubItemSpan(row, i, &left, &right);
        // The end pixels hit nothing, so between two neighbours there are two dead columns, such
        // as 239 and 240.
        if (left < x && x < right) return i;
    }
    return -1;
}

void CAdvLBItem::DrawSubItem(CZVDC* dc, CZVRect row, int inset, int i) {
    const CAdvLBSubItem& item = *m_subItems[static_cast<size_t>(i)];
    CZV3DButton* look = item.look;
    // A button without a look is not painted but still takes touches.
    if (!look) return;
    int left = 0, right = 0;
    GetSubItemSpan(row, i, &left, &right);
    const int w = right - left + 1 - 2 * inset;
    const int h = row.h - 2 * inset;
    if (w <= 0 || h <= 0) return;
    // The look may have painted another button before, so its check state is set each time.
    if (CZVCheckButton* check = look->AsCheckButton()) check->SetCheck(item.chosen, false);
    if (look->GetWidth() != w || look->GetHeight() != h) {
        // The look's faces are made for its size: a new size needs new ones.
        look->SetRect(CZVRect(look->GetX(), look->GetY(), w, h));
        look->FreeImages();
    }
    look->SetText(item.caption, false);
    // Moved and put back by the same amount: on a surface that stands away from the screen's
    // corner the origin is read in the surface's pixels but set in screen coordinates.
    const int dx = left + inset, dy = row.y + inset;
    dc->OffsetOrigin(dx, dy);
    const bool pressed = item.pressed || item.chosen;
    look->DrawFace(dc, pressed);
    look->DrawCaption(dc, pressed);
    dc->OffsetOrigin(-dx, -dy);
}

void CAdvLBItem::Draw(CZVDC* dc, int fontSize, int inset, CZVRect row) {
    dc->SetFont(fontSize, 0, 1);
    for (int i = 0; i < GetSubItemCount(); ++i) DrawSubItem(dc, row, inset, i);
}

int CAdvLBItem::OnLButtonDown(CZVRect row, int /*fontSize*/, int x) {
    const int hit = SubItemAt(row, x);
    if (hit < 0) return 0;
    m_subItems[static_cast<size_t>(hit)]->pressed = 1;
    return 1;
}

int CAdvLBItem::OnLButtonUp(CZVRect row, int /*fontSize*/, int x) {
    int result = 0;
    for (int i = 0; i < GetSubItemCount(); ++i) {
        CAdvLBSubItem& item = *m_subItems[static_cast<size_t>(i)];
        // More than one button could be marked, so the loop goes on to the end and releases them
        // all. The result stays 0 when none was pressed.
        if (!item.pressed) continue;
        item.pressed = 0;
        int left = 0, right = 0;
        GetSubItemSpan(row, i, &left, &right);
        result = left < x && x < right ? item.commandId : kNoCommand;
    }
    return result;
}
