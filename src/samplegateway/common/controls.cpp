/*
 * Keeps on/off states in memory by object number: a query is answered to the asker alone, a set is
 * stored and broadcast. Each Serve function pairs message ids with methods of one service object
 * that it creates and shares with the gateway, so toggles, checks and devices each have their own
 * states and the same number can be on in one and off in another. A request too short for its
 * fields changes nothing and gets no reply.
 */
#include "samplegateway/common/controls.h"

#include <map>
#include <memory>
#include <mutex>

#include "core/messages/shellmessages.h"
#include "core/messages/toolkitmessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {

namespace {

// Objects' on/off states, 0 until set.
class KeptStates {
public:
    int32_t Get(int32_t object) {
        std::lock_guard lock(m_mutex);
        // Looked up with find, because operator[] would add an entry for every object that is
        // merely asked about.
        const auto found = m_states.find(object);
        return found == m_states.end() ? 0 : found->second;
    }
    void Set(int32_t object, int32_t state) {
        std::lock_guard lock(m_mutex);
        m_states[object] = state;
    }

private:
    // Held for a single lookup or store inside Get and Set, so the handlers take no lock of their
    // own.
    std::mutex m_mutex;
    std::map<int32_t, int32_t> m_states;
};

// The object's state as the answer of that id, to the asker.
std::vector<Frame> AnswerState(KeptStates& states, const Frame& request, uint16_t answer) {
    PayloadReader in(request.payload);
    int32_t object = 0;
    if (!in.Int(&object)) return {};
    return {{request.sender, answer, PayloadWriter().Int(object).Int(states.Get(object))}};
}

// The object and state of a set: kept, and told to every sink in the message of that id.
std::vector<Frame> KeepState(KeptStates& states, const Frame& request, uint16_t notice) {
    PayloadReader in(request.payload);
    int32_t object = 0, state = 0;
    // Both numbers must be there before anything is stored. A set of 7, 1 is told to the sinks as
    // 7, 1, and a later query for 7 is answered 7, 1.
    if (!in.Int(&object) || !in.Int(&state)) return {};
    states.Set(object, state);
    return {{kEverySink, notice, PayloadWriter().Int(object).Int(state)}};
}

struct ToggleStates {
    std::vector<Frame> Toggle(const Frame& request) { return AnswerState(states, request, ZVM_UI_GETTOGGLEA); }
    std::vector<Frame> SetToggle(const Frame& request) {
        // KeepState does not fit here, as it would take the zone for the state. The zone is read
        // only to reach the number after it and is not part of the key: 12, 3, 1 stores 1 for
        // object 12, and the notice carries 12, 1.
        PayloadReader in(request.payload);
        int32_t object = 0, zone = 0, state = 0;
        if (!in.Int(&object) || !in.Int(&zone) || !in.Int(&state)) return {};
        states.Set(object, state);
        return {{kEverySink, ZVM_UI_SETTOGGLESTATE, PayloadWriter().Int(object).Int(state)}};
    }

    KeptStates states;
};

// The check states and the devices' states, each kept apart; an answer leaves the state where it is.
struct CheckStates {
    std::vector<Frame> CheckState(const Frame& request) { return AnswerState(checks, request, ZVM_UI_GETCHECKSTATEA); }
    std::vector<Frame> DeviceState(const Frame& request) { return AnswerState(devices, request, ZVM_DEVICE_GETSTATEA); }
    // Reads the same states as DeviceState; only the id of the answer differs.
    std::vector<Frame> DeviceStateEx(const Frame& request) {
        return AnswerState(devices, request, ZVM_DEVICE_GETSTATEEXA);
    }
    std::vector<Frame> SetCheckState(const Frame& request) { return KeepState(checks, request, ZVM_UI_SETCHECKSTATE); }
    // The notice has another id than the request, whereas a check state is told on under the id it
    // was set with.
    std::vector<Frame> SetDeviceState(const Frame& request) {
        return KeepState(devices, request, ZVM_DEVICE_STATECHANGED);
    }
    std::vector<Frame> ButtonPress(const Frame&) { return {}; }

    KeptStates checks;
    KeptStates devices;
};

}  // namespace

void ServeToggles(Gateway& gateway) {
    const Served<ToggleStates> table[] = {
        {ZVM_UI_GETTOGGLEQ, &ToggleStates::Toggle},
        {ZVM_UI_SETTOGGLESTATE, &ToggleStates::SetToggle},
    };
    ServeTable(gateway, std::make_shared<ToggleStates>(), table);
}

void ServeCheckStates(Gateway& gateway) {
    const Served<CheckStates> table[] = {
        {ZVM_UI_GETCHECKSTATEQ, &CheckStates::CheckState},     {ZVM_DEVICE_GETSTATEQ, &CheckStates::DeviceState},
        {ZVM_DEVICE_GETSTATEEXQ, &CheckStates::DeviceStateEx}, {ZVM_UI_SETCHECKSTATE, &CheckStates::SetCheckState},
        {ZVM_DEVICE_SETSTATE, &CheckStates::SetDeviceState},   {ZVM_UI_BUTTONPRESS, &CheckStates::ButtonPress},
    };
    ServeTable(gateway, std::make_shared<CheckStates>(), table);
}

}  // namespace samplegateway
