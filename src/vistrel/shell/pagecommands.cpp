/*
 * Holds the page variables behind range checks; index 0 has storage but reads as 0 and takes no
 * writes.
 */
#include "vistrel/shell/pagecommands.h"

namespace {

int g_pageVariables[kPageVariables] = {};

}  // namespace

int GetPageVariable(int index) { return index > 0 && index < kPageVariables ? g_pageVariables[index] : 0; }

int SetPageVariable(int index, int value) {
    if (index <= 0 || index >= kPageVariables) return 0;
    const int changed = g_pageVariables[index] != value;
    g_pageVariables[index] = value;
    return changed;
}
