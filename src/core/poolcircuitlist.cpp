#include "core/poolcircuitlist.h"

#include "core/poolconfig.h"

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

void MovePoolFunctionToFront(CZVObList& list, int function) {
    if (CPoolCircuit* circuit = TakeFunction(list, function)) list.AddHead(circuit);
}

void RemovePoolFunction(CZVObList& list, int function) { TakeFunction(list, function); }

// Each item goes before the first already sorted item whose position is not
// smaller, so equal positions come out in reverse order.
void SortPoolCircuitsByColorPosition(CZVObList& list) {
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
