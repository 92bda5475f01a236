/*
 * Ties circuits to their check buttons as pairs, searched in the order they were added. ShowStates
 * sets each check from its circuit's state; Blink overrides it for delayed circuits until
 * ShowStates runs again.
 */
#include "vistrel/home/pool/poolbuttons.h"

#include "core/basinsetup.h"
#include "widgets/buttons/zvchkbutton.h"

CPoolCircuit* CCircuitButtons::FindByCommand(int id) const {
    for (const auto& [circuit, button] : m_entries)
        if (button->GetCommandId() == id) return circuit;
    return nullptr;
}

CZVCheckButton* CCircuitButtons::FindButton(const CPoolCircuit* circuit) const {
    for (const auto& [held, button] : m_entries)
        if (held == circuit) return button;
    return nullptr;
}

void CCircuitButtons::ShowStates(bool redraw) {
    for (const auto& [circuit, button] : m_entries) button->SetCheck(circuit->GetState() != 0, redraw);
}

void CCircuitButtons::Blink() {
    // One shared phase keeps delayed circuits in step; the first call unchecks them.
    m_blinkPhase = !m_blinkPhase;
    for (const auto& [circuit, button] : m_entries)
        if (circuit->GetDelay()) button->SetCheck(m_blinkPhase, button->IsShown());
}
