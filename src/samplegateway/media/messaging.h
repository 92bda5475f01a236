#pragma once
// The sample house's messaging: the sources the Messages page shows (the
// answering machine "Voice Mail", the message boxes "Email" and "Family",
// and the "Intercom" panel), each box's messages with their read state, the
// bodies (text, and for two messages a picture and an attachment), "Check
// Now" bringing a new message, and the tab icon of a box that got one.
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "samplegateway/common/wire.h"

namespace samplegateway {

class Gateway;

// The messaging source of the answering machine: its calls are told to the connections that
// subscribed to it.
inline constexpr int32_t kVoiceMailSource = 0;

// The sinks that subscribed to the messaging sources' notices (0x13BA {source, 1}), kept while
// their connection is open.
class MessageSubscribers {
public:
    void Subscribe(const ClientSink& sink, int32_t source);
    void Closed(ConnectionId connection);
    std::set<ClientSink> SinksOf(int32_t source) const;
    std::set<ConnectionId> ConnectionsOf(int32_t source) const;

private:
    mutable std::mutex m_mutex;
    std::set<std::pair<ClientSink, int32_t>> m_subscribed;  // sink, source
};

void ServeMessaging(Gateway& gateway, const std::shared_ptr<MessageSubscribers>& subscribers);

}  // namespace samplegateway
