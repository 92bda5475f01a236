/*
 * Keeps a row's own copy of its text, cut at the length or an earlier zero character.
 */
#include "widgets/lists/textitem.h"

#include <cstring>

CTextItem::CTextItem(int index, const char* text, int length, void* data) : CListItem(index, data) {
    if (text && length > 0) m_text.assign(text, strnlen(text, static_cast<size_t>(length)));
}

void CTextItem::SetText(CZVString text) { m_text = text.GetAnsi(); }
