#pragma once
// Orderings of a list of the pool controller's circuits (CPoolCircuit
// pointers, not owned) that the pages show: one function's circuit moved
// to the front or taken out, and the lights in their colour positions.
#include "core/typedlist.h"

class CPoolCircuit;

// Circuits of the model that a page shows, not owned.
using CPoolCircuitList = CTypedList<CPoolCircuit>;

// Moves the list's first circuit of the function to its head; nothing when
// the list has none.
void MovePoolFunctionToFront(CPoolCircuitList& list, int function);
// Takes the list's first circuit of the function out of it.
void RemovePoolFunction(CPoolCircuitList& list, int function);
// Orders the circuits by colour position, equal positions in reverse order.
void SortPoolCircuitsByColorPosition(CPoolCircuitList& list);
