/*
 * Reads the controller's configuration out of the gateway's answers and answers lookups on it.
 * Load asks for the main answer, which ReadConfig takes apart into circuits, colours and pump
 * slots; outside the tablet it goes on to the names and byte tables and then gives the circuits
 * their names. Records are appended as they arrive, so the code counts on one Load for each
 * object. Readers follow the wire order and share the message's read position, so a field moved or
 * left out shifts what comes after it. Circuits are owned here and lookups hand out plain
 * pointers, valid as long as the configuration lives.
 */
#include "core/poolconfig.h"

#include <algorithm>

#include "core/msgreader.h"

namespace {

constexpr uint32_t kTabletConfigTimeout = 30000;
constexpr int kNameChunk = 25;
// A circuit names its name by a one-byte index into the built-in names
// followed by the custom ones: names past the first 256 can never be shown.
constexpr int kNameIndexCount = 256;

// Smallest wire size of each kind of record, to bound a count by what is left.
constexpr int kLongCircuitBytes = 12;
// The short form has the larger record because it carries the name: 4 for the id, at least 4 for
// the string, 8 single bytes, 2 for the run time and 2 skipped bytes make 20. The long form has no
// string: 4 + 6 + 2 = 12.
constexpr int kShortCircuitBytes = 20;
constexpr int kColorBytes = 16;
constexpr int kStringBytes = 4;
constexpr int kNamedItemBytes = 8;

// Appends count strings to list; 1 when all of them were there.
int ReadStrings(CZVMSG& message, int32_t count, std::vector<std::string>& list) {
    // Strings are appended one by one, so those read before a missing one stay in the list.
    return ReadRecords(message, count, kStringBytes, [&](int) {
        std::string text;
        if (!message.ReadString(text)) return 0;
        list.push_back(std::move(text));
        return 1;
    });
}

template <class Pred>
CPoolCircuit* FindCircuit(const std::vector<std::unique_ptr<CPoolCircuit>>& circuits, Pred pred) {
    // The first match in the order of the configuration answer wins when several circuits fit.
    auto it = std::find_if(circuits.begin(), circuits.end(), [&](const auto& circuit) { return pred(*circuit); });
    return it == circuits.end() ? nullptr : it->get();
}

}  // namespace

std::unique_ptr<CZVMSG> MakePoolRequest(ZVVariant variant, uint16_t id, std::initializer_list<int32_t> ints) {
    auto message = std::make_unique<CZVMSG>(0, id, 0, 1, variant);
    for (int32_t value : ints) message->WriteInt(value);
    return message;
}

uint8_t GetByteAt(const uint8_t* table, int count, int index) {
    if (!table || index < 0 || index >= count) return 0;
    return table[index];
}

CPoolConfiguration::CPoolConfiguration(const CPoolVersion& version, IPoolRunTimeSender* sender, int controllerIndex)
    : m_version(version), m_sender(sender), m_controllerIndex(controllerIndex) {}

CPoolConfiguration::~CPoolConfiguration() = default;

int CPoolConfiguration::Load(CGatewayLink& link) {
    const bool tablet = m_version.IsTablet();
    // The tablet asks with 0 and reads records that already carry their names, so it needs neither
    // the extended load nor the name lookup.
    auto request = MakePoolRequest(m_version.GetVariant(), ZVM_POOL_GETCONFIGQ, {m_controllerIndex, tablet ? 0 : 1});
    auto answer = link.Ask(*request, tablet ? kTabletConfigTimeout : kDefaultQueryTimeout);
    if (!answer || !ReadConfig(*answer)) return 0;
    if (!tablet) {
        // The monitor shows what it has even when the extended part is missing.
        if (!LoadExtended(link) && !m_version.IsMonitor()) return 0;
        // Has to follow the extended load, since the long records hold only a name index. On the
        // monitor it also runs after a failed one, and names that did not arrive read "None".
        ResolveCircuitNames();
    }
    return 1;
}

int CPoolConfiguration::ReadConfig(CZVMSG& message) {
    const bool shortForm = m_version.IsTablet();
    uint8_t legacyType = 0, subType = 0, expansion = 0;
    // The set point ranges come as min and max of body 0, then of body 1.
    CMsgReader in(message);
    in.Int(m_controllerId)
        .Byte(m_setPointRanges[0].min)
        .Byte(m_setPointRanges[0].max)
        .Byte(m_setPointRanges[1].min)
        .Byte(m_setPointRanges[1].max)
        .Byte(m_celsius)
        .Byte(legacyType)
        .Byte(subType)
        .Byte(expansion);
    if (!in) return 0;
    // The monitor takes type, subtype and expansion from here because Load accepts it without the
    // extended part; ReadExtConfig replaces them when that part arrives. A program that is neither
    // monitor nor tablet gets type and expansion from ReadExtConfig alone.
    if (m_version.IsMonitor()) {
        m_controllerType = legacyType;
        m_controllerSubType = subType;
        m_expansion = expansion;
    } else if (shortForm) {
        // The tablet has no extended load: the byte is its controller type.
        m_controllerType = legacyType;
    }
    // Without the flags word only bit 0 is made up from the type byte, so HasHeatPump, which tests
    // the bit of value 2, is false there.
    if (m_version.Gate(4, 0))
        in.UInt(m_equipmentFlags);
    else
        m_equipmentFlags = legacyType != 0 ? 1 : 0;
    int32_t count = 0;
    in.String(m_controllerName).Int(count);
    if (!in) return 0;
    const int circuitBytes = shortForm ? kShortCircuitBytes : kLongCircuitBytes;
    // The count comes from the wire; the smallest record size lets ReadRecords hold it against the
    // bytes that are left.
    if (!ReadRecords(message, count, circuitBytes, [&](int index) { return ReadCircuit(message, index); })) return 0;
    if (!shortForm) in.String(m_secondText);
    in.Int(count);
    if (!in || !ReadRecords(message, count, kColorBytes, [&](int) { return ReadColor(message); })) return 0;
    if (m_version.Gate(4, 0)) {
        for (uint8_t& pump : m_pumpCircuits) in.Byte(pump);
    }
    in.Int(m_trailingValue);
    if (m_version.IsMonitor()) in.Int(m_furtherConfigValue);
    return in ? 1 : 0;
}

int CPoolConfiguration::ReadCircuit(CZVMSG& message, int recordIndex) {
    CPoolCircuitRecord record;
    CMsgReader in(message);
    if (m_version.IsTablet()) {
        // The last two bytes of the record are read only to move on to the next one.
        uint8_t skipped[2];
        in.Int(record.circuitId)
            .String(record.name)
            .Byte(record.nameIndex)
            .Byte(record.function)
            .Byte(record.interface)
            .Byte(record.flags)
            .Byte(record.colorSet)
            .Byte(record.colorPosition)
            .Byte(record.colorStagger)
            .Byte(record.deviceId)
            .Short(record.runTime)
            .Byte(skipped[0])
            .Byte(skipped[1]);
    } else {
        uint8_t group = 0, color = 0;
        in.Int(record.circuitId)
            .Byte(record.nameIndex)
            .Byte(record.function)
            .Byte(group)
            .Byte(color)
            .Byte(record.colorStagger)
            .Byte(record.deviceId)
            .Short(record.runTime);
        // The long form packs two values in a byte: group 0x45 gives interface 5 and flags 1, and
        // colour 0x32 gives position 2 and set 3.
        record.interface = group & 0x3F;
        record.flags = group >> 6;
        record.colorPosition = color & 0x0F;
        record.colorSet = color >> 4;
    }
    if (!in) return 0;
    // Only a complete record becomes a circuit. It keeps its position in the answer, which
    // IsCircuitAllowed later uses as its slot number.
    m_circuits.push_back(std::make_unique<CPoolCircuit>(m_sender, recordIndex, std::move(record)));
    return 1;
}

int CPoolConfiguration::ReadColor(CZVMSG& message) {
    CPoolColor color;
    if (!CMsgReader(message).String(color.name).Color(color.color)) return 0;
    m_colors.push_back(std::move(color));
    return 1;
}

// Asks in turn for the built-in total, the built-in names, the custom names, the function names
// and the byte tables. An unanswered request gives 0, except the one for the function names, which
// may be missing.
int CPoolConfiguration::LoadExtended(CGatewayLink& link) {
    const ZVVariant variant = m_version.GetVariant();
    auto request = MakePoolRequest(variant, ZVM_POOL_GETCUSTOMNAMECOUNTQ, {0});
    auto answer = link.Ask(*request, kDefaultQueryTimeout);
    int32_t total = 0;
    if (!answer || !answer->ReadInt(total)) return 0;
    // A negative total becomes 0, so that ResolveName never subtracts a negative boundary.
    // LoadBuiltInNames reads this value, so it is set first.
    m_builtInTotal = std::max(total, 0);
    if (!LoadBuiltInNames(link)) return 0;
    request = MakePoolRequest(variant, ZVM_POOL_GETSTRINGLISTQ, {0});
    answer = link.Ask(*request, kDefaultQueryTimeout);
    if (!answer) return 0;
    int32_t count = 0;
    // A damaged list does not fail the load; the names read so far are kept.
    if (answer->ReadInt(count)) ReadStrings(*answer, count, m_customNames);
    request = MakePoolRequest(variant, ZVM_POOL_GETNAMEDITEMSQ, {0});
    answer = link.Ask(*request, kDefaultQueryTimeout);
    if (answer && answer->ReadInt(count))
        ReadRecords(*answer, count, kNamedItemBytes, [&](int) {
            CPoolNameEntry entry;
            if (!CMsgReader(*answer).Int(entry.code).String(entry.name)) return 0;
            m_functionNames.push_back(std::move(entry));
            return 1;
        });
    // Emptied first, so that a table missing from the answer reads as empty.
    for (auto& table : m_tables) table.clear();
    request = MakePoolRequest(variant, ZVM_POOL_GETEXTCONFIGQ, {m_controllerIndex});
    answer = link.Ask(*request, kDefaultQueryTimeout);
    return answer && ReadExtConfig(*answer);
}

// Asks in chunks of 25; a short chunk ends the list with what has arrived.
// Only the names an index can reach are asked for, however many are announced.
int CPoolConfiguration::LoadBuiltInNames(CGatewayLink& link) {
    // With 300 names announced 256 are asked for, while m_builtInTotal stays 300 as the boundary
    // to the custom names.
    const int wantedTotal = std::min(m_builtInTotal, kNameIndexCount);
    for (int start = 0; start < wantedTotal;) {
        // A total of 60 is asked for as 25, 25 and 10.
        const int wanted = std::min(kNameChunk, wantedTotal - start);
        auto request = MakePoolRequest(m_version.GetVariant(), ZVM_POOL_GETCUSTOMNAMESQ, {0, start, wanted});
        auto answer = link.Ask(*request, kDefaultQueryTimeout);
        if (!answer) return 0;
        int32_t count = 0;
        // A wrong count or a damaged chunk ends the list but still gives 1; only a missing answer
        // fails the load.
        if (!answer->ReadInt(count) || count != wanted) break;
        if (!ReadStrings(*answer, count, m_builtInNames)) break;
        start += count;
    }
    return 1;
}

int CPoolConfiguration::ReadExtConfig(CZVMSG& message) {
    int32_t type = 0, expansion = 0;
    if (!CMsgReader(message).Int(type).Int(expansion)) return 0;
    // The type word holds more than one value: on the monitor 0x020D gives type 13 from the low
    // byte and subtype 2 from the next. The other programs keep only the low byte.
    m_controllerType = static_cast<uint8_t>(type);
    m_expansion = static_cast<uint8_t>(expansion);
    int tables = 9;
    if (m_version.IsMonitor()) {
        m_controllerSubType = static_cast<uint8_t>(type >> 8);
        if (m_version.IsAtLeast(4, 0)) tables = 12;
    } else if (m_version.IsAtLeast(4, 519)) {
        tables = 11;
    } else if (m_version.IsAtLeast(4, 0)) {
        tables = 10;
    }
    for (int table = 1; table <= tables; ++table) {
        if (!ReadTable(message, table)) return 0;
        // The monitor shows the firmware even when a later table is damaged.
        if (table == 1 && m_version.IsMonitor() && m_tables[0].size() >= 2)
            m_firmwareVersion = m_tables[0][0] * 1000 + m_tables[0][1];
    }
    return 1;
}

// int count (0-1000), the bytes, zero padding to 4. The table keeps its
// old content unless the whole of it arrives.
int CPoolConfiguration::ReadTable(CZVMSG& message, int table) {
    int32_t count = 0;
    // Checked before the count is used as a size, so a damaged value cannot ask for a huge buffer.
    if (!message.ReadInt(count) || count < 0 || count > kPoolTableMax) return 0;
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    CMsgReader in(message);
    for (uint8_t& byte : bytes) in.Byte(byte);
    uint8_t pad = 0;
    // Padding keeps the next count on a multiple of 4: 5 bytes are followed by 3, and 8 bytes by
    // none, which is what the outer % 4 is for.
    for (int i = 0; i < (4 - count % 4) % 4; ++i) in.Byte(pad);
    if (!in) return 0;
    m_tables[static_cast<size_t>(table - 1)] = std::move(bytes);
    return 1;
}

int CPoolConfiguration::GetTableCount(int table) const {
    if (table < 1 || table > kPoolTableCount) return 0;
    return static_cast<int>(m_tables[static_cast<size_t>(table - 1)].size());
}

const uint8_t* CPoolConfiguration::GetTable(int table) const {
    // An empty table gives null like a number out of range, so callers test the pointer or the
    // count before reading.
    if (GetTableCount(table) == 0) return nullptr;
    return m_tables[static_cast<size_t>(table - 1)].data();
}

int CPoolConfiguration::SetTableByte(int table, int index, uint8_t value) {
    auto& bytes = m_tables[static_cast<size_t>(table - 1)];
    // Only bytes that arrived can be changed; the table never grows here.
    if (index < 0 || index >= static_cast<int>(bytes.size())) return 0;
    bytes[static_cast<size_t>(index)] = value;
    // The Celsius flag is bit 0 of byte 2 of table 5. It is worked out again after any change to
    // that table, and a table shorter than three bytes gives 0.
    if (table == 5) m_celsius = GetByteAt(bytes.data(), static_cast<int>(bytes.size()), 2) & 1;
    return 1;
}

bool CPoolConfiguration::WriteTables(CZVMSG& request) const {
    // Table 1 is read but not sent back. An empty table still sends its count of 0, which keeps
    // the later ones in their places.
    const int last = m_version.Gate(4, 0) ? 10 : 9;
    for (int table = 2; table <= last; ++table) {
        const auto& bytes = m_tables[static_cast<size_t>(table - 1)];
        const int count = static_cast<int>(bytes.size());
        // The tables before this one are already in the request by now, so the caller must drop
        // the request on false.
        if (count > kPoolTableMax) return false;
        request.WriteInt(count);
        if (count > 0) request.WriteBytes(bytes.data(), count);
    }
    return true;
}

uint8_t CPoolConfiguration::GetPumpCircuit(int pump) const {
    return pump >= 0 && pump < kPoolPumpCount ? m_pumpCircuits[static_cast<size_t>(pump)] : 0;
}

std::string CPoolConfiguration::GetPumpCircuitText(int pump) const {
    if (pump < 0 || pump >= kPoolPumpCount) return {};
    // Tested before the lookup, so 255 is not taken for a device id.
    if (GetPumpCircuit(pump) == kPoolPumpVX900) return "VX900";
    const CPoolCircuit* circuit = FindCircuitByDevice(GetPumpCircuit(pump));
    return circuit ? circuit->GetName() : std::string();
}

bool CPoolConfiguration::IsProgramLimitReached(int extra) const {
    // The small controllers (types 13 and 14) hold fewer programs.
    const int limit = m_controllerType == 13 || m_controllerType == 14 ? 12 : 99;
    const auto timed = std::count_if(m_circuits.begin(), m_circuits.end(),
                                     [](const auto& circuit) { return circuit->GetRunTime() != kPoolNoRunTime; });
    // On type 13, ten circuits with a run time and an extra of 2 make 12 and reach the limit; with
    // an extra of 1 they do not.
    return timed + extra >= limit;
}

CPoolCircuit* CPoolConfiguration::GetCircuit(int index) const {
    if (index < 0 || index >= GetCircuitCount()) return nullptr;
    return m_circuits[static_cast<size_t>(index)].get();
}

CPoolCircuit* CPoolConfiguration::FindCircuitById(int id) const {
    return FindCircuit(m_circuits, [id](const CPoolCircuit& c) { return c.GetCircuitId() == id; });
}

CPoolCircuit* CPoolConfiguration::FindCircuitByDevice(int deviceId) const {
    return FindCircuit(m_circuits, [deviceId](const CPoolCircuit& c) { return c.GetDeviceId() == deviceId; });
}

CPoolCircuit* CPoolConfiguration::FindCircuitByFunction(int function) const {
    return FindCircuit(m_circuits, [function](const CPoolCircuit& c) { return c.GetFunction() == function; });
}

void CPoolConfiguration::GetCircuitsByInterface(CPoolCircuitList& list, int interface) const {
    // Adds to what the list already holds; the caller empties it first if it wants only these.
    for (const auto& circuit : m_circuits) {
        if (circuit->GetInterface() == interface) list.AddTail(circuit.get());
    }
}

CPoolCircuit* CPoolConfiguration::NextCircuit(const CPoolCircuit* circuit) const {
    for (size_t i = 0; i < m_circuits.size(); ++i) {
        // Wraps from the last circuit to the first, and a single circuit is its own neighbour. A
        // pointer that is not in the list, null included, gives null.
        if (m_circuits[i].get() == circuit) return m_circuits[(i + 1) % m_circuits.size()].get();
    }
    return nullptr;
}

CPoolCircuit* CPoolConfiguration::PrevCircuit(const CPoolCircuit* circuit) const {
    for (size_t i = 0; i < m_circuits.size(); ++i) {
        // The size is added before taking 1 off, as the index is unsigned: from 0 of 5 circuits,
        // (0 + 5 - 1) % 5 gives 4.
        if (m_circuits[i].get() == circuit) return m_circuits[(i + m_circuits.size() - 1) % m_circuits.size()].get();
    }
    return nullptr;
}

bool CPoolConfiguration::IsCircuitAllowed(const CPoolCircuit* circuit) const {
    constexpr int kDontShow = 5;
    if (!circuit) return false;
    // The slot rules below matter only for circuits set to interface 5; the others are allowed
    // wherever they sit.
    if (circuit->GetInterface() != kDontShow) return true;
    const int i = circuit->GetRecordIndex();
    const int t = m_controllerType;
    if (i < 10) {
        switch (t) {
        case 0:
        case 3: return i <= 5;
        case 1: return i <= 7;
        case 2:
        case 4:
        case 5:
        case 6: return true;
        case 13:
        case 14: return i <= 8;
        // Other types leave the switch and pass the tests below: slot 3 is under the limit of at
        // least 10 and its place is -7, so it is allowed.
        default: break;
        }
    } else if (i >= 40 && i < 50) {
        if (t >= 0 && t <= 6) return true;
        if (t == 13 || t == 14) return false;
    }
    // The top two bits of the expansion byte give 0 to 3 units of ten slots after the first ten.
    // The limit is thus at most 40, which refuses slots 40 to 49 to the types not handled above.
    const int units = m_expansion >> 6;
    if (i >= 10 * units + 10) return false;
    const int group = (i - 10) / 10;
    const int place = (i - 10) - 10 * group;
    // The first five places of a unit are open, the other five only when its whole group is named.
    // With expansion 0x80 the limit is 30, and slot 27 is group 1, place 7, so it depends on
    // HasCircuitGroup(1).
    return place < 5 || HasCircuitGroup(group);
}

bool CPoolConfiguration::HasCircuitGroup(int group) const {
    int named = 0;
    // Group 1 covers device ids 21 to 30. A device counts once however many circuits share its id,
    // and name indices 0 and 255 do not count as named.
    for (int device = 10 * group + 11; device <= 10 * group + 20; ++device) {
        const bool found = std::any_of(m_circuits.begin(), m_circuits.end(), [&](const auto& c) {
            return c->GetDeviceId() == device && c->GetNameIndex() != 0 && c->GetNameIndex() != 255;
        });
        named += found ? 1 : 0;
    }
    return named == 10;
}

const CPoolColor* CPoolConfiguration::GetColor(int index) const {
    if (index < 0 || index >= GetColorCount()) return nullptr;
    return &m_colors[static_cast<size_t>(index)];
}

const CPoolNameEntry* CPoolConfiguration::GetFunctionEntry(int index) const {
    if (index < 0 || index >= static_cast<int>(m_functionNames.size())) return nullptr;
    return &m_functionNames[static_cast<size_t>(index)];
}

std::string CPoolConfiguration::GetFunctionName(int index) const {
    const CPoolNameEntry* entry = GetFunctionEntry(index);
    return entry ? entry->name : "Error";
}

int CPoolConfiguration::GetFunctionCode(int index) const {
    const CPoolNameEntry* entry = GetFunctionEntry(index);
    // An index past the list gives -1 here and "Error" as its name.
    return entry ? entry->code : -1;
}

std::string CPoolConfiguration::GetFunctionNameByCode(int code) const {
    for (const CPoolNameEntry& entry : m_functionNames) {
        if (entry.code == code) return entry.name;
    }
    return "";
}

std::string CPoolConfiguration::ResolveName(uint8_t nameIndex) const {
    // The announced total decides, not the number that arrived. With 100 announced and 75
    // received, index 80 gives "None" instead of sliding into the custom names, and index 102 is
    // custom name 2.
    if (nameIndex < m_builtInTotal) {
        return nameIndex < m_builtInNames.size() ? m_builtInNames[nameIndex] : "None";
    }
    const size_t custom = static_cast<size_t>(nameIndex - m_builtInTotal);
    return custom < m_customNames.size() ? m_customNames[custom] : "None";
}

void CPoolConfiguration::ResolveCircuitNames() {
    for (auto& circuit : m_circuits) circuit->SetName(ResolveName(circuit->GetNameIndex()));
}

void CPoolConfiguration::SetCustomName(int index, const std::string& text) {
    if (index >= 0 && index < static_cast<int>(m_customNames.size())) m_customNames[static_cast<size_t>(index)] = text;
    // Circuits get their name as text, so a changed custom name reaches them only by resolving
    // again.
    ResolveCircuitNames();
}
