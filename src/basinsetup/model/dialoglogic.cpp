/*
 * Turns the view's reports of user input into handler calls, passing them through m_controls,
 * which both filters and stores them.
 */
#include "basinsetup/model/dialoglogic.h"

#include <utility>

// A disabled control takes no input, whoever reports it.
void CDialogLogic::Pick(int id, int row) {
    if (!m_controls.IsEnabled(id)) return;
    m_controls.Picked(id, row);
    // Runs after the store, because handlers read the new selection back from m_controls.
    OnSelchange(id);
}

void CDialogLogic::PickRows(int id, std::vector<int> rows) {
    if (!m_controls.IsEnabled(id)) return;
    m_controls.PickedRows(id, std::move(rows));
    OnSelchange(id);
}

void CDialogLogic::Check(int id, bool on) {
    if (!m_controls.IsEnabled(id)) return;
    m_controls.Clicked(id, on);
    OnClicked(id);
}

void CDialogLogic::Click(int id) {
    // A plain button has no state to store.
    if (m_controls.IsEnabled(id)) OnClicked(id);
}

void CDialogLogic::Edit(int id, const std::string& text) {
    if (!m_controls.IsEnabled(id)) return;
    m_controls.Edited(id, text);
    OnEdited(id);
}
