#include "samplegateway/home/poolequipment.h"

#include <array>
#include <memory>
#include <string>

#include "core/messages/coremessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/livehouse.h"
#include "samplegateway/common/requestvalues.h"

namespace samplegateway {

namespace {

// The house whose equipment values the writes change.
class EquipmentState {
public:
    explicit EquipmentState(std::shared_ptr<LiveHouse> house) : m_house(std::move(house)) {}

    std::vector<Frame> Respond(const Frame& request) { return m_house->Respond(request); }
    // {controller, pool %, spa %, super-chlorinate, hours}
    std::vector<Frame> SetChlorinator(const Frame& request) {
        Store<5>(request, [](House& h, const std::array<int32_t, 5>& v) {
            h.Set("chlorinator_pool", int64_t{v[1]});
            h.Set("chlorinator_spa", int64_t{v[2]});
            if (v[3] == 1) h.Set("chlorinator_super", int64_t{v[4]});
        });
        return {};
    }
    // {controller, pump, slot, value}; only the house's used slots are kept.
    std::vector<Frame> SetPumpSpeed(const Frame& request) {
        Store<4>(request, [](House& h, const std::array<int32_t, 4>& v) {
            h.Set("pump" + std::to_string(v[1]) + "_preset" + std::to_string(v[2]), int64_t{v[3]});
        });
        return {};
    }

private:
    // Writes the request's values {controller, ...} into the named values that
    // name() gives for each; nothing when the request is short.
    template <size_t N, class Write>
    void Store(const Frame& request, Write write) {
        const auto values = LeadingInts<N>(request);
        if (!values) return;
        m_house->Change([&](House& h) {
            write(h, *values);
            return true;
        });
    }

    std::shared_ptr<LiveHouse> m_house;
};

}  // namespace

void ServePoolEquipment(Gateway& gateway, const std::shared_ptr<LiveHouse>& house) {
    const Served<EquipmentState> table[] = {
        {ZVM_POOL_GETCHLORINATORQ, &EquipmentState::Respond},
        {ZVM_POOL_GETPUMPQ, &EquipmentState::Respond},
        {ZVM_POOL_SETCHLORINATOR, &EquipmentState::SetChlorinator},
        {ZVM_POOL_SETPUMPSPEED, &EquipmentState::SetPumpSpeed},
    };
    ServeTable(gateway, std::make_shared<EquipmentState>(house), table);
}

}  // namespace samplegateway
