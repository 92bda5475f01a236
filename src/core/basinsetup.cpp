#include "core/basinsetup.h"

namespace {

CPoolCircuit* CircuitAt(CZVObList& list, ZVPOSITION position) {
    return static_cast<CPoolCircuit*>(list.GetAt(position));
}

// Takes the list's first circuit of the function out; null when none.
CPoolCircuit* TakeFunction(CZVObList& list, int function) {
    for (ZVPOSITION position = list.GetHeadPosition(); position;) {
        ZVPOSITION at = position;
        auto* circuit = static_cast<CPoolCircuit*>(list.GetNext(position));
        if (circuit->GetFunction() == function) {
            list.RemoveAt(at);
            return circuit;
        }
    }
    return nullptr;
}

}  // namespace

CBasinSetup::CBasinSetup(CGatewayLink& link, ZVVariant variant, int controllerIndex, uint16_t major, uint16_t minor)
    : m_link(link),
      m_version(variant, major, minor),
      m_config(m_version, this, controllerIndex),
      m_status(m_version, m_config),
      m_commands(m_version, link, m_config, m_status),
      m_texts(m_version, m_config, m_status) {
    const int loaded = m_config.Load(link);
    m_status.SetSetPointRanges(m_config.GetSetPointRanges());
    if (!loaded) return;
    m_status.SetLinkState(1);
    m_loaded = 1;
}

CBasinSetup::~CBasinSetup() = default;

int CBasinSetup::ReadConfig(CZVMSG& message) {
    const int read = m_config.ReadConfig(message);
    m_status.SetSetPointRanges(m_config.GetSetPointRanges());
    return read;
}

void CBasinSetup::MoveFunctionToFront(CZVObList& list, int function) {
    if (CPoolCircuit* circuit = TakeFunction(list, function)) list.AddHead(circuit);
}

void CBasinSetup::RemoveByFunction(CZVObList& list, int function) { TakeFunction(list, function); }

// Each item goes before the first already sorted item whose position is not
// smaller, so equal positions come out in reverse order.
void CBasinSetup::SortCircuits(CZVObList& list) {
    CZVObList sorted;
    while (!list.IsEmpty()) {
        auto* circuit = static_cast<CPoolCircuit*>(list.RemoveHead());
        ZVPOSITION position = sorted.GetHeadPosition();
        while (position && CircuitAt(sorted, position)->GetColorPosition() < circuit->GetColorPosition())
            sorted.GetNext(position);
        sorted.InsertBefore(position, circuit);
    }
    while (!sorted.IsEmpty()) list.AddTail(sorted.RemoveHead());
}
