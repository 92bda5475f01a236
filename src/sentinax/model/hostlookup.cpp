/*
 * Asks an installed guard, kept in one atomic pointer, about a name before the platform resolves
 * it.
 */
#include "sentinax/model/hostlookup.h"

#include <atomic>

#include "platform/socket.h"

namespace {

std::atomic<HostLookupGuard> g_guard{nullptr};

}  // namespace

void SetHostLookupGuard(HostLookupGuard guard) { g_guard.store(guard); }

bool MayLookUpHost(const std::string& name) {
    // Loaded once, so that the null test and the call use the same guard.
    const HostLookupGuard guard = g_guard.load();
    return !guard || guard(name);
}

bool LookUpHost(const std::string& name, uint32_t* address_network_order) {
    return MayLookUpHost(name) && platform::ResolveHost(name, address_network_order);
}
