/*
 * Answers requests from the changing house under its lock and writes the state file anew for a
 * change; TakeState loads such a file back into a house.
 */
#include "samplegateway/common/livehouse.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/fileio.h"

namespace samplegateway {

LiveHouse::LiveHouse(const House& house, Keeping keeping)
    : m_house(house), m_asServed(house), m_keeping(std::move(keeping)) {}

std::vector<Frame> LiveHouse::Respond(const Frame& request) const {
    return Look([&](const House& house) { return house.Respond(request); });
}

void LiveHouse::Keep() const {
    if (m_keeping.path.empty()) return;
    const std::string text = m_house.ChangesSince(m_asServed);
    // The report runs with Change's lock held, so it must not call back into this object: the
    // mutex is not recursive.
    if (!platform::ReplaceFile(m_keeping.path, m_keeping.path + ".new", S_IRUSR | S_IWUSR, text) && m_keeping.report)
        m_keeping.report("cannot write " + m_keeping.path);
}

bool TakeState(House& house, const std::string& path, std::string* problem) {
    struct stat info {};
    // Only a missing file counts as no changes; other failures of stat go on to Load.
    if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return true;
    const std::optional<House> changes = House::Load(path, problem);
    if (!changes) return false;
    if (house.Take(*changes)) return true;
    *problem = path + ": its changes do not fit the house";
    return false;
}

}  // namespace samplegateway
