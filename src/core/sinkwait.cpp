#include "core/sinkwait.h"

#include "platform/clock.h"

namespace {

// How long one poll of the wait may rest for data; data that arrives ends the rest at once.
constexpr uint32_t kPollRest = 25;

}  // namespace

bool WaitForSink(CZVServer& server, uint16_t sinkId, uint32_t slice, const std::function<bool()>& arrived) {
    const uint32_t start = platform::GetTickCount();
    while (!arrived() && platform::TicksSince(start) <= slice)
        if (server.Poll(nullptr, sinkId, kPollRest) == CZVServer::kPollDown) return false;
    // An answer that came during the last rest is taken.
    while (!arrived()) {
        const int polled = server.Poll(nullptr, sinkId, 0);
        if (polled == CZVServer::kPollDown) return false;
        if (polled != CZVServer::kPollWork) break;
    }
    return true;
}
