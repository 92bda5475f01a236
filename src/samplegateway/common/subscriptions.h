#pragma once
// Subscriptions: the sinks that subscribed to a service's notices of a key (an audio zone, a
// messaging source), kept while their connection is open, so that a notice goes only to them. A
// connection keeps kMostSubscriptionsPerConnection of them at most: a client cannot make the
// gateway grow without bound.
#include <cstdint>
#include <mutex>
#include <set>
#include <utility>

#include "samplegateway/common/wire.h"

namespace samplegateway {

class Subscriptions {
public:
    // False, keeping nothing, when the sink's connection already keeps kMostSubscriptionsPerConnection
    // others.
    bool Subscribe(const ClientSink& sink, int32_t key);
    void Unsubscribe(const ClientSink& sink, int32_t key);
    void Closed(ConnectionId connection);  // its sinks hear nothing more
    std::set<ClientSink> SinksOf(int32_t key) const;
    std::set<ConnectionId> ConnectionsOf(int32_t key) const;

private:
    mutable std::mutex m_mutex;
    std::set<std::pair<ClientSink, int32_t>> m_subscribed;  // sink, key
};

}  // namespace samplegateway
