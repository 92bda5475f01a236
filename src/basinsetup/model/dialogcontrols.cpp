/*
 * Keeps a state record for each control id and mirrors program changes to the view. Setters create
 * a missing record, while the readers go through Find and fall back to the defaults, so asking
 * about an unknown control adds nothing. Picked, PickedRows, Clicked and Edited store the user's
 * input without calling the view, which shows it already. Selections are checked against the item
 * count when stored and cleared when the items are replaced, so a stored row can index the items
 * directly.
 */
#include "basinsetup/model/dialogcontrols.h"

#include <algorithm>
#include <cctype>

namespace {

// The cast matters: std::tolower is undefined for negative char values other than EOF.
bool CaseBlindLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// Items returns a reference, so the empty case needs a list that outlives the call.
const std::vector<CListItem> kNoItems;

}  // namespace

const CDialogControls::State* CDialogControls::Find(int id) const {
    auto found = m_states.find(id);
    return found == m_states.end() ? nullptr : &found->second;
}

void CDialogControls::SetItems(int id, std::vector<CListItem> items, bool sorted) {
    if (sorted)
        std::stable_sort(items.begin(), items.end(),
                         [](const CListItem& a, const CListItem& b) { return CaseBlindLess(a.text, b.text); });
    State& state = m_states[id];
    state.items = std::move(items);
    // Old row numbers would point at other items, or past the end of a shorter list.
    state.selected.clear();
    m_view.ShowItems(id, state.items);
}

void CDialogControls::SetItemText(int id, int row, const std::string& text) {
    State& state = m_states[id];
    // Out-of-range rows are dropped before the view hears of them.
    if (row < 0 || row >= static_cast<int>(state.items.size())) return;
    state.items[static_cast<size_t>(row)].text = text;
    m_view.ShowItemText(id, row, text);
}

void CDialogControls::Select(int id, int row) {
    State& state = m_states[id];
    state.selected.clear();
    if (row >= 0 && row < static_cast<int>(state.items.size())) state.selected.push_back(row);
    // A row that was refused reaches the view as -1, which keeps both sides in step.
    m_view.ShowSelection(id, state.selected.empty() ? -1 : row);
}

// With items whose data are 5, 8, 8, asking for 8 selects row 1, and asking for 9 clears the
// selection and returns -1.
int CDialogControls::SelectData(int id, int data) {
    const std::vector<CListItem>& items = Items(id);
    auto found = std::find_if(items.begin(), items.end(), [data](const CListItem& item) { return item.data == data; });
    const int row = found == items.end() ? -1 : static_cast<int>(found - items.begin());
    Select(id, row);
    return row;
}

bool CDialogControls::SelectDataIfAny(int id, int data) {
    const std::vector<CListItem>& items = Items(id);
    // Tested first because SelectData would clear the selection when nothing matches.
    if (std::none_of(items.begin(), items.end(), [data](const CListItem& item) { return item.data == data; }))
        return false;
    SelectData(id, data);
    return true;
}

void CDialogControls::SetChecked(int id, bool on) {
    m_states[id].checked = on;
    m_view.ShowChecked(id, on);
}

void CDialogControls::SetText(int id, const std::string& text) {
    m_states[id].text = text;
    m_view.ShowText(id, text);
}

void CDialogControls::Enable(int id, bool on) {
    m_states[id].enabled = on;
    m_view.EnableControl(id, on);
}

void CDialogControls::Show(int id, bool shown) {
    m_states[id].shown = shown;
    m_view.ShowControl(id, shown);
}

void CDialogControls::Reveal(int id, bool on) {
    Enable(id, on);
    Show(id, on);
}

void CDialogControls::Picked(int id, int row) {
    State& state = m_states[id];
    state.selected.clear();
    if (row >= 0 && row < static_cast<int>(state.items.size())) state.selected.push_back(row);
}

// With three items, {2, 0, 2, 7} is stored as {0, 2}: 7 is outside the list and the second 2 is a
// repeat.
void CDialogControls::PickedRows(int id, std::vector<int> rows) {
    State& state = m_states[id];
    const int count = static_cast<int>(state.items.size());
    std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
    // std::unique removes only neighbouring repeats, so the sort has to come first; it also gives
    // the list order SelectedRows promises.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    state.selected = std::move(rows);
}

void CDialogControls::Clicked(int id, bool on) { m_states[id].checked = on; }

void CDialogControls::Edited(int id, const std::string& text) { m_states[id].text = text; }

const std::vector<CListItem>& CDialogControls::Items(int id) const {
    const State* state = Find(id);
    return state ? state->items : kNoItems;
}

std::vector<std::string> CDialogControls::Texts(int id) const {
    std::vector<std::string> texts;
    for (const CListItem& item : Items(id)) texts.push_back(item.text);
    return texts;
}

int CDialogControls::Selection(int id) const {
    const State* state = Find(id);
    // With several rows selected this is the topmost, since PickedRows stores them in ascending
    // order.
    return state && !state->selected.empty() ? state->selected.front() : -1;
}

std::vector<int> CDialogControls::SelectedRows(int id) const {
    const State* state = Find(id);
    return state ? state->selected : std::vector<int>{};
}

int CDialogControls::SelectedData(int id, int none) const {
    const int row = Selection(id);
    // The caller chooses none, so it can be a value that no item carries as data.
    return row < 0 ? none : Items(id)[static_cast<size_t>(row)].data;
}

bool CDialogControls::IsChecked(int id) const {
    const State* state = Find(id);
    return state && state->checked;
}

bool CDialogControls::IsEnabled(int id) const {
    const State* state = Find(id);
    // A control without a record counts as enabled, as in State's defaults, so CDialogLogic
    // accepts input for controls the dialog never set up.
    return !state || state->enabled;
}

bool CDialogControls::IsShown(int id) const {
    const State* state = Find(id);
    return !state || state->shown;
}

std::string CDialogControls::Text(int id) const {
    const State* state = Find(id);
    return state ? state->text : std::string();
}
