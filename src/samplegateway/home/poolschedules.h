#pragma once
// The sample house's pool programs and egg timers as they run: the programs
// of both schedule types, which clients add, delete and change, and the
// circuits' run times, each change of which every client sink is told.
#include <memory>

namespace samplegateway {

class Gateway;
class LiveHouse;

// Starts from the house's program lists; the run times are the live house's tablet circuits'.
void ServePoolSchedules(Gateway& gateway, const std::shared_ptr<LiveHouse>& house);

}  // namespace samplegateway
