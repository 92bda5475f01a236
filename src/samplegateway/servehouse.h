#pragma once
// The whole sample house on a gateway: the house file's answers and every service of its home
// and media families, started in the order in which requests that several of them serve are
// answered.
#include <memory>

namespace samplegateway {

class Gateway;
class House;
class Pacer;

// Scripts the gateway to give every answer of the house, and to keep the states of its on/off
// objects (ServeToggles). What it sends as time passes waits for the pacer to be run.
std::shared_ptr<Pacer> Serve(Gateway& gateway, const House& house);

}  // namespace samplegateway
