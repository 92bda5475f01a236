#pragma once
// The gateway's clock: the machine's local time, or, for tests, the time of the house's clock
// answer standing still; either moved by the time and date that clients set (0x1FB0), which the
// house keeps as an offset. The clock answer (0x1FAE) tells it, followed by the rest of the
// house's answer (the daylight-saving flag). What the gateway places in time (the recorder's
// clips) lies around the machine's clock as the gateway tells it; in tests, around the test's
// clock as the tablet in the same process reads it (its own clock moved to the gateway's), so
// that a page that never asked the gateway's time still finds its clips.
#include <memory>
#include <vector>

#include "core/zvtime.h"
#include "samplegateway/common/wire.h"

namespace samplegateway {

class Gateway;
class LiveHouse;

class GatewayClock {
public:
    enum class Source { kHouse, kMachine };

    GatewayClock(std::shared_ptr<LiveHouse> house, Source source);

    CZVTime Now() const;
    // The now that what the gateway places in time lies around.
    CZVTime PlacingNow() const;
    std::vector<Frame> Answer(const Frame& request);
    // {time, daylight-saving flag}
    std::vector<Frame> Set(const Frame& request);

private:
    CZVTime Base() const;

    std::shared_ptr<LiveHouse> m_house;
    const Source m_source;
    CZVTime m_houseTime;  // the house's clock answer's time
};

void ServeClock(Gateway& gateway, const std::shared_ptr<GatewayClock>& clock);

}  // namespace samplegateway
