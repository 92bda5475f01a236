/*
 * Answers as an empty list: no modes, and an empty name for every index.
 */
#include "widgets/lists/nohousemodes.h"

int CNoHouseModes::GetCount() const { return 0; }

CZVString CNoHouseModes::GetName(int) const { return ""; }
