#pragma once
// The sample house's pool controller as it runs: the status follows the
// circuit switches, set points and heat modes that clients send, and each
// change is pushed to the client's subscribed sink.
#include <memory>

namespace samplegateway {

class Gateway;
class LiveHouse;

// Serves the status from the live house, which the writes change.
void ServePool(Gateway& gateway, const std::shared_ptr<LiveHouse>& house);

}  // namespace samplegateway
