/*
 * Looks up the pen and brush of a colour in a small table; on a miss it makes them and overwrites
 * the slot next in turn.
 */
#include "gfx/gdicache.h"

#include "platform/serviceslot.h"

namespace {

platform::ServiceSlot<CGdiCache> g_gdiCache;

}  // namespace

CGdiCache::CGdiCache() { g_gdiCache.Install(this); }

CGdiCache::~CGdiCache() { g_gdiCache.Uninstall(this); }

CGdiCache* CGdiCache::Get() { return g_gdiCache.Installed(); }

void CGdiCache::MakePenAndBrush(COLORREF colour, CZVPen* pen, CZVBrush* brush) {
    uint16_t pixel = ToRgb565(colour);
    if (pen) *pen = CZVPen{colour, pixel, 1};
    if (brush) *brush = CZVBrush{colour, pixel};
}

int CGdiCache::FindSlot(COLORREF colour) const {
    // Testing used keeps an unfilled slot, whose colour is 0, from matching black.
    for (int i = 0; i < kSlots; ++i)
        if (m_slots[i].used && m_slots[i].pen.colour == colour) return i;
    return -1;
}

void CGdiCache::GetPenAndBrush(COLORREF colour, CZVPen* pen, CZVBrush* brush) {
    int slot = FindSlot(colour);
    if (slot < 0) {
        slot = m_next;
        Slot& s = m_slots[slot];
        MakePenAndBrush(colour, &s.pen, &s.brush);
        s.used = true;
        // Only a miss moves the turn: slot 0 follows slot 31, so the 33rd distinct colour replaces
        // the first.
        m_next = (m_next + 1) % kSlots;
    }
    if (pen) *pen = m_slots[slot].pen;
    if (brush) *brush = m_slots[slot].brush;
}
