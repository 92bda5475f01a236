#include "samplegateway/home/pool.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "core/messages/coremessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/livehouse.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/requestvalues.h"

namespace samplegateway {

namespace {

constexpr size_t kStateColumn = 1;
constexpr const char* kBodyNames[] = {"pool", "spa"};

// The body's named value: m_pool<what> or m_spa<what>; empty outside 0..1.
std::string BodyValue(int32_t body, const char* what) {
    if (body != 0 && body != 1) return {};
    return std::string(kBodyNames[body]) + "_" + what;
}

constexpr size_t kColorSetColumn = 2;      // then the position and the delay
constexpr size_t kConfigColourColumn = 4;  // of the configuration's circuits
constexpr int32_t kFirstProgressCommand = 2;
constexpr int32_t kProgressStep = 5;
constexpr int32_t kProgressTotal = 20;
constexpr uint32_t kProgressStepMs = 1000;
constexpr const char* kSynchronizing = "Synchronizing...";

// The light command that runs: its progress, and when its next step is due (from the
// pacer's first step after the command).
struct RunningLightCommand {
    int32_t command = 0;
    int32_t progress = kProgressStep;
    std::optional<uint32_t> next_ms;
};

// {command, progress, total, text}; no command, no progress and no text once none runs.
Bytes LightProgress(const std::optional<RunningLightCommand>& running) {
    PayloadWriter out;
    if (running)
        out.Int(running->command).Int(running->progress).Int(kProgressTotal).String(kSynchronizing);
    else
        out.Int(0).Int(0).Int(0).String("");
    return out.Data();
}

Bytes StatusOf(const House& house) { return house.Payload(ZVM_POOL_GETSTATUSQ); }

// The house whose status the writes change, and the sink of each connection to tell.
class PoolState {
public:
    explicit PoolState(std::shared_ptr<LiveHouse> house) : m_house(std::move(house)) {}

    std::vector<Frame> Status(const Frame& request) {
        return {{request.sender, ZVM_POOL_GETSTATUSQ + 1, m_house->Look(StatusOf)}};
    }
    // {controller, sink}
    std::vector<Frame> Subscribe(const Frame& request) {
        if (const auto values = LeadingInts<2>(request)) {
            std::lock_guard lock(m_mutex);
            m_subscribers[request.connection] = static_cast<uint16_t>((*values)[1]);
        }
        return {};
    }
    std::vector<Frame> Unsubscribe(const Frame& request) {
        Closed(request.connection);
        return {};
    }
    void Closed(ConnectionId connection) {
        std::lock_guard lock(m_mutex);
        m_subscribers.erase(connection);
    }
    // {controller, circuit, on}
    std::vector<Frame> SetCircuit(const Frame& request) {
        const auto values = LeadingInts<3>(request);
        if (!values) return {};
        const int32_t id = (*values)[1];
        // A dimmer's level is its state as it is.
        const int64_t level = (*values)[2];
        return Change([&](House& h) { return h.SetRecordField("circuit_states", id, kStateColumn, level); });
    }
    // {controller, circuit, colour set, position, delay}: kept, so that a reopened tab shows them
    std::vector<Frame> SetLightColor(const Frame& request) {
        const auto values = LeadingInts<5>(request);
        if (!values) return {{request.sender, static_cast<uint16_t>(ZVM_POOL_SETLIGHTCOLOR + 1), {}}};
        const int32_t id = (*values)[1];
        m_house->Change([&](House& h) {
            for (size_t i = 0; i < 3; ++i)
                h.SetRecordField("circuit_states", id, kColorSetColumn + i, int64_t{(*values)[2 + i] & 0xFF});
            // The configuration's record: colour set << 4 | position, then the stagger.
            h.SetRecordField("circuits", id, kConfigColourColumn,
                             int64_t{((*values)[2] & 0x0F) << 4 | ((*values)[3] & 0x0F)});
            h.SetRecordField("circuits", id, kConfigColourColumn + 1, int64_t{(*values)[4] & 0xFF});
            return true;
        });
        return {{request.sender, static_cast<uint16_t>(ZVM_POOL_SETLIGHTCOLOR + 1), {}}};
    }
    // {controller, command}: a command that runs a while (colour set, sync, swim, the shows)
    // reports its progress at once and then a step each second; after the last step it
    // reports that no command runs any more. A new command takes the place of a running one.
    std::vector<Frame> LightCommand(const Frame& request) {
        const auto values = LeadingInts<2>(request);
        if (!values || (*values)[1] < kFirstProgressCommand) return {};
        std::lock_guard lock(m_mutex);
        m_lightCommand = RunningLightCommand{.command = (*values)[1]};
        return NotifyLocked(ZVM_POOL_SUBPAGEUPDATE, LightProgress(m_lightCommand));
    }
    // Pushes the running light command's steps that are due by now_ms to the subscribers, in
    // the lock: a new command's first step never goes out before the last ones of the old.
    Pacer::Due StepLightCommand(Gateway& gateway, uint32_t now_ms) {
        std::lock_guard lock(m_mutex);
        if (!m_lightCommand) return {};
        if (!m_lightCommand->next_ms) m_lightCommand->next_ms = now_ms + kProgressStepMs;
        std::vector<Frame> frames;
        while (m_lightCommand && static_cast<int32_t>(now_ms - *m_lightCommand->next_ms) >= 0) {
            *m_lightCommand->next_ms += kProgressStepMs;
            if (m_lightCommand->progress < kProgressTotal)
                m_lightCommand->progress += kProgressStep;
            else
                m_lightCommand.reset();
            for (Frame& frame : NotifyLocked(ZVM_POOL_SUBPAGEUPDATE, LightProgress(m_lightCommand)))
                frames.push_back(std::move(frame));
        }
        if (!frames.empty()) gateway.PushFrames(frames);
        return m_lightCommand ? m_lightCommand->next_ms : Pacer::Due();
    }
    // {controller, enabled}: answered, and the status follows.
    std::vector<Frame> SetRemotesEnabled(const Frame& request) {
        std::vector<Frame> frames = {{request.sender, ZVM_POOL_SETREMOTESENABLEDQ + 1, {}}};
        if (const auto values = LeadingInts<2>(request)) {
            const int64_t on = (*values)[1] != 0 ? 1 : 0;
            for (Frame& push : Change([&](House& h) { return h.Set("remotes_enabled", on); }))
                frames.push_back(std::move(push));
        }
        return frames;
    }
    // {controller, air, pool, spa}: the sensors are calibrated to read what was asked,
    // answered, and the status follows.
    std::vector<Frame> AdjustSensors(const Frame& request) {
        std::vector<Frame> frames = {{request.sender, ZVM_POOL_ADJUSTSENSORQ + 1, {}}};
        if (const auto values = LeadingInts<4>(request)) {
            for (Frame& push : Change([&](House& h) {
                     return h.Set("air_temperature", int64_t{(*values)[1]}) &&
                            h.Set("pool_temperature", int64_t{(*values)[2]}) &&
                            h.Set("spa_temperature", int64_t{(*values)[3]});
                 }))
                frames.push_back(std::move(push));
        }
        return frames;
    }
    std::vector<Frame> CancelDelays(const Frame& request) {
        std::vector<Frame> frames = {{request.sender, ZVM_POOL_CANCELDELAYSQ + 1, {}}};
        for (Frame& push : Change([](House& h) {
                 return h.Set("pool_off_delay", int64_t{0}) && h.Set("spa_off_delay", int64_t{0}) &&
                        h.Set("cleaner_delay", int64_t{0});
             }))
            frames.push_back(std::move(push));
        return frames;
    }
    std::vector<Frame> SetSetPoint(const Frame& request) { return SetBodyValue(request, "set_point"); }
    std::vector<Frame> SetHeatMode(const Frame& request) { return SetBodyValue(request, "heat_mode"); }

private:
    // {controller, body, value}
    std::vector<Frame> SetBodyValue(const Frame& request, const char* what) {
        const auto values = LeadingInts<3>(request);
        if (!values) return {};
        const std::string name = BodyValue((*values)[1], what);
        const int64_t value = (*values)[2];
        return Change([&](House& h) { return !name.empty() && h.Set(name, value); });
    }
    // A notice for every subscriber; m_mutex held.
    std::vector<Frame> NotifyLocked(uint16_t id, const Bytes& payload) {
        std::vector<Frame> frames;
        for (const auto& [connection, sink] : m_subscribers) frames.push_back(ToSink({connection, sink}, id, payload));
        return frames;
    }
    // Changes the status with set and pushes it to the subscribers.
    template <class Set>
    std::vector<Frame> Change(Set set) {
        if (!m_house->Change(set)) return {};
        std::lock_guard lock(m_mutex);
        return NotifyLocked(ZVM_POOL_STATUSCHANGED, m_house->Look(StatusOf));
    }

    std::mutex m_mutex;  // the subscribers' and the light command's
    std::shared_ptr<LiveHouse> m_house;
    std::map<ConnectionId, uint16_t> m_subscribers;  // one sink a connection

    std::optional<RunningLightCommand> m_lightCommand;
};

}  // namespace

void ServePool(Gateway& gateway, Pacer& pacer, const std::shared_ptr<LiveHouse>& house) {
    const Served<PoolState> table[] = {
        {ZVM_POOL_GETSTATUSQ, &PoolState::Status},
        {ZVM_POOL_SUBSCRIBE, &PoolState::Subscribe},
        {ZVM_POOL_UNSUBSCRIBE, &PoolState::Unsubscribe},
        {ZVM_POOL_SETCIRCUIT, &PoolState::SetCircuit},
        {ZVM_POOL_SETLIGHTCOLOR, &PoolState::SetLightColor},
        {ZVM_POOL_LIGHTCOMMAND, &PoolState::LightCommand},
        {ZVM_POOL_SETREMOTESENABLEDQ, &PoolState::SetRemotesEnabled},
        {ZVM_POOL_ADJUSTSENSORQ, &PoolState::AdjustSensors},
        {ZVM_POOL_CANCELDELAYSQ, &PoolState::CancelDelays},
        {ZVM_POOL_SETSETPOINT, &PoolState::SetSetPoint},
        {ZVM_POOL_SETHEATMODE, &PoolState::SetHeatMode},
    };
    const auto pool = std::make_shared<PoolState>(house);
    ServeTable(gateway, pool, table);
    ForgetClosed(gateway, pool);
    pacer.Add("the pool's light commands",
              [pool, to = &gateway](uint32_t now_ms) { return pool->StepLightCommand(*to, now_ms); });
}

}  // namespace samplegateway
