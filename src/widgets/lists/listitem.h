#pragma once
// CListItem: one row of a touch list, which the list owns: its position in the list, the data
// it stands for, which row buttons it shows, and where it lies in the list's content.
#include <cstdint>

#include "gfx/zvrect.h"

class CZVDC;

// A row's data holding a number (an id or a state) in place of an address, and the number back.
inline void* NumberAsItemData(int32_t number) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the pointer is never dereferenced
    return reinterpret_cast<void*>(static_cast<intptr_t>(number));
}
inline int32_t ItemDataAsNumber(void* data) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(data)); }

class CListItem {
public:
    explicit CListItem(int index, void* data = nullptr)
        : m_index(index), m_data(data), m_top(index * 10), m_bottom(m_top + 10) {}
    virtual ~CListItem() = default;
    CListItem(const CListItem&) = delete;
    CListItem& operator=(const CListItem&) = delete;

    // Non-zero: the row draws itself and takes touches through the next three.
    virtual bool IsCustom() { return false; }
    virtual void Draw(CZVDC*, int /*fontSize*/, int /*inset*/, CZVRect /*row*/) {}
    // Non-zero: the press is consumed, and the list repaints the row to show it.
    virtual int OnLButtonDown(CZVRect, int /*fontSize*/, int /*x*/) { return 0; }
    // Non-zero: a command id for the list's parent (kNoCommand: nothing), and the list repaints the
    // row to show the release.
    virtual int OnLButtonUp(CZVRect, int /*fontSize*/, int /*x*/) { return 0; }

    int m_index;
    void* m_data;
    bool m_showsRowButtons = true;
    uint8_t m_buttonMask = 0xFF;
    // Content y of the row's edges before scrolling; bottom is the next top.
    int m_top;
    int m_bottom;
};
