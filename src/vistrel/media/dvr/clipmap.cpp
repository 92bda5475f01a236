/*
 * Reads a recorder's packed cells from a message and looks up single ones.
 */
#include "vistrel/media/dvr/clipmap.h"

#include <algorithm>

#include "core/msgreader.h"

int CClipMap::Read(CZVMSG& message) {
    m_cells.clear();
    m_cellCount = 0;
    int32_t byteCount = 0;
    if (!CMsgReader(message).Int(m_cellCount).Int(byteCount)) return 0;
    if (byteCount < 0) return 1;
    const CBoundCount held = BoundCount(byteCount, message, 1);
    m_cells.resize(static_cast<size_t>(held.count));
    if (held.count > 0 && !message.ReadBytes(m_cells.data(), held.count)) m_cells.clear();
    return held.cut ? 0 : 1;
}

int CClipMap::Get(int index) const {
    if (index < 0 || static_cast<size_t>(index / 2) >= m_cells.size()) return 0;
    // Cell 5 is in byte 2, shifted by 4: if that byte is 0x3A, cell 4 reads 0xA and cell 5 reads
    // 3.
    return (m_cells[static_cast<size_t>(index / 2)] >> (4 * (index % 2))) & 0xF;
}
