#pragma once
// CTextItem: a text list's row with one line of 8-bit text.
#include <string>

#include "gfx/zvstring.h"
#include "widgets/lists/listitem.h"

class CTextItem : public CListItem {
public:
    // At most length characters of text; none for a null text or a length
    // below 1.
    CTextItem(int index, const char* text, int length, void* data);

    virtual void SetText(CZVString text);
    virtual CZVString GetText() const { return CZVString(m_text.c_str()); }

private:
    std::string m_text;
};
