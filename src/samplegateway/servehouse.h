#pragma once
// The whole sample house on a gateway: the house file's answers and every service of its home
// and media families, started in the order in which requests that several of them serve are
// answered.
#include <memory>

#include "samplegateway/common/livehouse.h"

namespace samplegateway {

class Gateway;
class Pacer;

struct ServeOptions {
    // Where the clients' changes of the house are kept beside the running gateway.
    LiveHouse::Keeping keeping;
    // The machine's clock; else the house's clock answer's time, standing still, as tests keep it.
    bool machineClock = false;
    // The e-mail settings server beside the gateway, when there is one (see emailservices.h).
    Gateway* emailSettings = nullptr;
};

// Scripts the gateway to give every answer of the house, and to keep the states of its on/off
// objects (ServeToggles). What it sends as time passes waits for the pacer to be run; every request
// the gateway handles nudges the pacer.
std::shared_ptr<Pacer> Serve(Gateway& gateway, const House& house, const ServeOptions& options = {});

}  // namespace samplegateway
