#include "gfx/cornerstore.h"

namespace {

CCornerStore* g_cornerStore = nullptr;

}  // namespace

CCornerStore* CCornerStore::Instance() { return g_cornerStore; }

CCornerStore::CCornerStore() {
    if (!g_cornerStore) g_cornerStore = this;
}

CCornerStore::~CCornerStore() {
    if (g_cornerStore == this) g_cornerStore = nullptr;
}
