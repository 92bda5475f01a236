#include "samplegateway/home/lighting.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/lightingmessages.h"
#include "core/messages/schedulemessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/keptbounds.h"
#include "samplegateway/common/livehouse.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/requestvalues.h"
#include "samplegateway/common/subscriptions.h"

namespace samplegateway {

namespace {

// The keypad button the keypad item stands for.
constexpr int32_t kItemKeypad = 10;
constexpr int32_t kItemButton = 1;
// The level of a device switched fully on.
constexpr int32_t kLevelOn = 100;

struct SceneDevice {
    std::string name;
    int32_t value = 0;
    int32_t flags = 0;
};

// The keypad programming editor's rows: the program the editor saved last, which the next
// editor to open is told. The open names no button, so the gateway keeps one program. The program
// and the devices it may name are lists of the house, so that a state file keeps the program.
class KeypadProgram {
public:
    explicit KeypadProgram(std::shared_ptr<LiveHouse> house) : m_house(std::move(house)) {}

    // {sink}: the editor is open; the program's rows follow to the sink.
    std::vector<Frame> Open(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.empty()) return {};
        const auto sink = static_cast<uint16_t>(v[0]);
        std::vector<Frame> frames{{request.sender, ZVM_LIGHTS_SAVECOMMANDQ + 1, {}}};
        m_house->Look([&](const House& house) {
            const auto devices = house.Records(kDevices);
            for (const auto& row : house.Records(kProgram).value_or(Records{}))
                frames.push_back({sink, ZVM_LIGHTS_KEYPADENTRYCHANGED, RowPayload(row, devices)});
            return true;
        });
        return frames;
    }
    // {keypad, button, n, n x {controller, device, level}}: the rows become the program.
    std::vector<Frame> Save(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.size() < kSaveHead || v[2] < 0 || v.size() != kSaveHead + kRowValues * static_cast<size_t>(v[2]))
            return {};
        Records rows;
        for (size_t at = kSaveHead; at < v.size(); at += kRowValues)
            rows.push_back({int64_t{v[0]}, int64_t{v[1]}, int64_t{v[at]}, int64_t{v[at + 1]}, int64_t{v[at + 2]}});
        if (!m_house->Change([&](House& house) { return house.SetList(kProgram, rows); })) return {};
        return {{request.sender, ZVM_LIGHTS_SETKEYPADENTRIESQ + 1, {}}};
    }

private:
    using Records = std::vector<std::vector<Value>>;
    static constexpr const char* kProgram = "keypad_program";
    static constexpr const char* kDevices = "keypad_devices";
    static constexpr size_t kSaveHead = 3;
    static constexpr size_t kRowValues = 3;

    static int32_t Number(const Value& value) { return static_cast<int32_t>(std::get<int64_t>(value)); }
    // The level as the editor's Action column shows it.
    static std::string Action(int32_t level) {
        if (level == kLevelOn) return "On";
        if (level == 0) return "Off";
        return std::to_string(level) + " %";
    }
    // {controller, device, level} and the texts of the three columns; a device the house does not
    // name is shown by its numbers.
    static Bytes RowPayload(const std::vector<Value>& row, const std::optional<Records>& devices) {
        const int32_t controller = Number(row[2]), device = Number(row[3]), level = Number(row[4]);
        std::string controllerName = "Controller " + std::to_string(controller);
        std::string deviceName = "Device " + std::to_string(device);
        for (const auto& known : devices.value_or(Records{}))
            if (Number(known[0]) == controller && Number(known[1]) == device) {
                controllerName = std::get<std::string>(known[2]);
                deviceName = std::get<std::string>(known[3]);
            }
        PayloadWriter out;
        out.Int(controller).Int(device).Int(level).String(controllerName).String(deviceName).String(Action(level));
        return out;
    }

    std::shared_ptr<LiveHouse> m_house;
};

// The entry the table keeps for the key, else what `fromHouse` gives for it; nothing is kept.
template <class Table, class FromHouse>
typename Table::mapped_type KeptOr(const Table& table, int32_t key, FromHouse fromHouse) {
    const auto found = table.find(key);
    return found != table.end() ? found->second : fromHouse(key);
}

// Whether the table keeps the key, or has room for it: it keeps fewer than `most` others.
template <class Table>
bool HasRoomFor(const Table& table, int32_t key, size_t most) {
    return table.contains(key) || table.size() < most;
}

// The entry the table keeps for the key, taken from `fromHouse` when it is new; null, keeping
// nothing, when it has no room for it.
template <class Table, class FromHouse>
typename Table::mapped_type* Kept(Table& table, int32_t key, size_t most, FromHouse fromHouse) {
    if (!HasRoomFor(table, key, most)) return nullptr;
    const auto [entry, added] = table.try_emplace(key);
    if (added) entry->second = fromHouse(key);
    return &entry->second;
}

// What the lighting's clients change: the keypads' LEDs, the switches, the scenes and their
// devices. A key from the wire that only asks is looked up, never kept; each table keeps at most
// what keptbounds.h allows, and a change beyond it is refused, unanswered.
class LightingState {
public:
    explicit LightingState(const House& house) : m_house(house) {}

    // {keypad, sink}: the sink hears the keypad's LED changes; refused, unanswered, beyond the
    // connection's most.
    std::vector<Frame> Register(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.size() < 2 || !m_sinks.Subscribe(SinkOf(request, v[1]), v[0])) return {};
        return {{request.sender, ZVM_LIGHTS_REGISTERKEYPADQ + 1, {}}};
    }
    std::vector<Frame> Unregister(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.size() >= 2) m_sinks.Unsubscribe(SinkOf(request, v[1]), v[0]);
        return {};
    }
    void Closed(ConnectionId connection) { m_sinks.Closed(connection); }
    std::vector<Frame> Leds(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.empty()) return {};
        std::lock_guard lock(m_mutex);
        return {{request.sender, ZVM_LIGHTS_GETKEYPADLEDSA, LedPayload(v[0])}};
    }
    // {keypad, button}: the button's scene becomes the one lit.
    std::vector<Frame> Press(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.size() < 2) return {};
        std::lock_guard lock(m_mutex);
        std::vector<int32_t>* leds =
            Kept(m_leds, v[0], kMostKeypads, [this](int32_t keypad) { return HouseLeds(keypad); });
        if (!leds) return {};
        for (size_t i = 0; i < leds->size(); ++i) (*leds)[i] = static_cast<int32_t>(i) == v[1] ? 1 : 0;
        std::vector<Frame> pushes;
        for (const ClientSink& sink : m_sinks.SinksOf(v[0]))
            pushes.push_back(ToSink(sink, ZVM_LIGHTS_KEYPADLEDSCHANGED, LedPayload(v[0])));
        return pushes;
    }
    std::vector<Frame> Switch(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.empty()) return {};
        std::lock_guard lock(m_mutex);
        const int32_t value = KeptOr(m_switches, v[0], [this](int32_t id) { return HouseSwitchValue(id); });
        return {{request.sender, ZVM_LIGHTS_GETSWITCHA, IntsPayload({v[0], value})}};
    }
    // {switch, value}: a level sent at once is kept as a level.
    std::vector<Frame> SetSwitch(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.size() < 2) return {};
        int32_t value = v[1];
        if (value >= 251 && value <= 351) value -= 101;
        std::lock_guard lock(m_mutex);
        int32_t* kept = Kept(m_switches, v[0], kMostSwitches, [value](int32_t) { return value; });
        if (!kept) return {};
        *kept = value;
        return {{kEverySink, ZVM_LIGHTS_SWITCHCHANGED, IntsPayload({v[0], value})}};
    }
    std::vector<Frame> Scene(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.empty()) return {};
        std::lock_guard lock(m_mutex);
        return {{request.sender, ZVM_SCENES_GETSCENEA, IntsPayload({v[0], m_active.contains(v[0]) ? 1 : 0})}};
    }
    std::vector<Frame> Activate(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.empty()) return {};
        std::lock_guard lock(m_mutex);
        if (!HasRoomFor(m_active, v[0], kMostScenes)) return {};
        m_active.insert(v[0]);
        return {{kEverySink, ZVM_LIGHTS_SCENECHANGED, IntsPayload({v[0], 1})}};
    }
    std::vector<Frame> SceneDevices(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.empty()) return {};
        std::lock_guard lock(m_mutex);
        const auto devices = KeptOr(m_scenes, v[0], [this](int32_t scene) { return HouseDevices(scene); });
        PayloadWriter out;
        out.Int(static_cast<int32_t>(devices.size()));
        for (const SceneDevice& d : devices) out.String(d.name).Int(d.value).Int(d.flags);
        return {{request.sender, ZVM_SCENES_GETDEVICESA, out}};
    }
    // {scene, device, 0}: the device joins the scene, on.
    std::vector<Frame> AddDevice(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.size() < 2) return {};
        std::lock_guard lock(m_mutex);
        const std::string name = DeviceName(v[1]);
        if (name.empty()) return {};
        std::vector<SceneDevice>* devices = KeptDevices(v[0]);
        if (devices && devices->size() < kMostDevicesPerScene) devices->push_back({name, 0, 1});
        return {};
    }
    std::vector<Frame> RemoveDevice(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.size() < 2) return {};
        std::lock_guard lock(m_mutex);
        if (std::vector<SceneDevice>* devices = KeptDevicesHolding(v[0], v[1])) devices->erase(devices->begin() + v[1]);
        return {};
    }
    std::vector<Frame> SetDeviceLevel(const Frame& request) {
        const auto v = IntsOf(request);
        if (v.size() < 3) return {};
        std::lock_guard lock(m_mutex);
        if (std::vector<SceneDevice>* devices = KeptDevicesHolding(v[0], v[1]))
            (*devices)[static_cast<size_t>(v[1])].value = v[2];
        return {};
    }
    std::vector<Frame> Binding(const Frame& request) {
        return {{request.sender, ZVM_LIGHTS_GETBUTTONBINDINGA, IntsPayload({kItemKeypad, kItemButton})}};
    }

private:
    // The LEDs of a keypad as the house describes it: one per button, all off.
    std::vector<int32_t> HouseLeds(int32_t keypad) const {
        const auto answers = m_house.Respond({0, ZVM_LIGHTS_GETKEYPADQ, IntsPayload({keypad})});
        if (answers.empty()) return {};
        PayloadReader in(answers.front().payload);
        int32_t outline = 0, count = 0;
        for (int i = 0; i < 4; ++i) in.Int(&outline);
        if (in.Int(&count) && count > 0 && count < 1000) return std::vector<int32_t>(static_cast<size_t>(count), 0);
        return {};
    }
    Bytes LedPayload(int32_t keypad) const {
        const auto leds = KeptOr(m_leds, keypad, [this](int32_t id) { return HouseLeds(id); });
        std::vector<int32_t> values{static_cast<int32_t>(leds.size())};
        values.insert(values.end(), leds.begin(), leds.end());
        return IntsPayload(values);
    }
    int32_t HouseSwitchValue(int32_t id) const {
        const auto answers = m_house.Respond({0, ZVM_LIGHTS_GETSWITCHQ, IntsPayload({id})});
        int32_t unused = 0, value = 1;
        if (!answers.empty()) {
            PayloadReader in(answers.front().payload);
            in.Int(&unused) && in.Int(&value);
        }
        return value;
    }
    std::vector<SceneDevice> HouseDevices(int32_t scene) const {
        std::vector<SceneDevice> devices;
        const auto answers = m_house.Respond({0, ZVM_SCENES_GETDEVICESQ, IntsPayload({scene})});
        if (answers.empty()) return devices;
        PayloadReader in(answers.front().payload);
        int32_t count = 0;
        SceneDevice d;
        for (in.Int(&count); count-- > 0 && in.String(&d.name) && in.Int(&d.value) && in.Int(&d.flags);)
            devices.push_back(d);
        return devices;
    }
    // The devices the scene keeps, taken from the house when it changes first; null beyond the
    // scenes' most.
    std::vector<SceneDevice>* KeptDevices(int32_t scene) {
        return Kept(m_scenes, scene, kMostScenes, [this](int32_t id) { return HouseDevices(id); });
    }
    // The same when the scene has a device at `index`; null, keeping nothing, when it has none.
    std::vector<SceneDevice>* KeptDevicesHolding(int32_t scene, int32_t index) {
        const auto devices = KeptOr(m_scenes, scene, [this](int32_t id) { return HouseDevices(id); });
        if (index < 0 || static_cast<size_t>(index) >= devices.size()) return nullptr;
        return KeptDevices(scene);
    }
    std::string DeviceName(int32_t device) const {
        const auto answers = m_house.Respond({0, ZVM_LIGHTS_GETDEVICESQ, IntsPayload({kLightsSwitchDevices})});
        if (answers.empty()) return "";
        PayloadReader in(answers.front().payload);
        int32_t count = 0, id = 0;
        std::string name;
        for (in.Int(&count); count-- > 0 && in.Int(&id) && in.String(&name);)
            if (id == device) return name;
        return "";
    }

    std::mutex m_mutex;
    const House m_house;
    Subscriptions m_sinks;  // by keypad
    std::map<int32_t, std::vector<int32_t>> m_leds;
    std::map<int32_t, int32_t> m_switches;
    std::set<int32_t> m_active;  // the scenes activated
    std::map<int32_t, std::vector<SceneDevice>> m_scenes;
};

}  // namespace

void ServeLighting(Gateway& gateway, const House& house, const std::shared_ptr<LiveHouse>& live) {
    const Served<KeypadProgram> editor[] = {
        {ZVM_LIGHTS_SAVECOMMANDQ, &KeypadProgram::Open},
        {ZVM_LIGHTS_SETKEYPADENTRIESQ, &KeypadProgram::Save},
    };
    ServeTable(gateway, std::make_shared<KeypadProgram>(live), editor);
    auto state = std::make_shared<LightingState>(house);
    const Served<LightingState> table[] = {
        {ZVM_LIGHTS_REGISTERKEYPADQ, &LightingState::Register},
        {ZVM_LIGHTS_UNREGISTERKEYPAD, &LightingState::Unregister},
        {ZVM_LIGHTS_GETKEYPADLEDSQ, &LightingState::Leds},
        {ZVM_LIGHTS_KEYPADPRESS, &LightingState::Press},
        {ZVM_LIGHTS_GETSWITCHQ, &LightingState::Switch},
        {ZVM_LIGHTS_SETSWITCH, &LightingState::SetSwitch},
        {ZVM_SCENES_GETSCENEQ, &LightingState::Scene},
        {ZVM_SCENES_ACTIVATE, &LightingState::Activate},
        {ZVM_SCENES_GETDEVICESQ, &LightingState::SceneDevices},
        {ZVM_SCENES_ADDDEVICE, &LightingState::AddDevice},
        {ZVM_SCENES_CLEAR, &LightingState::RemoveDevice},
        {ZVM_SCENES_SETDEVICELEVEL, &LightingState::SetDeviceLevel},
        {ZVM_LIGHTS_GETBUTTONBINDINGQ, &LightingState::Binding},
    };
    ServeTable(gateway, state, table);
    ForgetClosed(gateway, state);
}

}  // namespace samplegateway
