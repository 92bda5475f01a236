#pragma once
// CListRows: the rows of a touch list by index. The list holds Count() rows, but a row object
// exists only once it was made: a list may announce rows whose content comes later, and makes
// each of them only when it is shown or filled. The rows made are kept in index order, each
// knowing its index.
#include <map>
#include <memory>

#include "widgets/lists/listitem.h"

class CListRows {
public:
    using Made = std::map<int, std::unique_ptr<CListItem>>;

    int Count() const { return m_count; }
    int MadeCount() const { return static_cast<int>(m_made.size()); }
    // The rows made so far, by index.
    const Made& MadeRows() const { return m_made; }
    // The row at the index when it was made; null otherwise.
    CListItem* MadeAt(int index) const;
    // The made row with the greatest index below `index`; null when there is none.
    const CListItem* MadeBefore(int index) const;
    int IndexOf(const CListItem* row) const;

    // Adds the row at the end, numbered so.
    CListItem* Append(std::unique_ptr<CListItem> row);
    // Keeps a row made for an index below Count() that had none; its m_index is that index.
    CListItem* Keep(std::unique_ptr<CListItem> row);
    // Holds `count` rows from now on, none of them made.
    void Announce(int count);
    // Removes the row at the index; the later rows move up by one.
    void Erase(int index);
    // Exchanges two made rows' places.
    void Swap(int a, int b);
    void Clear() { Announce(0); }

private:
    Made m_made;
    int m_count = 0;
};
