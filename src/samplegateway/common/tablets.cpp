/*
 * Keeps the set of connections whose last accepted login was a tablet's, and builds one frame for
 * each of them. Follow ties the set to the gateway's logins and closings; both listeners share
 * ownership of it, so it lives on with them even when the caller drops its pointer.
 */
#include "samplegateway/common/tablets.h"

#include "samplegateway/common/gateway.h"

namespace samplegateway {

bool IsTabletLogin(const LoginRecord& login) { return login.accepted && login.client_id.has_value(); }

std::shared_ptr<Tablets> Tablets::Follow(Gateway& gateway) {
    auto tablets = std::make_shared<Tablets>();
    gateway.Listen({.login = [tablets](ConnectionId connection,
                                       const LoginRecord& login) { tablets->LoggedIn(connection, login); },
                    .closed = [tablets](ConnectionId connection) { tablets->Closed(connection); }});
    return tablets;
}

std::vector<Frame> Tablets::Notice(uint16_t id, const Bytes& payload) const {
    std::lock_guard lock(m_mutex);
    std::vector<Frame> frames;
    // Naming the connection limits kEverySink to that connection's sinks; with connection 0 the
    // notice would go to every connection.
    for (ConnectionId connection : m_tablets) frames.push_back(ToSink({connection, kEverySink}, id, payload));
    return frames;
}

bool Tablets::Any() const {
    std::lock_guard lock(m_mutex);
    return !m_tablets.empty();
}

void Tablets::LoggedIn(ConnectionId connection, const LoginRecord& login) {
    // A refused login leaves the connection what its last accepted one made it.
    if (!login.accepted) return;
    std::lock_guard lock(m_mutex);
    // An accepted login without a client id takes the connection out again.
    if (IsTabletLogin(login))
        m_tablets.insert(connection);
    else
        m_tablets.erase(connection);
}

void Tablets::Closed(ConnectionId connection) {
    std::lock_guard lock(m_mutex);
    m_tablets.erase(connection);
}

}  // namespace samplegateway
