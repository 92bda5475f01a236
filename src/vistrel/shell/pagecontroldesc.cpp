#include "vistrel/shell/pagecontroldesc.h"

#include <algorithm>
#include <string>

int CPageControlDesc::Read(CZVMSG* message) {
    if (!message) return 0;
    int32_t newType = 0, newId = 0, newX = 0, newY = 0, newWidth = 0, newHeight = 0, newValue = 0;
    std::string newText, newText2;
    uint32_t newTextColor = 0, newFaceColor = 0;
    int8_t bytes[kAttrCount + kReservedBytes] = {};
    if (!message->ReadInt(newType) || !message->ReadInt(newId) || !message->ReadString(newText) ||
        !message->ReadInt(newX) || !message->ReadInt(newY) || !message->ReadInt(newWidth) ||
        !message->ReadInt(newHeight) || !message->ReadColor(newTextColor) || !message->ReadColor(newFaceColor) ||
        !message->ReadBytes(bytes, sizeof bytes) || !message->ReadString(newText2) || !message->ReadInt(newValue))
        return 0;
    m_type = newType;
    m_id = newId;
    m_text = CZVString(newText.c_str());
    m_x = newX;
    m_y = newY;
    m_width = newWidth;
    m_height = newHeight;
    m_textColor = newTextColor;
    m_faceColor = newFaceColor;
    std::copy(bytes, bytes + kAttrCount, m_attributes);
    m_text2 = CZVString(newText2.c_str());
    m_value = newValue;
    Clamp();
    return 1;
}

void CPageControlDesc::Clamp() {
    constexpr int kLast = kPageUnits - 1;
    // A size is bounded on both sides: a negative one would reach the toolkit as a window of no
    // sane size. A full-size control lies at -1, its far edge on the last unit.
    m_width = std::clamp(m_width, 0, kPageUnits);
    m_height = std::clamp(m_height, 0, kPageUnits);
    m_x = std::min(std::max(m_x, 0), kLast - m_width);
    m_y = std::min(std::max(m_y, 0), kLast - m_height);
}

int CPageControlDesc::Overlaps(const CPageControlDesc& other) const {
    // 64-bit sums: a gateway's far-out sizes do not wrap.
    const int64_t right = int64_t{m_x} + m_width, bottom = int64_t{m_y} + m_height;
    const int64_t otherRight = int64_t{other.m_x} + other.m_width, otherBottom = int64_t{other.m_y} + other.m_height;
    if (m_x > otherRight || m_width < 0 || other.m_x > right) return 0;
    if (m_y > otherBottom || m_height < 0) return 0;
    return other.m_y <= bottom;
}
