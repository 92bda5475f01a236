#pragma once
// The connections of the tablets: the notices that only a tablet acts on (the announcements it
// plays after its login, the intercom's ring, the weather's change) go to them alone, never to the
// configuration program or the monitor. A login is a tablet's when it carries the client id that
// only the tablet program sends after the response (its client type alone does not tell: the
// configuration program and the monitor log in locally with type 0, as an 800 x 600 tablet does).
//
//   const auto tablets = Tablets::Follow(gateway);
//   gateway.PushFrames(tablets->Notice(ZVM_WEATHER_CHANGED, {}));
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "samplegateway/common/wire.h"

namespace samplegateway {

class Gateway;
struct LoginRecord;

// Whether the accepted login is a tablet's.
bool IsTabletLogin(const LoginRecord& login);

class Tablets {
public:
    // Follows the gateway's logins and closed connections from now on.
    static std::shared_ptr<Tablets> Follow(Gateway& gateway);

    // The notice for every sink, on each tablet's connection; none while no tablet is connected.
    std::vector<Frame> Notice(uint16_t id, const Bytes& payload) const;
    // Whether a tablet is connected.
    bool Any() const;

private:
    void LoggedIn(ConnectionId connection, const LoginRecord& login);
    void Closed(ConnectionId connection);

    mutable std::mutex m_mutex;
    std::set<ConnectionId> m_tablets;
};

}  // namespace samplegateway
