#pragma once
// The sample house's pool controller as it runs: the status follows the
// circuit switches, set points and heat modes that clients send, and each
// change is pushed to the client's subscribed sink. A colour-light command that
// runs a while reports its progress to that sink as the pacer's time passes.
#include <memory>

namespace samplegateway {

class Gateway;
class LiveHouse;
class Pacer;

// Serves the status from the live house, which the writes change.
void ServePool(Gateway& gateway, Pacer& pacer, const std::shared_ptr<LiveHouse>& house);

}  // namespace samplegateway
