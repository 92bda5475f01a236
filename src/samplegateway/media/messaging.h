#pragma once
// The sample house's messaging: the sources the Messages page shows (the
// answering machine "Voice Mail", the message boxes "Email" and "Family",
// and the "Intercom" panel), each box's messages with their read state, the
// bodies (text, and for two messages a picture and an attachment), "Check
// Now" bringing a new message, and the tab icon of a box that got one.
#include <cstdint>
#include <memory>

#include "samplegateway/common/subscriptions.h"

namespace samplegateway {

class Gateway;

// The messaging source of the answering machine: its calls are told to the connections that
// subscribed to it.
inline constexpr int32_t kVoiceMailSource = 0;

// The sinks subscribed to the messaging sources' notices (0x13BA {source, 1}), by source.
void ServeMessaging(Gateway& gateway, const std::shared_ptr<Subscriptions>& subscribers);

}  // namespace samplegateway
