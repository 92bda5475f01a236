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

// The objects' states, 0 until set.
class ToggleStates {
public:
    std::vector<Frame> Toggle(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t object = 0;
        if (!in.Int(&object)) return {};
        return {{request.sender, ZVM_UI_GETTOGGLEA, PayloadWriter().Int(object).Int(Get(object))}};
    }
    std::vector<Frame> SetToggle(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t object = 0, zone = 0, state = 0;
        if (!in.Int(&object) || !in.Int(&zone) || !in.Int(&state)) return {};
        Set(object, state);
        return {{kEverySink, ZVM_UI_SETTOGGLESTATE, PayloadWriter().Int(object).Int(state)}};
    }

private:
    int Get(int32_t object) {
        std::lock_guard lock(m_mutex);
        const auto found = m_states.find(object);
        return found == m_states.end() ? 0 : found->second;
    }
    void Set(int32_t object, int32_t state) {
        std::lock_guard lock(m_mutex);
        m_states[object] = state;
    }

    std::mutex m_mutex;
    std::map<int32_t, int32_t> m_states;
};

// Every object starts off; an answer leaves the state where it is.
struct CheckStates {
    std::vector<Frame> CheckState(const Frame& request) { return Off(request, ZVM_UI_GETCHECKSTATEA); }
    std::vector<Frame> DeviceState(const Frame& request) { return Off(request, ZVM_DEVICE_GETSTATEA); }
    std::vector<Frame> DeviceStateEx(const Frame& request) { return Off(request, ZVM_DEVICE_GETSTATEEXA); }
    std::vector<Frame> SetCheckState(const Frame& request) {
        return {{kEverySink, ZVM_UI_SETCHECKSTATE, request.payload}};
    }
    std::vector<Frame> SetDeviceState(const Frame& request) {
        return {{kEverySink, ZVM_DEVICE_STATECHANGED, request.payload}};
    }
    std::vector<Frame> ButtonPress(const Frame&) { return {}; }

    static std::vector<Frame> Off(const Frame& request, uint16_t answer) {
        PayloadReader in(request.payload);
        int32_t object = 0;
        if (!in.Int(&object)) return {};
        return {{request.sender, answer, PayloadWriter().Int(object).Int(0)}};
    }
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
