#pragma once
// The sample house's pool configuration as the configuration program writes it: the circuits
// and their functions, the custom names, the configuration byte tables (valves, remotes,
// options and the temperature scale, macros, special lights, pumps), the chlorinator, the
// adapter's system information, the tablet's home page, the remote password and the house
// address's controller. Each write is answered and changes what the house answers afterwards; a
// switch of the temperature scale turns the pool's temperatures into the new scale, and a
// circuit's name or function, or a custom name, changed is also the tablet's.
#include <memory>

namespace samplegateway {

class Gateway;
class LiveHouse;

void ServePoolConfig(Gateway& gateway, const std::shared_ptr<LiveHouse>& house);

}  // namespace samplegateway
