#include "core/poolcircuitlist.h"

#include <algorithm>
#include <vector>

#include "core/poolcircuit.h"

namespace {

// Takes the list's first circuit of the function out; null when none.
CPoolCircuit* TakeFunction(CPoolCircuitList& list, int function) {
    for (CPoolCircuit* circuit : list) {
        if (circuit->GetFunction() == function) {
            list.Remove(circuit);
            return circuit;
        }
    }
    return nullptr;
}

}  // namespace

void MovePoolFunctionToFront(CPoolCircuitList& list, int function) {
    if (CPoolCircuit* circuit = TakeFunction(list, function)) list.AddHead(circuit);
}

void RemovePoolFunction(CPoolCircuitList& list, int function) { TakeFunction(list, function); }

// As if each item went before the first already sorted item whose position is not smaller: the
// items in reverse order, sorted stably, so equal positions come out in reverse order.
void SortPoolCircuitsByColorPosition(CPoolCircuitList& list) {
    std::vector<CPoolCircuit*> sorted;
    while (!list.IsEmpty()) sorted.push_back(list.RemoveTail());
    std::stable_sort(sorted.begin(), sorted.end(), [](const CPoolCircuit* a, const CPoolCircuit* b) {
        return a->GetColorPosition() < b->GetColorPosition();
    });
    for (CPoolCircuit* circuit : sorted) list.AddTail(circuit);
}
