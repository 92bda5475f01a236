/*
 * Keeps one integer mode in memory and serves two messages on it. A request for the mode is
 * answered to its sender, and a new mode is stored first and then announced to every sink in a
 * frame of the same shape.
 */
#include "samplegateway/home/housemode.h"

#include <atomic>
#include <memory>

#include "core/messages/shellmessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {

namespace {

// The house's one mode, which every tablet is told of when it changes.
class HouseMode {
public:
    std::vector<Frame> Mode(const Frame& request) {
        return {{request.sender, ZVM_HOUSE_GETMODEA, PayloadWriter().Int(m_mode).Int(0)}};
    }
    std::vector<Frame> SetMode(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t wanted = 0;
        // A payload too short for an integer leaves the mode as it was and announces nothing.
        if (!in.Int(&wanted)) return {};
        m_mode = wanted;
        return {{kEverySink, ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(wanted).Int(0)}};
    }

private:
    std::atomic<int32_t> m_mode = 0;
};

}  // namespace

void ServeHouseMode(Gateway& gateway) {
    const Served<HouseMode> table[] = {
        {ZVM_HOUSE_GETMODEQ, &HouseMode::Mode},
        {ZVM_HOUSE_SETMODE, &HouseMode::SetMode},
    };
    ServeTable(gateway, std::make_shared<HouseMode>(), table);
}

}  // namespace samplegateway
