/*
 * Keeps the made rows in a map sorted by index beside a separate count, so an index below the
 * count may have no object; edits keep each map key equal to its row's m_index.
 */
#include "widgets/lists/listrows.h"

#include <iterator>
#include <utility>

CListItem* CListRows::MadeAt(int index) const {
    const auto found = m_made.find(index);
    return found == m_made.end() ? nullptr : found->second.get();
}

const CListItem* CListRows::MadeBefore(int index) const {
    // This finds the first made row at or past the index, so the entry before it is the answer:
    // with rows 2 and 7 made, 7 gives row 2.
    const auto after = m_made.lower_bound(index);
    return after == m_made.begin() ? nullptr : std::prev(after)->second.get();
}

int CListRows::IndexOf(const CListItem* row) const {
    for (const auto& [index, made] : m_made)
        if (made.get() == row) return index;
    return -1;
}

CListItem* CListRows::Append(std::unique_ptr<CListItem> row) {
    row->m_index = m_count++;
    return Keep(std::move(row));
}

CListItem* CListRows::Keep(std::unique_ptr<CListItem> row) {
    std::unique_ptr<CListItem>& place = m_made[row->m_index];
    place = std::move(row);
    return place.get();
}

void CListRows::Announce(int count) {
    m_made.clear();
    m_count = count;
}

void CListRows::Erase(int index) {
    if (index < 0 || index >= m_count) return;
    m_made.erase(index);
    // The later rows take the index before theirs, in order, so that none meets another's place.
    for (auto later = m_made.upper_bound(index); later != m_made.end();) {
        // The iterator steps on before extract invalidates its old position; moving the node
        // leaves the row object at its address, so pointers to it stay valid.
        auto node = m_made.extract(later++);
        node.key() -= 1;
        node.mapped()->m_index = node.key();
        m_made.insert(std::move(node));
    }
    --m_count;
}

void CListRows::Swap(int a, int b) {
    const auto first = m_made.find(a);
    const auto second = m_made.find(b);
    if (first == m_made.end() || second == m_made.end()) return;
    std::swap(first->second, second->second);
    first->second->m_index = a;
    second->second->m_index = b;
}
