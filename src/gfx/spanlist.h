#pragma once
// Runs of pixels that describe a region's shape, one run a row (or a column).
#include <vector>

class CSpanList {
public:
    // vertical: each span runs down a column instead of along a row.
    explicit CSpanList(bool vertical = false) : m_vertical(vertical) {}
    CSpanList(const CSpanList& other) = default;
    CSpanList& operator=(const CSpanList& other) = default;
    virtual ~CSpanList() = default;

    bool IsVertical() const { return m_vertical; }
    // Ignored when length <= 0.
    void Add(int x, int y, int length);
    void Offset(int dx, int dy);
    // Appends the spans of a filled rounded rectangle inset by `inset` inside
    // a w x h area, one span a row (horizontal lists only). Type 0 rounds the
    // two top corners, 1 the bottom, 2 the left, 3 the right, any other all four.
    void AddRoundRect(int w, int h, int inset, int radius, int type);
    // Appends the spans of a frame of `border` pixels around a rounded hole
    // inside a w x h area, row by row (horizontal lists only): the border rows
    // at the top and bottom in full, on the rows between the runs from each
    // side to the hole, which the rounded corners (types as above) widen.
    void AddRoundFrame(int w, int h, int border, int radius, int type);
    int GetCount() const { return static_cast<int>(m_x.size()); }
    int GetX(int i) const { return m_x[i]; }
    int GetY(int i) const { return m_y[i]; }
    int GetLength(int i) const { return m_length[i]; }

private:
    // Room for `more` spans beyond those held, so that a shape's rows are added without moving.
    void Reserve(int more);

    bool m_vertical;
    std::vector<int> m_x;
    std::vector<int> m_y;
    std::vector<int> m_length;
};
