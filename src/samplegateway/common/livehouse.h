#pragma once
// The house as its clients change it: one copy that the services which keep the clients' writes
// share, under one lock. With a state file, every change is written there (a house file of one
// kept section, see House::ChangesSince), so that the next start can take it back; the house
// file itself is never written.
//
//   auto live = std::make_shared<LiveHouse>(house, LiveHouse::Keeping{.path = "state.ini"});
//   live->Change([](House& h) { return h.Set("adapter_name", std::string("Pool House")); });
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "samplegateway/common/house.h"

namespace samplegateway {

class LiveHouse {
public:
    struct Keeping {
        std::string path;  // empty: the changes are kept while the gateway runs only
        // Told of a change that could not be written to the file, which then stays as it was.
        std::function<void(const std::string& problem)> report;
    };

    explicit LiveHouse(const House& house, Keeping keeping = {});

    // What read returns, read under the lock.
    template <class Reader>
    auto Look(Reader read) const {
        std::lock_guard lock(m_mutex);
        return read(m_house);
    }
    // Runs change under the lock; when it returns true, the state file takes the changes.
    template <class Edit>
    bool Change(Edit change) {
        std::lock_guard lock(m_mutex);
        if (!change(m_house)) return false;
        Keep();
        return true;
    }
    // The house's answer to the request, as it stands.
    std::vector<Frame> Respond(const Frame& request) const;

private:
    void Keep() const;

    mutable std::mutex m_mutex;
    House m_house;
    const House m_asServed;  // the house as its file has it, which the kept changes are told from
    const Keeping m_keeping;
};

// Takes the changes of the state file at path into the house. True when there is no such file
// or its changes were taken; false, with the house as it was and *problem saying why, when the
// file cannot be read or does not fit the house.
bool TakeState(House& house, const std::string& path, std::string* problem);

}  // namespace samplegateway
