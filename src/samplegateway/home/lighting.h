#pragma once
// The sample house's lighting as it runs: the keypads' registered sinks and
// LEDs, which a press lights; the keypad programming editor's rows; the
// switches' values; the custom scene with its devices.
#include <memory>

namespace samplegateway {

class Gateway;
class House;
class LiveHouse;

// Starts from the house's keypad, device and scene answers; the keypad programming editor's
// program is kept in the live house.
void ServeLighting(Gateway& gateway, const House& house, const std::shared_ptr<LiveHouse>& live);

}  // namespace samplegateway
