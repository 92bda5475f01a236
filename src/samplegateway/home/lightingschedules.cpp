/*
 * Answers requests for the events of lighting schedules and the commands of each event, and
 * applies clients' edits to them in memory. A list is read from the house when a request first
 * touches it; from then on the kept list is what gets answered and edited. Commands to add arrive
 * as ids and are turned into names through the house's lists, since a kept command holds only
 * texts. An edit is not pushed to other clients, who see it when they next ask.
 */
#include "samplegateway/home/lightingschedules.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/schedulemessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/requestvalues.h"

namespace samplegateway {

namespace {

struct Event {
    std::string name;
    int32_t type = 0;
    int32_t value = 0;
};
// Holds display texts, not ids, so a kept command can't be traced back to its keypad or switch by
// number.
struct Command {
    std::string device;
    std::string action;
};
using Named = std::vector<std::pair<int32_t, std::string>>;

// The house's answer to the request, read as {n, n x {id, name}}.
Named NamedList(const House& house, uint16_t id, std::initializer_list<int32_t> values) {
    Named items;
    const auto answers = house.Respond({0, id, IntsPayload(values)});
    if (answers.empty()) return items;
    PayloadReader in(answers.front().payload);
    int32_t count = 0;
    std::pair<int32_t, std::string> item;
    // The count stays 0 if it can't be read, and a payload that ends early keeps the items read
    // whole before the break.
    for (in.Int(&count); count-- > 0 && in.Int(&item.first) && in.String(&item.second);) items.push_back(item);
    return items;
}

// The first match wins; an empty result means the id is not listed, which the callers take as a
// reason to add nothing.
std::string NameOf(const Named& items, int32_t id) {
    for (const auto& [itemId, name] : items)
        if (itemId == id) return name;
    return "";
}

class LightingScheduleState {
public:
    explicit LightingScheduleState(const House& house) : m_house(house) {}

    std::vector<Frame> Events(const Frame& request) {
        const auto values = IntsOf(request);
        if (values.empty()) return {};
        std::lock_guard lock(m_mutex);
        // Even a read may fill the map here, so it needs the lock as much as an edit does.
        const auto& events = EventsOf(values[0]);
        PayloadWriter out;
        out.Int(static_cast<int32_t>(events.size()));
        // The field order must match the one EventsOf reads.
        for (const Event& e : events) out.String(e.name).Int(e.type).Int(e.value);
        return {{request.sender, ZVM_SCHEDULE_GETEVENTSQ + 1, out}};
    }
    std::vector<Frame> SetEvent(const Frame& request) {
        const auto values = IntsOf(request);
        if (values.size() < 4) return {};
        std::lock_guard lock(m_mutex);
        auto& events = EventsOf(values[0]);
        // The index comes from the wire: with two events, 0 and 1 are changed, while -1 or 2
        // leaves the list as it is. The name is never changed.
        if (values[1] >= 0 && values[1] < static_cast<int32_t>(events.size())) {
            events[static_cast<size_t>(values[1])].type = values[2];
            events[static_cast<size_t>(values[1])].value = values[3];
        }
        return {};
    }
    std::vector<Frame> Commands(const Frame& request) {
        const auto values = IntsOf(request);
        if (values.size() < 2) return {};
        std::lock_guard lock(m_mutex);
        const auto& commands = CommandsOf(values[0], values[1]);
        PayloadWriter out;
        out.Int(static_cast<int32_t>(commands.size()));
        for (const Command& c : commands) out.String(c.device).String(c.action);
        return {{request.sender, ZVM_SCHEDULE_GETCOMMANDSQ + 1, out}};
    }
    std::vector<Frame> Remove(const Frame& request) {
        const auto values = IntsOf(request);
        if (values.size() < 3) return {};
        std::lock_guard lock(m_mutex);
        auto& commands = CommandsOf(values[0], values[1]);
        // Later commands move down one place: after removing 0 of three, the former 1 is the new
        // 0, so a client's older indexes no longer fit. An index out of range removes nothing but
        // is still answered.
        if (values[2] >= 0 && values[2] < static_cast<int32_t>(commands.size()))
            commands.erase(commands.begin() + values[2]);
        return {{request.sender, ZVM_SCHEDULE_REMOVECOMMANDQ + 1, {}}};
    }
    // {schedule, event, scene command}: the keypad that has the command names it.
    std::vector<Frame> AddKeypad(const Frame& request) {
        const auto values = IntsOf(request);
        if (values.size() < 3) return {};
        std::lock_guard lock(m_mutex);
        // The request names no keypad, so each keypad's own list is searched for the command's id,
        // and each one that has it adds a command.
        for (const auto& [keypad, name] : NamedList(m_house, ZVM_LIGHTS_GETKEYPADLISTQ, {})) {
            const std::string scene = NameOf(NamedList(m_house, ZVM_LIGHTS_GETKEYPADSQ, {keypad}), values[2]);
            if (!scene.empty()) CommandsOf(values[0], values[1]).push_back({name, scene});
        }
        return {{request.sender, ZVM_SCHEDULE_ADDKEYPADCOMMANDQ + 1, {}}};
    }
    // {schedule, event, switch, action}.
    std::vector<Frame> AddSwitch(const Frame& request) {
        const auto values = IntsOf(request);
        if (values.size() < 4) return {};
        std::lock_guard lock(m_mutex);
        const std::string device =
            NameOf(NamedList(m_house, ZVM_LIGHTS_GETDEVICESQ, {kLightsSwitchDevices}), values[2]);
        // Actions are looked up in the list of this one switch, so the same action id may be valid
        // for one switch and unknown for another.
        const std::string action = NameOf(NamedList(m_house, ZVM_LIGHTS_GETSWITCHESQ, {values[2]}), values[3]);
        if (!device.empty() && !action.empty()) CommandsOf(values[0], values[1]).push_back({device, action});
        return {{request.sender, ZVM_SCHEDULE_ADDSWITCHCOMMANDQ + 1, {}}};
    }

private:
    // The reference points into the map and is used under m_mutex, which the caller must already
    // hold.
    std::vector<Event>& EventsOf(int32_t schedule) {
        auto [it, added] = m_events.try_emplace(schedule);
        // An existing entry is returned even when empty, so the house is not asked again and can't
        // undo edits.
        if (!added) return it->second;
        const auto answers = m_house.Respond({0, ZVM_SCHEDULE_GETEVENTSQ, IntsPayload({schedule})});
        if (answers.empty()) return it->second;
        PayloadReader in(answers.front().payload);
        int32_t count = 0;
        Event e;
        for (in.Int(&count); count-- > 0 && in.String(&e.name) && in.Int(&e.type) && in.Int(&e.value);)
            it->second.push_back(e);
        return it->second;
    }
    // Keyed by schedule and event together: {2, 0} and {2, 1} are separate lists. As with
    // EventsOf, the caller holds m_mutex and the house is read once for each key.
    std::vector<Command>& CommandsOf(int32_t schedule, int32_t event) {
        auto [it, added] = m_commands.try_emplace({schedule, event});
        if (!added) return it->second;
        const auto answers = m_house.Respond({0, ZVM_SCHEDULE_GETCOMMANDSQ, IntsPayload({schedule, event})});
        if (answers.empty()) return it->second;
        PayloadReader in(answers.front().payload);
        int32_t count = 0;
        Command c;
        for (in.Int(&count); count-- > 0 && in.String(&c.device) && in.String(&c.action);) it->second.push_back(c);
        return it->second;
    }

    std::mutex m_mutex;
    // Const, so edits go to the maps below and the house keeps giving the starting lists.
    const House m_house;
    std::map<int32_t, std::vector<Event>> m_events;
    std::map<std::pair<int32_t, int32_t>, std::vector<Command>> m_commands;
};

}  // namespace

void ServeLightingSchedules(Gateway& gateway, const House& house) {
    // One state serves the whole table, so that what one request changes is what the next one
    // reads.
    auto state = std::make_shared<LightingScheduleState>(house);
    const Served<LightingScheduleState> table[] = {
        {ZVM_SCHEDULE_GETEVENTSQ, &LightingScheduleState::Events},
        {ZVM_SCHEDULE_SETLIGHTINGEVENT, &LightingScheduleState::SetEvent},
        {ZVM_SCHEDULE_GETCOMMANDSQ, &LightingScheduleState::Commands},
        {ZVM_SCHEDULE_REMOVECOMMANDQ, &LightingScheduleState::Remove},
        {ZVM_SCHEDULE_ADDKEYPADCOMMANDQ, &LightingScheduleState::AddKeypad},
        {ZVM_SCHEDULE_ADDSWITCHCOMMANDQ, &LightingScheduleState::AddSwitch},
    };
    ServeTable(gateway, state, table);
}

}  // namespace samplegateway
