/*
 * One program-wide slot, filled by the store's constructor and emptied by its destructor, backs
 * Instance.
 */
#include "gfx/cornerstore.h"

#include "platform/serviceslot.h"

namespace {

platform::ServiceSlot<CCornerStore> g_cornerStore;

}  // namespace

CCornerStore* CCornerStore::Instance() { return g_cornerStore.Installed(); }

CCornerStore::CCornerStore() { g_cornerStore.InstallUnlessTaken(this); }

CCornerStore::~CCornerStore() { g_cornerStore.Uninstall(this); }
