#pragma once
// What the wizard steps and their side dialogs show, kept by their logic:
// each control's items, selection, check, text and whether it is enabled and
// shown. Every change is handed to the dialog's view at once; what the user
// does is stored without echo. Programmatic changes never call a handler.
#include <map>
#include <string>
#include <vector>

#include "basinsetup/model/dialogview.h"

class CDialogControls {
public:
    explicit CDialogControls(CDialogView& view) : m_view(view) {}

    // Sorted lists keep their rows in case-blind alphabetical order, equal
    // texts in the order given.
    void SetItems(int id, std::vector<CListItem> items, bool sorted = false);
    void SetItemText(int id, int row, const std::string& text);
    // A row outside the list selects nothing.
    void Select(int id, int row);
    // Selects the first row with that data, else nothing; the row or -1.
    int SelectData(int id, int data);
    // Selects the first row with that data; without one the selection stays.
    bool SelectDataIfAny(int id, int data);
    void SetChecked(int id, bool on);
    void SetText(int id, const std::string& text);
    void Enable(int id, bool on);
    void Show(int id, bool shown);
    // Enables and shows together.
    void Reveal(int id, bool on);

    // What the user did, stored without echo.
    void Picked(int id, int row);
    void PickedRows(int id, std::vector<int> rows);
    void Clicked(int id, bool on);
    void Edited(int id, const std::string& text);

    const std::vector<CListItem>& Items(int id) const;
    std::vector<std::string> Texts(int id) const;
    int Selection(int id) const;
    // The selected rows of a list that allows several, in list order.
    std::vector<int> SelectedRows(int id) const;
    // The selected row's data, or none without a selection.
    int SelectedData(int id, int none) const;
    bool IsChecked(int id) const;
    bool IsEnabled(int id) const;
    bool IsShown(int id) const;
    std::string Text(int id) const;

    CDialogView& View() { return m_view; }

private:
    struct State {
        std::vector<CListItem> items;
        std::vector<int> selected;  // at most one row unless the user picked several
        bool checked = false;
        bool enabled = true;
        bool shown = true;
        std::string text;
    };
    const State* Find(int id) const;

    CDialogView& m_view;
    std::map<int, State> m_states;
};
