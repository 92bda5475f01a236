/*
 * Tells clients the time as a base plus an offset in seconds. The base is the machine's clock,
 * read anew at each call, or the time the constructor read once from the house's clock answer. Set
 * works out the offset from a client's time and stores it in the house, where Now reads it back,
 * so the clock object itself holds nothing that changes. ServeClock ties Answer and Set to their
 * request ids.
 */
#include "samplegateway/common/gatewayclock.h"

#include "core/messages/coremessages.h"
#include "core/messages/setupmessages.h"
#include "core/zvtimespan.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/livehouse.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/times.h"

namespace samplegateway {
namespace {

constexpr size_t kTimeSize = 16;                 // eight 16-bit fields
constexpr const char* kOffset = "clock_offset";  // seconds after the clock's source

int64_t SecondsBetween(const CZVTime& from, const CZVTime& to) {
    const CZVTimeSpan span = to - from;
    const auto seconds = static_cast<int64_t>(span.GetTotalSeconds());
    return span.IsNegative() ? -seconds : seconds;
}

}  // namespace

GatewayClock::GatewayClock(std::shared_ptr<LiveHouse> house, Source source)
    : m_house(std::move(house)), m_source(source) {
    const Bytes answer = m_house->Look([](const House& h) { return h.Payload(ZVM_SYSCONFIG_GETCLOCKQ); });
    PayloadReader in(answer);
    if (const std::optional<CZVTime> time = ReadTime(in)) m_houseTime = *time;
}

CZVTime GatewayClock::Base() const {
    if (m_source == Source::kHouse) return m_houseTime;
    CZVTime machine;
    machine.SetNow(0);
    return machine;
}

CZVTime GatewayClock::Now() const {
    const std::optional<Value> offset = m_house->Look([](const House& h) { return h.Get(kOffset); });
    // A missing offset, or one held as text, counts as zero and leaves the base time.
    const int64_t* seconds = offset ? std::get_if<int64_t>(&*offset) : nullptr;
    return PlusSeconds(Base(), seconds ? *seconds : 0);
}

CZVTime GatewayClock::PlacingNow() const { return m_source == Source::kHouse ? CZVTime() : Now(); }

std::vector<Frame> GatewayClock::Answer(const Frame& request) {
    const Bytes house = m_house->Look([](const House& h) { return h.Payload(ZVM_SYSCONFIG_GETCLOCKQ); });
    PayloadWriter out;
    WriteTime(out, Now());
    Bytes payload = out;
    // The first 16 bytes are the house's own time, which Now has replaced; an answer no longer
    // than that adds nothing.
    if (house.size() > kTimeSize) payload.insert(payload.end(), house.begin() + kTimeSize, house.end());
    return {{request.sender, ZVM_SYSCONFIG_GETCLOCKA, payload}};
}

std::vector<Frame> GatewayClock::Set(const Frame& request) {
    PayloadReader in(request.payload);
    const std::optional<CZVTime> time = ReadTime(in);
    int32_t daylight = 0;
    // A request that ends after the time leaves the house's flag as it was.
    const bool hasDaylight = in.Int(&daylight);
    if (time) {
        // With a base of 10:00:00, a client's 10:05:00 gives 300 and 09:59:00 gives -60.
        const int64_t offset = SecondsBetween(Base(), *time);
        m_house->Change([&](House& h) {
            if (hasDaylight) h.Set("daylight_saving", int64_t{daylight != 0 ? 1 : 0});
            return h.Set(kOffset, offset);
        });
    }
    // The empty reply goes out even when no time could be read.
    return {{request.sender, static_cast<uint16_t>(ZVM_SYSCONFIG_SETCLOCKQ + 1), {}}};
}

void ServeClock(Gateway& gateway, const std::shared_ptr<GatewayClock>& clock) {
    const Served<GatewayClock> table[] = {
        {ZVM_SYSCONFIG_GETCLOCKQ, &GatewayClock::Answer},
        {ZVM_SYSCONFIG_SETCLOCKQ, &GatewayClock::Set},
    };
    ServeTable(gateway, clock, table);
}

}  // namespace samplegateway
