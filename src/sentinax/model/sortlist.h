#pragma once
// CSortListCtrl: the monitor's report list without a header of its own. It
// keeps its column model (titles and widths), its rows (each pointing to a
// system it does not own) with their selection, and sorts them through a
// comparison that a subclass fills in together with each cell's text and
// colours. A view draws it and tells it what the user selected.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sentinax/model/sortlistview.h"

class CSystem;

// A colour in the byte order the system stores: 0x00BBGGRR.
using ColorRef = uint32_t;
constexpr ColorRef Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<ColorRef>(r) | static_cast<ColorRef>(g) << 8 | static_cast<ColorRef>(b) << 16;
}
constexpr uint8_t RedOf(ColorRef c) { return static_cast<uint8_t>(c); }
constexpr uint8_t GreenOf(ColorRef c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t BlueOf(ColorRef c) { return static_cast<uint8_t>(c >> 16); }
inline constexpr ColorRef kWhite = Rgb(255, 255, 255);
inline constexpr ColorRef kBlack = Rgb(0, 0, 0);

// A cell's background in a selected row: each part 25 darker, not below 0.
ColorRef SelectedBackColor(ColorRef color);

// The text a cell shows: cut, with "..." appended, when it does not fit in
// the cell's width less 4 pixels; a single character is never cut further.
std::string FitCellText(const std::string& text, int cellWidth, const std::function<int(const std::string&)>& measure);

// Keeps the header's items filling its width (less 4 pixels). The last item
// (the list's Status) is at least as wide as its floor and takes up room to
// spare. Item 0 is never shrunk. Missing room comes first from the other
// items wider than their floor (the width their texts need, 12 pixels where
// no floor is given), from the rightmost on; then the widest of the items
// between item 0 and the last are cut, level with each other, none below the
// width its title needs (`titles`); then further, none below 12 pixels; the
// last item is cut only when nothing else can give. Room still missing then
// is left to scrolling. A header of 104 pixels or less is left alone. True
// when a width changed.
bool FitColumnWidths(std::vector<int>& widths, int headerWidth, const std::vector<int>& floors = {},
                     const std::vector<int>& titles = {});
// The header's width at which FitColumnWidths leaves the widths as they are.
int HeaderWidthFor(const std::vector<int>& widths);

// Case-insensitive order of two texts of the system's 8-bit character set.
int CompareNoCase(const std::string& a, const std::string& b);
// The text in lower case, as CompareNoCase sees it: two folded texts compare
// byte by byte (as unsigned bytes) in the same order.
std::string FoldCase(std::string text);

class CSortListCtrl {
public:
    static constexpr int kDefaultWidth = 50;
    // Wider stored widths are taken for damage.
    static constexpr int kMaxWidth = 500;
    // A cell's text is cut where it comes closer than this to the cell's
    // right edge; a title keeps this far from its item's edges.
    static constexpr int kCellMargin = 4;
    static constexpr int kTitleMargin = 4;

    CSortListCtrl();
    virtual ~CSortListCtrl() = default;
    CSortListCtrl(const CSortListCtrl&) = delete;
    CSortListCtrl& operator=(const CSortListCtrl&) = delete;

    void SetView(CSortListView* view) { m_view = view; }
    CSortListView* GetView() const { return m_view; }

    // Column model. Every width starts at 50.
    void SetColumns(const std::vector<std::string>& titles);
    int GetColumnCount() const { return static_cast<int>(m_titles.size()); }
    const std::vector<std::string>& GetColumnTitles() const { return m_titles; }
    const std::vector<int>& GetColumnWidths() const { return m_widths; }
    // Ignored for a column that does not exist.
    void SetColumnWidth(int column, int width);

    void SetSortColumn(int column) { m_sortColumn = column; }
    void SetSortDescending(bool on) { m_sortDescending = on; }
    // Orders the rows by their sort keys in the sort column (equal keys keep
    // their order), selection kept with its row, and scrolls to the first
    // selected row.
    void Sort();

    // Rows. A position of -1 (or past the end) appends.
    int InsertRow(CSystem* item, int position);
    void DeleteAllRows();
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // Null for a row that does not exist.
    CSystem* GetRowData(int row) const;
    // The row that shows the item; -1 where none does.
    int FindRow(const CSystem* item) const;

    void SetSelected(int row, bool on);
    bool IsSelected(int row) const;
    void SetFocused(int row);
    bool IsFocused(int row) const;
    // Clicking where no row is takes the focus mark from every row.
    void ClearFocus();
    // From start: the first row both selected and focused, else the first
    // selected, else -1.
    int GetNextSelected(int start) const;
    std::vector<int> GetSelectedRows() const;

    // Rebuilds the columns from the model and empties the rows; a width
    // beyond kMaxWidth either way becomes 50.
    virtual void ApplyColumns();
    // What Sort orders the rows by in a column, taken once per row: a key
    // whose bytes, compared as unsigned, give the column's order.
    virtual std::string GetSortKey(const CSystem* item, int column) const;
    virtual void OnRightClick(int row, int column, int x, int y);
    virtual std::string GetCellText(const CSystem* item, int column) const;
    virtual ColorRef GetCellBackColor(const CSystem* item, int column) const;
    virtual ColorRef GetCellTextColor(const CSystem* item, int column) const;
    virtual bool IsColumnCentered(int column) const;

protected:
    void NotifyChanged();

private:
    std::vector<size_t> RowsInMemoryOrder() const;

    struct Row {
        CSystem* item;
        bool selected;
        bool focused;
    };

    std::vector<std::string> m_titles;
    std::vector<int> m_widths;
    std::vector<Row> m_rows;
    int m_sortColumn = 0;
    bool m_sortDescending = true;
    CSortListView* m_view = nullptr;
};
