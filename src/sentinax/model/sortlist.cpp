#include "sentinax/model/sortlist.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numeric>
#include <span>
#include <string_view>
#include <utility>

#include "sentinax/model/system.h"

namespace {

constexpr int kHeaderMargin = 4;
constexpr int kMinFitWidth = 100;
constexpr int kMinColumnWidth = 12;
constexpr int kSelectedShade = 25;

uint8_t Darker(uint8_t part) { return part < kSelectedShade ? 0 : static_cast<uint8_t>(part - kSelectedShade); }

// Lower case in Windows-1252: ASCII, the accented capitals and the three
// capitals of the 0x80 row that have small forms.
unsigned char LowerCp1252(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 0x10);
    if (c == 0x9F) return 0xFF;
    return c;
}

// Memory is read in lines of this many bytes.
constexpr size_t kCacheLine = 64;
// How many rows before its key is read a system is asked into the
// processor's caches: far enough ahead for memory to answer meanwhile, near
// enough that it is still there when read.
constexpr size_t kPrefetchAhead = 8;

// Asks the processor to bring a system into its caches before its key is
// read. Read one after the other, ten thousand systems would each wait for
// memory in turn, while a thousand stay in the caches between sorts: the
// waits alone made a sort of ten times the rows take twenty times as long.
void Prefetch(const CSystem* system) {
    const char* bytes = reinterpret_cast<const char*>(system);
    for (size_t at = 0; at < sizeof(CSystem); at += kCacheLine) __builtin_prefetch(bytes + at);
}

// A row's place while sorting: a number in the row's order (eight bytes of
// its key, missing bytes counting as 0; or where its item lies in memory),
// and the row's number.
struct SortEntry {
    uint64_t head;
    size_t row;
};

// The sort keys of all rows, their bytes one after the other in one buffer:
// reading them again while sorting stays within that buffer, where keys of
// their own would lie scattered over the heap.
class SortKeys {
public:
    explicit SortKeys(size_t rows) : m_spans(rows) {}

    void Set(size_t row, const std::string& key) {
        m_spans[row] = {m_bytes.size(), key.size()};
        m_bytes += key;
    }
    std::string_view Of(size_t row) const {
        return std::string_view(m_bytes).substr(m_spans[row].offset, m_spans[row].length);
    }

    // How many bytes every key begins with alike.
    size_t SharedPrefixLength() const {
        if (m_spans.empty()) return 0;
        const std::string_view first = Of(0);
        size_t length = first.size();
        for (size_t row = 1; row < m_spans.size() && length > 0; ++row) {
            const std::string_view key = Of(row);
            const size_t limit = std::min(length, key.size());
            length = 0;
            while (length < limit && key[length] == first[length]) ++length;
        }
        return length;
    }

private:
    struct Span {
        size_t offset = 0;
        size_t length = 0;
    };
    std::string m_bytes;
    std::vector<Span> m_spans;
};

// The eight bytes of a key from byte `from` on, the first the highest, a
// missing byte counting as 0.
uint64_t KeyHead(std::string_view key, size_t from) {
    uint64_t head = 0;
    for (size_t i = from; i < from + sizeof head; ++i)
        head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

constexpr int kDigitBits = 8;
constexpr size_t kDigitValues = size_t{1} << kDigitBits;

// One byte of a head, as it orders in the sort direction.
size_t HeadDigit(uint64_t head, int shift, bool descending) {
    const size_t digit = static_cast<size_t>(head >> shift) & (kDigitValues - 1);
    return descending ? kDigitValues - 1 - digit : digit;
}

// Orders the entries by their heads, entries of equal heads kept in their
// order: one counting pass per byte of the head, from the lowest, so the
// work grows with the number of rows alone. A byte that is the same in
// every head needs no pass.
void SortByHead(std::span<SortEntry> entries, bool descending) {
    std::vector<SortEntry> buffer(entries.size());
    std::span<SortEntry> from = entries;
    std::span<SortEntry> to = buffer;
    for (int shift = 0; shift < 64; shift += kDigitBits) {
        size_t starts[kDigitValues] = {};
        for (const SortEntry& entry : from) ++starts[HeadDigit(entry.head, shift, descending)];
        if (std::find(std::begin(starts), std::end(starts), from.size()) != std::end(starts)) continue;
        size_t next = 0;
        for (size_t& start : starts) next += std::exchange(start, next);
        for (const SortEntry& entry : from) to[starts[HeadDigit(entry.head, shift, descending)]++] = entry;
        std::swap(from, to);
    }
    if (from.data() != entries.data()) std::copy(from.begin(), from.end(), entries.begin());
}

// Runs of fewer entries of equal heads than this are ordered by comparing
// their keys; longer ones by the next bytes of their keys, as a whole.
constexpr size_t kFewTies = 32;
// How many times a run of ties is ordered again by its next eight bytes
// before the rest of it is compared: keys come from the gateway and may be
// long and alike far into them, and each round is a call deeper.
constexpr int kMostTieRounds = 8;

void SortTies(std::span<SortEntry> entries, const SortKeys& keys, size_t from, bool descending, int rounds);

// Orders entries whose keys agree up to byte `from` (missing bytes counting
// as 0) by the rest of their keys; entries of equal keys keep their order.
// `rounds` counts the runs of ties this one lies in.
void SortRun(std::span<SortEntry> run, const SortKeys& keys, size_t from, bool descending, int rounds = 0) {
    const auto inOrder = [descending](auto a, auto b) { return descending ? b < a : a < b; };
    if (run.size() < kFewTies || rounds >= kMostTieRounds) {
        std::stable_sort(run.begin(), run.end(), [&](const SortEntry& a, const SortEntry& b) {
            return inOrder(keys.Of(a.row), keys.Of(b.row));
        });
        return;
    }
    bool longer = false;
    for (SortEntry& entry : run) {
        const std::string_view key = keys.Of(entry.row);
        entry.head = KeyHead(key, from);
        longer = longer || key.size() > from;
    }
    if (!longer) {
        // Every key ended before `from`: the shorter of two keys is the
        // longer one cut short, the rest of which is zero bytes.
        const auto byLength = [&](const SortEntry& a, const SortEntry& b) {
            return inOrder(keys.Of(a.row).size(), keys.Of(b.row).size());
        };
        if (!std::is_sorted(run.begin(), run.end(), byLength)) std::stable_sort(run.begin(), run.end(), byLength);
        return;
    }
    SortByHead(run, descending);
    SortTies(run, keys, from + sizeof(uint64_t), descending, rounds + 1);
}

// Orders each run of entries of equal heads, the bytes of their keys before
// `from`, by the rest of their keys.
void SortTies(std::span<SortEntry> entries, const SortKeys& keys, size_t from, bool descending, int rounds) {
    for (auto run = entries.begin(); run != entries.end();) {
        const auto end = std::find_if(run, entries.end(), [&](const SortEntry& e) { return e.head != run->head; });
        if (end - run > 1) SortRun({run, end}, keys, from, descending, rounds);
        run = end;
    }
}

// Takes up to `wanted` pixels from a width, not below `floor`; how many.
int GiveBack(int& width, int floor, int wanted) {
    const int taken = std::max(0, std::min(width - floor, wanted));
    width -= taken;
    return taken;
}

// Cuts the items [first, cut) of the widths level to one cap, the widest first, none below its
// floor (floorOf, at least kMinColumnWidth), until `excess` pixels are freed or every one is down
// to its floor; the excess left.
int CutWidest(std::vector<int>& widths, size_t first, size_t cut, const std::function<int(size_t)>& floorOf,
              int excess) {
    if (first >= cut) return excess;
    const auto capped = [&](size_t i, int cap) { return std::min(widths[i], std::max(floorOf(i), cap)); };
    const auto sumUnder = [&](int cap) {
        int sum = 0;
        for (size_t i = first; i < cut; ++i) sum += capped(i, cap);
        return sum;
    };
    const int total = sumUnder(std::numeric_limits<int>::max());
    const int target = total - excess;
    int low = kMinColumnWidth;
    if (sumUnder(low) >= target) {
        const int freed = total - sumUnder(low);
        for (size_t i = first; i < cut; ++i) widths[i] = capped(i, low);
        return excess - freed;
    }
    // The largest cap that frees enough: sumUnder(low) <= target < sumUnder(high).
    int high = *std::max_element(widths.begin() + static_cast<std::ptrdiff_t>(first),
                                 widths.begin() + static_cast<std::ptrdiff_t>(cut));
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (sumUnder(middle) <= target ? low : high) = middle;
    }
    // The pixels the cap frees beyond the excess go back, one each, to items cut to the cap.
    int spare = target - sumUnder(low);
    for (size_t i = first; i < cut; ++i) {
        const bool atCap = floorOf(i) <= low && widths[i] > low;
        widths[i] = capped(i, low);
        if (atCap && spare > 0) {
            ++widths[i];
            --spare;
        }
    }
    return 0;
}

// The floor at index `column` of a list of floors, not below kMinColumnWidth; that least width
// where the list has none.
int FloorAt(const std::vector<int>& floors, size_t column) {
    return column < floors.size() ? std::max(kMinColumnWidth, floors[column]) : kMinColumnWidth;
}

}  // namespace

ColorRef SelectedBackColor(ColorRef color) {
    return Rgb(Darker(RedOf(color)), Darker(GreenOf(color)), Darker(BlueOf(color)));
}

std::string FitCellText(const std::string& text, int cellWidth, const std::function<int(const std::string&)>& measure) {
    const int usable = cellWidth - CSortListCtrl::kCellMargin;
    if (measure(text) < usable) return text;
    static const std::string kEllipsis = "...";
    const int ellipsis = measure(kEllipsis);
    std::string cut = text;
    while (usable < measure(cut) + ellipsis && cut.size() > 1) cut.pop_back();
    return cut + kEllipsis;
}

bool FitColumnWidths(std::vector<int>& widths, int headerWidth, const std::vector<int>& floors,
                     const std::vector<int>& titles) {
    const int room = headerWidth - kHeaderMargin;
    if (room <= kMinFitWidth || widths.empty()) return false;
    const std::vector<int> before = widths;
    // The last item shows its texts whole before anything else is weighed.
    if (widths.size() <= floors.size()) widths.back() = std::max(widths.back(), floors[widths.size() - 1]);
    int excess = std::accumulate(widths.begin(), widths.end(), 0) - room;
    if (excess < 0) widths.back() -= excess;
    // Item 0, the name that tells the rows apart, keeps its width, also one the user dragged
    // wider: what is missing beyond what the others can give is scrolled to.
    if (widths.size() < 2) return widths != before;
    // What texts do not need, from the right.
    for (size_t n = widths.size(); n-- > 1 && excess > 0;) excess -= GiveBack(widths[n], FloorAt(floors, n), excess);
    // Values are cut before titles, and titles only where the window is too narrow for them all.
    const size_t last = widths.size() - 1;
    if (excess > 0)
        excess = CutWidest(
            widths, 1, last, [&](size_t n) { return FloorAt(titles, n); }, excess);
    if (excess > 0)
        excess = CutWidest(
            widths, 1, last, [](size_t) { return kMinColumnWidth; }, excess);
    if (excess > 0) GiveBack(widths.back(), kMinColumnWidth, excess);
    return widths != before;
}

int HeaderWidthFor(const std::vector<int>& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0) + kHeaderMargin;
}

std::string FoldCase(std::string text) {
    for (char& c : text) c = static_cast<char>(LowerCp1252(static_cast<unsigned char>(c)));
    return text;
}

int CompareNoCase(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int left = LowerCp1252(static_cast<unsigned char>(a[i]));
        const int right = LowerCp1252(static_cast<unsigned char>(b[i]));
        if (left != right) return left < right ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

CSortListCtrl::CSortListCtrl() { SetColumns({"Title"}); }

void CSortListCtrl::SetColumns(const std::vector<std::string>& titles) {
    m_titles = titles;
    m_widths.assign(m_titles.size(), kDefaultWidth);
}

void CSortListCtrl::SetColumnWidth(int column, int width) {
    if (column >= 0 && column < GetColumnCount()) m_widths[static_cast<size_t>(column)] = width;
}

void CSortListCtrl::Sort() {
    // Each row's key is taken once, not at every comparison: reading a
    // system's cell takes its lock.
    SortKeys keys(m_rows.size());
    const std::vector<size_t> order = RowsInMemoryOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + kPrefetchAhead < order.size()) Prefetch(m_rows[order[i + kPrefetchAhead]].item);
        keys.Set(order[i], GetSortKey(m_rows[order[i]].item, m_sortColumn));
    }
    // Rows are ordered by the few key bytes after what every key shares, held
    // beside the row's number; only rows whose bytes there tie read further
    // into their keys, and only among themselves.
    std::vector<SortEntry> entries(m_rows.size());
    for (size_t row = 0; row < entries.size(); ++row) entries[row].row = row;
    SortRun(entries, keys, keys.SharedPrefixLength(), m_sortDescending);
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (const SortEntry& entry : entries) sorted.push_back(m_rows[entry.row]);
    m_rows = std::move(sorted);
    NotifyChanged();
    const int row = GetNextSelected(0);
    if (row >= 0 && m_view) m_view->ScrollToRow(row);
}

// The rows by where their items lie in memory: reading the items in that
// order lets the processor fetch them ahead, where the rows' order would
// jump across the whole list.
std::vector<size_t> CSortListCtrl::RowsInMemoryOrder() const {
    std::vector<SortEntry> places;
    places.reserve(m_rows.size());
    for (size_t row = 0; row < m_rows.size(); ++row)
        places.push_back({reinterpret_cast<std::uintptr_t>(m_rows[row].item), row});
    SortByHead(places, false);
    std::vector<size_t> rows;
    rows.reserve(places.size());
    for (const SortEntry& place : places) rows.push_back(place.row);
    return rows;
}

int CSortListCtrl::InsertRow(CSystem* item, int position) {
    const int at = position < 0 || position > GetRowCount() ? GetRowCount() : position;
    m_rows.insert(m_rows.begin() + at, Row{item, false, false});
    return at;
}

void CSortListCtrl::DeleteAllRows() { m_rows.clear(); }

CSystem* CSortListCtrl::GetRowData(int row) const {
    return row >= 0 && row < GetRowCount() ? m_rows[static_cast<size_t>(row)].item : nullptr;
}

int CSortListCtrl::FindRow(const CSystem* item) const {
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [item](const Row& row) { return row.item == item; });
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

void CSortListCtrl::SetSelected(int row, bool on) {
    if (row >= 0 && row < GetRowCount()) m_rows[static_cast<size_t>(row)].selected = on;
}

bool CSortListCtrl::IsSelected(int row) const {
    return row >= 0 && row < GetRowCount() && m_rows[static_cast<size_t>(row)].selected;
}

void CSortListCtrl::SetFocused(int row) {
    for (int i = 0; i < GetRowCount(); ++i) m_rows[static_cast<size_t>(i)].focused = i == row;
}

bool CSortListCtrl::IsFocused(int row) const {
    return row >= 0 && row < GetRowCount() && m_rows[static_cast<size_t>(row)].focused;
}

void CSortListCtrl::ClearFocus() { SetFocused(-1); }

int CSortListCtrl::GetNextSelected(int start) const {
    const int from = std::max(start, 0);
    if (from >= GetRowCount()) return -1;
    for (int row = from; row < GetRowCount(); ++row) {
        if (IsSelected(row) && IsFocused(row)) return row;
    }
    for (int row = from; row < GetRowCount(); ++row) {
        if (IsSelected(row)) return row;
    }
    return -1;
}

std::vector<int> CSortListCtrl::GetSelectedRows() const {
    std::vector<int> selected;
    for (int row = 0; row < GetRowCount(); ++row) {
        if (IsSelected(row)) selected.push_back(row);
    }
    return selected;
}

void CSortListCtrl::ApplyColumns() {
    for (int& width : m_widths) {
        if (std::abs(width) > kMaxWidth) width = kDefaultWidth;
    }
    m_rows.clear();
    NotifyChanged();
}

std::string CSortListCtrl::GetSortKey(const CSystem*, int) const { return std::string(); }
void CSortListCtrl::OnRightClick(int, int, int, int) {}
std::string CSortListCtrl::GetCellText(const CSystem*, int) const { return std::string(); }
ColorRef CSortListCtrl::GetCellBackColor(const CSystem*, int) const { return kWhite; }
ColorRef CSortListCtrl::GetCellTextColor(const CSystem*, int) const { return kBlack; }
bool CSortListCtrl::IsColumnCentered(int) const { return false; }

void CSortListCtrl::NotifyChanged() {
    if (m_view) m_view->OnListChanged();
}
