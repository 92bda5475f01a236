/*
 * Keeps a set of sink and key pairs under one mutex, so that a notice of a key can go to just the
 * sinks that asked for it. The lookups return copies, which a caller can walk after the lock is
 * released.
 */
#include "samplegateway/common/subscriptions.h"

#include <algorithm>

#include "samplegateway/common/keptbounds.h"

namespace samplegateway {

bool Subscriptions::Subscribe(const ClientSink& sink, int32_t key) {
    std::lock_guard lock(m_mutex);
    if (m_subscribed.contains({sink, key})) return true;
    // The bound counts the connection's pairs over all its sinks and keys. A repeated pair has
    // already returned true, so it succeeds even at the bound.
    const auto kept = std::count_if(m_subscribed.begin(), m_subscribed.end(),
                                    [&sink](const auto& entry) { return entry.first.connection == sink.connection; });
    if (static_cast<size_t>(kept) >= kMostSubscriptionsPerConnection) return false;
    m_subscribed.insert({sink, key});
    return true;
}

void Subscriptions::Unsubscribe(const ClientSink& sink, int32_t key) {
    std::lock_guard lock(m_mutex);
    m_subscribed.erase({sink, key});
}

void Subscriptions::Closed(ConnectionId connection) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_subscribed, [connection](const auto& entry) { return entry.first.connection == connection; });
}

std::set<ClientSink> Subscriptions::SinksOf(int32_t key) const {
    std::lock_guard lock(m_mutex);
    std::set<ClientSink> sinks;
    for (const auto& [sink, subscribed] : m_subscribed)
        if (subscribed == key) sinks.insert(sink);
    return sinks;
}

std::set<ConnectionId> Subscriptions::ConnectionsOf(int32_t key) const {
    // SinksOf takes the mutex itself, so it must not be held here.
    std::set<ConnectionId> connections;
    for (const ClientSink& sink : SinksOf(key)) connections.insert(sink.connection);
    return connections;
}

}  // namespace samplegateway
