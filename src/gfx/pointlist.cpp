/*
 * Keeps a list of points in two vectors, one per coordinate, that grow and shrink together so that
 * an index names the same point in both. Access by index goes through InRange, which reports a bad
 * one; reads then give 0 and writes do nothing.
 */
#include "gfx/pointlist.h"

#include <cstddef>

#include "platform/report.h"

bool CPointList::InRange(int i, int line) const {
    if (i >= 0 && i < GetCount()) return true;
    ReportAssert("shadepoly", line, AssertReach::kGateway);
    return false;
}

void CPointList::Add(int x, int y) {
    m_x.push_back(x);
    m_y.push_back(y);
}

int CPointList::GetX(int i) const { return InRange(i, 303) ? m_x[i] : 0; }

int CPointList::GetY(int i) const { return InRange(i, 314) ? m_y[i] : 0; }

void CPointList::SetX(int i, int v) {
    if (InRange(i, 324)) m_x[i] = v;
}

void CPointList::SetY(int i, int v) {
    if (InRange(i, 335)) m_y[i] = v;
}

void CPointList::RemoveAt(int i) {
    if (!InRange(i, 424)) return;
    m_x.erase(m_x.begin() + i);
    m_y.erase(m_y.begin() + i);
}

void CPointList::RemoveLast() {
    if (m_x.empty()) return;
    m_x.pop_back();
    m_y.pop_back();
}

void CPointList::Clear() {
    m_x.clear();
    m_y.clear();
}

// Compacts in place and compares neighbours only: A, A, B, A becomes A, B, A.
void CPointList::RemoveDuplicates() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_x.size(); ++i) {
        if (kept > 0 && m_x[i] == m_x[kept - 1] && m_y[i] == m_y[kept - 1]) continue;
        m_x[kept] = m_x[i];
        m_y[kept] = m_y[i];
        ++kept;
    }
    m_x.resize(kept);
    m_y.resize(kept);
}
