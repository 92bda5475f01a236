#pragma once
// Outline points of the shading code: the points of circles' outlines, in order.
#include <vector>

class CPointList {
public:
    CPointList() = default;
    virtual ~CPointList() = default;

    void Add(int x, int y);
    int GetCount() const { return static_cast<int>(m_x.size()); }
    int GetX(int i) const;
    int GetY(int i) const;
    void SetX(int i, int v);
    void SetY(int i, int v);
    void RemoveAt(int i);
    void RemoveLast();
    void Clear();
    // Drops each point equal to the point kept before it.
    void RemoveDuplicates();

private:
    bool InRange(int i, int line) const;

    std::vector<int> m_x;
    std::vector<int> m_y;
};
