#include "samplegateway/home/poolconfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/messages/coremessages.h"
#include "core/messages/setupmessages.h"
#include "core/messages/toolkitmessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/livehouse.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/requestvalues.h"

namespace samplegateway {
namespace {

// The long configuration's circuit record: id, name index, function, page | flags << 6,
// colour set << 4 | colour position, stagger, device id, run time.
constexpr size_t kNameColumn = 1;
constexpr size_t kFunctionColumn = 2;
constexpr size_t kPageColumn = 3;
constexpr size_t kColourColumn = 4;
// A slot without a circuit has no name.
constexpr int64_t kNoName = 255;
// The tablet's short configuration: its circuits' records hold the name's text, the name index
// and the function after the id.
constexpr const char* kTabletCircuits = "tablet_circuits";
constexpr size_t kTabletName = 1;
constexpr size_t kTabletNameIndex = 2;
constexpr size_t kTabletFunction = 3;
constexpr int32_t kPageBits = 0x3F;
constexpr int32_t kFlagBits = 0x03;
constexpr int32_t kPositionBits = 0x0F;

// The tables that 0x3118 writes, in its order; the last only from adapters of the 4.0 layout.
constexpr std::array<const char*, 9> kWrittenTables = {"config_table1", "config_table2", "config_table3",
                                                       "config_table4", "config_table5", "config_table6",
                                                       "config_table7", "config_table8", "config_table9"};
constexpr int32_t kMaxTableSize = 1000;
// Entry 2 of the options table holds the scale in bit 0.
constexpr const char* kScaleTable = "config_table4";
constexpr size_t kScaleEntry = 2;

// The pool's values that are temperatures: readings, set points and their limits.
constexpr std::array<const char*, 9> kTemperatures = {"air_temperature", "pool_temperature", "spa_temperature",
                                                      "pool_set_point",  "spa_set_point",    "pool_set_min",
                                                      "pool_set_max",    "spa_set_min",      "spa_set_max"};
// A reading the controller does not have ("--" on every page).
constexpr int64_t kNoReading = 255;
constexpr size_t kMaxText = 255;
// The remote password's login response, kept and never sent.
constexpr const char* kPasswordBlock = "remote_password";
constexpr size_t kResponseSize = 16;
// The house has one controller, and the configuration program addresses it by this index.
constexpr int32_t kOnlyController = 0;
// The controller the adapter was last tied to by the house address.
constexpr const char* kHouseAddressTie = "house_address_controller";  // the longest text of the system information kept

int64_t Converted(int64_t degrees, bool toCelsius) {
    if (degrees == kNoReading) return degrees;
    const double value =
        toCelsius ? (static_cast<double>(degrees) - 32) * 5 / 9 : static_cast<double>(degrees) * 9 / 5 + 32;
    return std::lround(value);
}

class ConfigState {
public:
    ConfigState(Gateway& gateway, std::shared_ptr<LiveHouse> house) : m_gateway(gateway), m_house(std::move(house)) {
        if (const auto response = m_house->Look([](const House& h) { return h.GetBlock(kPasswordBlock); });
            response && response->size() == kResponseSize)
            m_gateway.SetLoginResponse(*response);
    }

    // {controller id, circuit, name index, function, page, flags, colour position}
    std::vector<Frame> SetCircuit(const Frame& request) {
        if (const auto v = LeadingInts<7>(request)) {
            m_house->Change([&](House& h) {
                const int64_t id = (*v)[1];
                const auto colour = ColumnOf(h, id, kColourColumn);
                return colour && h.SetRecordField("circuits", id, kNameColumn, int64_t{(*v)[2] & 0xFF}) &&
                       h.SetRecordField("circuits", id, kFunctionColumn, int64_t{(*v)[3] & 0xFF}) &&
                       h.SetRecordField("circuits", id, kPageColumn,
                                        int64_t{((*v)[4] & kPageBits) | ((*v)[5] & kFlagBits) << 6}) &&
                       h.SetRecordField("circuits", id, kColourColumn,
                                        (*colour & ~int64_t{kPositionBits}) | ((*v)[6] & kPositionBits)) &&
                       NameTabletCircuits(h);
            });
        }
        return Acknowledge(request);
    }
    // {controller, index in the custom names, name}
    std::vector<Frame> SetCustomName(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t controller = 0, index = 0;
        std::string name;
        bool renamed = false;
        if (in.Int(&controller) && in.Int(&index) && in.String(&name) && index >= 0 && name.size() <= kMaxText)
            renamed = m_house->Change([&](House& h) {
                return h.SetRecordAt("custom_names", static_cast<size_t>(index), 0, Value(name)) &&
                       NameTabletCircuits(h);
            });
        return AcknowledgeAndTell(request, renamed);
    }
    // {controller, tables 2 to 9, table 10 from the 4.0 layout}, each a count, its bytes and
    // the padding to 4.
    std::vector<Frame> SetTables(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t controller = 0;
        std::vector<Bytes> tables;
        for (bool more = in.Int(&controller); more && tables.size() < kWrittenTables.size();) {
            int32_t count = 0;
            Bytes table;
            more = in.Int(&count) && count >= 0 && count <= kMaxTableSize;
            if (more) table.resize(static_cast<size_t>(count));
            more = more && in.Raw(table.data(), table.size());
            if (more) tables.push_back(std::move(table));
        }
        // Tables 2 to 9 at least, as every adapter writes them.
        bool changed = false;
        if (tables.size() + 1 >= kWrittenTables.size())
            m_house->Change([&](House& h) {
                const bool wasCelsius = Celsius(h);
                for (size_t i = 0; i < tables.size(); ++i) {
                    const bool differs = h.GetBlock(kWrittenTables[i]) != tables[i];
                    if (!h.SetBlock(kWrittenTables[i], tables[i])) return false;
                    changed = changed || differs;
                }
                const bool celsius = Celsius(h);
                if (celsius != wasCelsius) ChangeScale(h, celsius);
                return true;
            });
        return AcknowledgeAndTell(request, changed);
    }
    // {0, installed}
    std::vector<Frame> SetChlorinator(const Frame& request) {
        if (const auto v = LeadingInts<2>(request))
            m_house->Change([&](House& h) { return h.Set("chlorinator", int64_t{(*v)[1] != 0 ? 1 : 0}); });
        return Acknowledge(request);
    }
    // {b, adapter name, ZIP, latitude, longitude, GMT offset, c, d, e, f, g}
    std::vector<Frame> SetSystemInfo(const Frame& request) {
        PayloadReader in(request.payload);
        std::array<int32_t, 7> n{};
        std::array<std::string, 4> t;
        const bool whole = in.Int(&n[0]) && in.String(&t[0]) && in.String(&t[1]) && in.Int(&n[1]) && in.Int(&n[2]) &&
                           in.Int(&n[3]) && in.Int(&n[4]) && in.Int(&n[5]) && in.String(&t[2]) && in.Int(&n[6]) &&
                           in.String(&t[3]);
        const bool fits = std::all_of(t.begin(), t.end(), [](const std::string& s) { return s.size() <= kMaxText; });
        if (whole && fits)
            m_house->Change([&](House& h) {
                return h.Set("info_b", int64_t{n[0]}) && h.Set("adapter_name", t[0]) && h.Set("zip", t[1]) &&
                       h.Set("latitude", int64_t{n[1]}) && h.Set("longitude", int64_t{n[2]}) &&
                       h.Set("gmt_offset", int64_t{n[3]}) && h.Set("info_c", int64_t{n[4]}) &&
                       h.Set("info_d", int64_t{n[5]}) && h.Set("info_e", t[2]) && h.Set("info_f", int64_t{n[6]}) &&
                       h.Set("info_g", t[3]);
            });
        return Acknowledge(request);
    }
    // {slot, the challenge encrypted with the password}: slot 0's is what remote logins must bring.
    std::vector<Frame> SetPassword(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t slot = 0;
        Bytes response(kResponseSize);
        if (in.Int(&slot) && in.Raw(response.data(), response.size()) && slot == 0 &&
            m_house->Change([&](House& h) { return h.SetBlock(kPasswordBlock, response); }))
            m_gateway.SetLoginResponse(response);
        return Acknowledge(request);
    }
    // {controller index}: the adapter is tied to that controller's load centre; only the house's
    // one controller can be.
    std::vector<Frame> SyncHouseAddress(const Frame& request) {
        const auto v = LeadingInts<1>(request);
        if (!v || (*v)[0] != kOnlyController ||
            !m_house->Change([&](House& h) { return h.Set(kHouseAddressTie, int64_t{(*v)[0]}); }))
            return {};
        return Acknowledge(request);
    }
    // {page id}
    std::vector<Frame> SetHomePage(const Frame& request) {
        if (const auto v = LeadingInts<1>(request))
            m_house->Change([&](House& h) { return h.Set("home_page", int64_t{(*v)[0]}); });
        return Acknowledge(request);
    }

private:
    static std::vector<Frame> Acknowledge(const Frame& request) {
        return {{request.sender, static_cast<uint16_t>(request.id + 1), {}}};
    }
    // The configuration (names, the scale) is what a client's pages read as they open: after a
    // change to it every client is told that the system's settings changed, and its open pages
    // read them again.
    static std::vector<Frame> AcknowledgeAndTell(const Frame& request, bool changed) {
        std::vector<Frame> frames = Acknowledge(request);
        if (changed) frames.push_back({kEverySink, ZVM_SYSCONFIG_SETTINGSCHANGED, {}});
        return frames;
    }
    static std::optional<int64_t> ColumnOf(const House& h, int64_t id, size_t column) {
        const auto records = h.Records("circuits");
        if (!records) return std::nullopt;
        for (const std::vector<Value>& record : *records)
            if (std::get<int64_t>(record.front()) == id) return std::get<int64_t>(record[column]);
        return std::nullopt;
    }
    // The name of the index: the built-in names first, then the custom ones.
    static std::optional<std::string> NameAt(const House& h, int64_t index) {
        const auto builtin = h.Records("builtin_names");
        const auto custom = h.Records("custom_names");
        if (!builtin || !custom || index < 0) return std::nullopt;
        const auto at = static_cast<size_t>(index);
        const auto& names = at < builtin->size() ? *builtin : *custom;
        const size_t place = at < builtin->size() ? at : at - builtin->size();
        if (place >= names.size()) return std::nullopt;
        return std::get<std::string>(names[place].front());
    }
    // The tablet's short configuration names and uses each circuit as the long one does, so that
    // its pages show the names the configuration program gave. Always true: a circuit the tablet
    // does not list, or one without a name, leaves its records as they are.
    static bool NameTabletCircuits(House& h) {
        const auto circuits = h.Records("circuits");
        if (!circuits) return true;
        for (const std::vector<Value>& circuit : *circuits) {
            const int64_t id = std::get<int64_t>(circuit.front());
            const int64_t index = std::get<int64_t>(circuit[kNameColumn]);
            const std::optional<std::string> name = index == kNoName ? std::nullopt : NameAt(h, index);
            if (!name) continue;
            h.SetRecordField(kTabletCircuits, id, kTabletName, Value(*name));
            h.SetRecordField(kTabletCircuits, id, kTabletNameIndex, Value(index));
            h.SetRecordField(kTabletCircuits, id, kTabletFunction, circuit[kFunctionColumn]);
        }
        return true;
    }
    static bool Celsius(const House& h) {
        const std::optional<Bytes> table = h.GetBlock(kScaleTable);
        return table && table->size() > kScaleEntry && ((*table)[kScaleEntry] & 1) != 0;
    }
    // The configuration tells the scale, and every temperature of the pool is in it.
    static void ChangeScale(House& h, bool celsius) {
        h.Set("celsius", int64_t{celsius ? 1 : 0});
        for (const char* name : kTemperatures)
            if (const std::optional<Value> degrees = h.Get(name))
                h.Set(name, Converted(std::get<int64_t>(*degrees), celsius));
    }

    Gateway& m_gateway;  // outlives its handlers
    std::shared_ptr<LiveHouse> m_house;
};

}  // namespace

void ServePoolConfig(Gateway& gateway, const std::shared_ptr<LiveHouse>& house) {
    const Served<ConfigState> table[] = {
        {ZVM_POOL_SETCIRCUITCONFIGQ, &ConfigState::SetCircuit},
        {ZVM_POOL_SETCUSTOMNAMEQ, &ConfigState::SetCustomName},
        {ZVM_POOL_SETEXTCONFIGQ, &ConfigState::SetTables},
        {ZVM_POOL_SETCHLORINATORENABLEQ, &ConfigState::SetChlorinator},
        {ZVM_SYSCONFIG_SETSYSTEMINFOQ, &ConfigState::SetSystemInfo},
        {ZVM_LAYOUT_SETHOMEPAGEQ, &ConfigState::SetHomePage},
        {ZVM_SYSCONFIG_SETPASSWORDQ, &ConfigState::SetPassword},
        {ZVM_POOL_SETHOUSEADDRESSQ, &ConfigState::SyncHouseAddress},
    };
    ServeTable(gateway, std::make_shared<ConfigState>(gateway, house), table);
}

}  // namespace samplegateway
