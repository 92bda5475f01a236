#pragma once
#include <cstdint>

// The band under one grid row that opens (40 pixels) and closes over 200 ms.
class CRowExpander {
public:
    static constexpr int kFullHeight = 40;
    static constexpr uint32_t kFullMs = 200;

    explicit CRowExpander(int row);
    // Aims at open or closed; the time left is in proportion to the way left.
    void SetOpen(bool open);
    // Moves toward the aim; 1 when the height changed.
    int Step();
    int GetRow() const { return m_row; }
    int GetHeight() const { return m_height; }

private:
    int m_row;
    int m_height = 0;
    int m_startHeight = 0;
    int m_target = 0;
    uint32_t m_startTick;
    uint32_t m_durationMs = 1;
};
