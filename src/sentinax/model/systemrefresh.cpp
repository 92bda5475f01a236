// The refresh of one customer system: connect, log in, make sure it is the
// right system, read versions, pool configuration and status, chlorinator and
// error lists, rebuild the alarms and end with a status code.
#include "sentinax/model/systemrefresh.h"
#include "core/formatted.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <memory>

#include "core/basinsetup.h"
#include "core/messages/coremessages.h"
#include "core/messages/monitormessages.h"
#include "core/msgreader.h"
#include "core/serverlink.h"
#include "core/zvserver.h"
#include "core/zvsock.h"
#include "platform/clock.h"
#include "sentinax/model/alarmmail.h"
#include "sentinax/model/connectgates.h"
#include "sentinax/model/discoveryclient.h"
#include "sentinax/model/gatewayconnection.h"
#include "sentinax/model/serveraddress.h"
#include "sentinax/model/statuscode.h"
#include "sentinax/model/stopstatus.h"
#include "sentinax/model/system.h"
#include "sentinax/model/systemrecord.h"

namespace {

// A refresh whose gate said no tries again when the pacing lets the next
// start through, and after this at the least. A stop ends the wait at once.
constexpr uint32_t kRetryPauseMs = 100;
// After a "Discovery System Mismatch" the system is due again this soon...
constexpr uint32_t kMismatchRetryMs = 5000;
// ...for this many failures in a row.
constexpr int32_t kMismatchRetries = 2;
// A freeze alarm is held this long after freeze protection was last seen starting.
constexpr uint32_t kFreezeHoldMs = 7200000;
// The threshold is inclusive and in ppm, while saltLevel is kept in units of kSaltUnitPpm, so
// ReadChlorinator multiplies before it compares.
constexpr int32_t kSaltAlarmPpm = 4200;
// Pump slots map to eight neighbouring equipment flags: slot 0 tests 0x10, slot 1 tests 0x20, and
// slot 7 tests 0x800. ReadPumpErrors asks only for slots whose flag is set.
constexpr int kPumpSlots = 8;
constexpr uint32_t kFirstPumpFlag = 0x10;
constexpr int kChlorinatorModelFirst = 6;
constexpr int kChlorinatorModelLength = 16;
// The pool configuration's byte table 10, as the model numbers its tables.
constexpr int kChlorinatorTable = 11;
// The chlorinator's own error bits give alarm numbers 0 to 6 at the most, so the two alarms worked
// out here, 7 and 10, cannot collide with them.
constexpr int32_t kAlarmLowFlow = 7;
constexpr int32_t kAlarmHighSalt = 10;
// An error list entry takes four bytes at least (a flag, or an empty text).
constexpr int32_t kMinEntryBytes = 4;

// Sleeps for the given time; true when the program stops meanwhile.
bool SleepUnlessStopped(const CRefreshContext& context, uint32_t milliseconds) {
    // Without a stop object the plain sleep below runs its full time and the result is false, so
    // the caller carries on.
    if (context.stop) return context.stop->SleepUnlessRaised(milliseconds);
    platform::Sleep(milliseconds);
    return false;
}

// Sends one query with the values written in the order given and waits for the answer. Callers
// treat a null result as no answer, and each decides which status or default that becomes.
std::unique_ptr<CZVMSG> Ask(CGatewayLink& link, uint16_t id, std::initializer_list<int32_t> values) {
    CZVMSG request(0, id, 0, 1, ZVVariant::Monitor);
    for (int32_t value : values) request.WriteInt(value);
    return link.Ask(request, kDefaultQueryTimeout);
}

// Digits up to the first other character, after leading blanks, kept within 16 bits.
uint16_t ReadNumber(const std::string& text, size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    // The value saturates instead of wrapping: "70000" reaches 7000, then 70000, and is cut to
    // 65535. As it is cut at every digit, the multiplication by ten stays far inside 32 bits
    // however long the digits run. A text with no digit here gives 0.
    uint32_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = std::min<uint32_t>(value * 10 + static_cast<uint32_t>(text[at] - '0'), 0xFFFF);
    return static_cast<uint16_t>(value);
}

// Major version and build from an upper-case version text: "5.2 BUILD 738"
// or "4.2.520". False for any other form.
bool ParseVersion(const std::string& text, uint16_t& major, uint16_t& build) {
    // For "5.2 BUILD 738" the word is found at 4, the walk back starts at 2 and stops at 0, and
    // the major version reads as 5. The build starts at 10, past the word and its blank, and reads
    // as 738. Text before the version is skipped because the walk stops at a blank. The search
    // needs upper case, which ReadVersion supplies.
    const size_t at = text.find("BUILD");
    if (at != std::string::npos) {
        size_t start = at >= 2 ? at - 2 : 0;
        while (start > 0 && text[start] != ' ') --start;
        major = ReadNumber(text, start);
        build = ReadNumber(text, at + 6);
        return true;
    }
    // In "4.2.520" the dots are at 1 and 3: the major version is read from the start as 4, the
    // build from index 4 as 520, and the middle number is passed over.
    const size_t first = text.find('.');
    const size_t second = first == std::string::npos ? first : text.find('.', first + 1);
    if (second == std::string::npos) return false;
    major = ReadNumber(text, 0);
    build = ReadNumber(text, second + 1);
    return true;
}

// Reads a list of count entries {i32 flag, a string when the flag is set},
// calling onFlag(index) for each set flag. False when the list is cut short.
template <typename OnFlag>
bool ReadFlagList(CZVMSG& answer, int64_t count, OnFlag&& onFlag) {
    // The count comes from the answer, so it is held against the bytes left before the loop trusts
    // it: with 40 bytes left, at most 10 entries can follow.
    if (count < 0 || count > answer.GetRemaining() / kMinEntryBytes) return false;
    for (int64_t k = 0; k < count; ++k) {
        int32_t flag = 0;
        std::string dropped;
        // The text must be read although it is dropped, or the next flag would be taken from the
        // middle of it. Flags reported before a cut-short entry have already reached onFlag when
        // this returns false.
        if (!answer.ReadInt(flag) || (flag && !answer.ReadString(dropped))) return false;
        if (flag) onFlag(static_cast<int32_t>(k));
    }
    return true;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 may have.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The model text of a present chlorinator, from bytes 6 to 21 of byte table 10.
std::string ChlorinatorModelText(const CBasinSetup& model) {
    std::string text;
    for (int i = kChlorinatorModelFirst; i < kChlorinatorModelFirst + kChlorinatorModelLength; ++i) {
        // A zero byte ends the text early; otherwise all sixteen bytes are taken. Trailing blanks
        // go next, so that padding does not defeat the comparison with the known keys.
        const uint8_t byte = GetByteAt(model.GetTable(kChlorinatorTable), model.GetTableCount(kChlorinatorTable), i);
        if (byte == 0) break;
        text.push_back(static_cast<char>(byte));
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    const std::string key = Lower(text);
    if (key == "marivo--20") return "Marivo MV20";
    if (key == "marivo--40") return "Marivo MV40";
    if (key == "marivo--60") return "Marivo MV60";
    return text.empty() ? "Marivo" : text;
}

// Turns the controller type and expansion into a display name. The masks keep each index inside
// its table whatever the expansion byte holds: with type 10 an expansion of 6 becomes 6 & 3 = 2.
// Anyone who shortens a table must change its mask too. The result points to a string literal, so
// it stays valid and needs no freeing.
const char* ModelText(int type, int expansion) {
    static const char* const kCorvanta[] = {"Corvanta m5",    "Corvanta m7+3",   "Corvanta m9+3", "Corvanta m5S",
                                            "Corvanta m9+3S", "Corvanta m10+3D", "Corvanta m10X", "Corvanta m5X"};
    static const char* const kOrlenza[] = {"Orlenza Single Body", "Orlenza Pool/Spa", "Orlenza Solar", "Orlenza Solar"};
    static const char* const kBrisela2[] = {"Brisela2 8-circuit", "Brisela2 8P", "Brisela2 4-circuit", "Brisela2 4P",
                                            "Brisela2",           "Brisela2",    "Brisela R4S",        "Brisela R4"};
    static const char* const kBrisela1[] = {"Brisela1 8-circuit", "Brisela1 8P", "Brisela1 4-circuit", "Brisela1 4P"};
    if (type >= 0 && type <= 7) return kCorvanta[type];
    switch (type) {
    case 10: return kOrlenza[expansion & 3];
    case 11: return "Orlenza";
    case 13: return kBrisela2[expansion & 7];
    case 14: return kBrisela1[expansion & 3];
    default: return "Unknown";
    }
}

}  // namespace

void CSystem::SetModelName(int controllerType, int expansion) {
    CGuardLock lock(m_lock);
    m_record.modelName = ModelText(controllerType, expansion);
}

// Only circuits with one of the two light show interfaces are counted, and any nonzero state
// counts as on. The pointers are used without a null test, so the list must hold none.
CLightsCount CountLights(const std::vector<const CPoolCircuit*>& circuits) {
    CLightsCount lights;
    for (const CPoolCircuit* circuit : circuits) {
        if (circuit->GetInterface() != kShowWithPositionedLights && circuit->GetInterface() != kShowWithLights)
            continue;
        ++lights.total;
        if (circuit->GetState() != 0) ++lights.on;
    }
    return lights;
}

// Three entry forms share this loop. Below major 4 an entry is a text alone and always counts as
// set; at 4 it is a flag and then a text, even when off; from 5 on an entry that is off has no
// text. So at major 4 the flags 0, 1, 0 call onFlag(1) once, after all texts up to that entry were
// read.
bool ReadOldErrorEntries(CZVMSG& answer, int major, const std::function<void(int32_t)>& onFlag) {
    int32_t count = 0;
    if (!answer.ReadInt(count) || count < 0 || count > answer.GetRemaining() / kMinEntryBytes) return false;
    for (int32_t k = 0; k < count; ++k) {
        int32_t flag = 1;
        if (major >= kNamedOnlyMajorVersion && !answer.ReadInt(flag)) return false;
        std::string dropped;
        if (!(major >= kErrorListsMajorVersion && flag == 0) && !answer.ReadString(dropped)) return false;
        if (flag) onFlag(k);
    }
    return true;
}

// --- Update ---

void CSystem::Update(const CRefreshContext& context) {
    {
        // The guard is held just for this change. Connecting and reading can take long, and they
        // take the guard again in short stretches.
        CGuardLock lock(m_lock);
        m_record.status = kStatusWorking;
        MarkStatusChanged();
    }
    // Read clears the alarms and builds them anew, so the old list must be copied before the first
    // attempt for the mail decision below to have something to compare with.
    const std::vector<CSystemError> snapshot = CopyAlarms();
    CStopStatus progress(context.stop);
    // One server for every attempt: a gate that says no leaves it unused.
    CZVServer server(ZVVariant::Monitor);
    int result = Refresh(server, context, progress);
    // kStatusRetry means a connect gate was busy. It stays inside this loop: it is neither counted
    // as a failure nor written to the record as the result.
    while (result == kStatusRetry) {
        // The longer wait wins: with 40 ms left in the pacing this sleeps 100 ms, with 900 ms left
        // it sleeps 900.
        if (SleepUnlessStopped(context, std::max(context.gates->TimeToNextConnectStart(), kRetryPauseMs))) {
            result = kStatusNotConnected;
            break;
        }
        result = Refresh(server, context, progress);
    }
    bool mail = false;
    {
        CGuardLock lock(m_lock);
        if (IsConnectedStatus(result)) {
            m_record.neverConnected = 0;
            // firstPoll has to be tested before it is cleared on the next line. The first
            // successful refresh has no earlier alarms to compare with, so it sends no mail even
            // when it finds some.
            mail = m_record.alarms != snapshot && !m_record.firstPoll;
            m_record.firstPoll = 0;
            m_record.failureCount = 0;
        } else {
            ++m_record.failureCount;
        }
        // The result is stored before the mail and history calls below, so both run with the
        // record already showing how this refresh ended.
        m_record.status = result;
    }
    if (mail && context.mailQueue && context.columns) SendAlarmNotifications(*context.mailQueue, *context.columns);
    RecordHistory(context);
    CGuardLock lock(m_lock);
    m_record.statusText = "Not Connected";
    MarkStatusChanged();
    const uint32_t interval = GetRefreshInterval();
    // failureCount was raised above, so the first mismatch sees 1. Failures 1 and 2 take the quick
    // retry; from the third on, the system waits its normal interval until a success sets the
    // count back to 0.
    if (result == kStatusSystemMismatch && m_record.failureCount <= kMismatchRetries) {
        m_record.lookupRequested = 1;
        const uint32_t now = platform::GetTickCount();
        // The tick is set back so that the interval runs out 5000 ms from now. With an interval of
        // 60000 and now at 100000 it becomes 45000, and 45000 + 60000 is 105000. Unsigned
        // arithmetic keeps the difference right even when the tick counter is smaller than the
        // amount taken off. refreshRequested is left alone in this branch.
        m_record.lastRefreshTick = interval > kMismatchRetryMs ? now - (interval - kMismatchRetryMs) : now;
    } else {
        m_record.lastRefreshTick = platform::GetTickCount();
        m_record.refreshRequested = 0;
        m_record.lookupRequested = 0;
    }
}

// --- One attempt ---

int CSystem::Refresh(const CRefreshContext& context, CStatusSink& status) {
    // This form makes a single attempt with a server of its own. It does not loop, so its caller
    // can get kStatusRetry back and must deal with it.
    CZVServer server(ZVVariant::Monitor);
    return Refresh(server, context, status);
}

// Makes one attempt: first the direct way through Connect, unless the stored major version rules
// it out, then by name through the address server, and at last the reading over whichever
// connection stands. A direct attempt that fails for any reason but a busy gate or a rejected
// login falls through to the second way.
int CSystem::Refresh(CZVServer& server, const CRefreshContext& context, CStatusSink& status) {
    int32_t major = 0;
    {
        CGuardLock lock(m_lock);
        major = m_record.majorVersion;
    }
    bool connected = false;
    if (major != kNamedOnlyMajorVersion) {
        connected = Connect(server, context, status);
        CGuardLock lock(m_lock);
        // A busy gate must end the attempt here, before the connection by name is tried, so that
        // Update can wait and repeat the direct way. A rejected login ends it too, because the
        // second way would send the same password.
        if (!connected && m_record.slotBusy) return kStatusRetry;
        if (!connected && m_record.loginRejected) return kStatusLoginRefused;
    }
    if (!connected) {
        std::string name, secret;
        {
            CGuardLock lock(m_lock);
            name = m_record.adapterName;
            secret = m_record.password;
        }
        if (!server.ConnectRemote(name, secret, &status, -1)) {
            CGuardLock lock(m_lock);
            // The refused login is tested first and leaves the major version and cached address as
            // they are. Only the other failures go on to clear them.
            if (server.GetLoginRefused()) return kStatusLoginRefused;
            // A failed relay does not overwrite the three more exact reasons that Connect may have
            // left; they are what the user then sees as the status.
            if (server.GetRelayFailed() && m_record.connectStatus != kStatusRelayNotFound &&
                m_record.connectStatus != kStatusCannotConnect && m_record.connectStatus != kStatusLoginFailed)
                m_record.connectStatus = kStatusNotPosting;
            // Zero differs from kNamedOnlyMajorVersion, so the next attempt goes through Connect
            // again. With the address cleared as well, Connect gets no further than its first test
            // unless a lookup has been requested.
            m_record.majorVersion = 0;
            m_record.cachedAddress.clear();
            return m_record.connectStatus ? m_record.connectStatus : kStatusNotConnected;
        }
    }
    {
        CGuardLock lock(m_lock);
        // Connect may have noted a reason before the connection by name succeeded; it must not
        // outlive that success.
        m_record.connectStatus = 0;
    }
    // The stop flag cancels every wait of the reading too.
    CServerLink link(server, false, &status);
    return CSystemReading(*this).Read(link);
}

// Tries a direct connection to the cached address, looking the address up first when there is none
// and a lookup was requested. False alone does not say why: slotBusy, loginRejected and
// connectStatus carry the reason, and Refresh reads them right after the call.
bool CSystem::Connect(CZVServer& server, const CRefreshContext& context, CStatusSink& status) {
    std::string address, name, secret;
    uint16_t port = 0;
    {
        CGuardLock lock(m_lock);
        // Both flags are reset at the start, since Refresh would otherwise act on what an earlier
        // attempt left in them.
        m_record.slotBusy = 0;
        m_record.loginRejected = 0;
        address = m_record.cachedAddress;
        port = m_record.cachedPort;
        name = m_record.adapterName;
        secret = m_record.password;
    }
    CConnectGates& gates = *context.gates;
    if (address.empty()) {
        {
            CGuardLock lock(m_lock);
            if (!m_record.lookupRequested) return false;
        }
        // The slot covers the lookup alone. Every way out from here to the release must give it
        // back, as the early return for an unusable server address does.
        if (!gates.TryTakeConnectSlot()) {
            CGuardLock lock(m_lock);
            m_record.slotBusy = 1;
            return false;
        }
        // Cleared only now: a retry after a busy slot still makes the lookup
        // it waited for.
        {
            CGuardLock lock(m_lock);
            m_record.lookupRequested = 0;
        }
        std::string host;
        uint16_t servicePort = 0;
        GetDiscoveryServer(host, servicePort);
        uint8_t bytes[4] = {};
        // The server must already be a dotted quad, because the client below is given its four
        // address bytes and no name.
        if (!IsDottedQuad(host) || !ParseDiscoveryText(host, "", &bytes[0], &bytes[1], &bytes[2], &bytes[3], nullptr)) {
            gates.ReleaseConnectSlot();
            return false;
        }
        CDiscoveryClient client(bytes, servicePort, &status);
        const int found = client.RequestRemoteConnection(name, kRequesterName, &status);
        gates.ReleaseConnectSlot();
        CGuardLock lock(m_lock);
        if (!found) {
            m_record.cachedAddress.clear();
            m_record.connectStatus = kStatusNotPosting;
            return false;
        }
        // Address and port go both to the record and to the locals used for the connection below.
        // If the pacing then says no, the retry finds the cached address and skips the lookup,
        // whose request is already used up.
        m_record.cachedAddress = address = client.GetAddressText();
        m_record.cachedPort = port = client.GetPort();
        if (!client.IsPublicPortOpen()) {
            m_record.connectStatus = kStatusRelayNotFound;
            return false;
        }
    }
    // Every direct connection passes this gate, with a cached address as much as with a new one. A
    // refusal is reported as slotBusy, just like a missing lookup slot, so Update waits and tries
    // again.
    if (!gates.PaceConnect()) {
        CGuardLock lock(m_lock);
        m_record.slotBusy = 1;
        return false;
    }
    CGatewayConnection connection(kRequesterName, address, port, &status);
    if (!connection.LoginSequence(name, secret, 0, &status)) {
        // The error text is copied before Close and then compared with the known texts, so a
        // change to either constant also changes which branch is taken here.
        const std::string error = connection.GetError();
        connection.Close();
        CGuardLock lock(m_lock);
        if (error == kLoginRejectedText) {
            m_record.loginRejected = 1;
        } else if (error == kGatewaySilentText) {
            m_record.connectStatus = kStatusLoginFailed;
        } else {
            m_record.connectStatus = kStatusCannotConnect;
            // Only this case drops the address at once. After a rejected login or a silent gateway
            // the address did lead somewhere, so it is kept at this point.
            m_record.cachedAddress.clear();
        }
        return false;
    }
    {
        CGuardLock lock(m_lock);
        m_record.connectStatus = 0;
    }
    // The logged-in handle is taken out of the connection and attached to the server's socket, so
    // the reading goes on over the same session. If attaching fails, Refresh goes on to connect by
    // name.
    return server.GetSocket()->Attach(connection.TakeHandle()) != 0;
}

// --- Reading the gateway ---

int CSystemReading::ReadVersion(CGatewayLink& link, uint16_t& major, uint16_t& build) {
    // Without an answer the text stays "Error". It has neither BUILD nor two dots, so ParseVersion
    // turns it down and Read ends with kStatusNotConnected, while the record shows "Error" as the
    // adapter version.
    std::string version = "Error";
    if (std::unique_ptr<CZVMSG> answer = Ask(link, ZVM_SYSCONFIG_GETVERSIONQ, {})) {
        std::string text;
        if (answer->ReadString(text)) version = text;
    }
    // "5.2 Build 738.0 Rel" is shown as "5.2 Build 738".
    const size_t dot = version.rfind('.');
    if (dot != std::string::npos && dot >= 1) version.resize(dot);
    // The upper-case copy serves the parser and the status text; the record keeps the spelling of
    // the answer.
    std::string upper = version;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    {
        CGuardLock lock(m_system.Mutex());
        m_system.Record().adapterVersion = version;
    }
    m_system.SetStatusText(upper);
    if (!ParseVersion(upper, major, build)) return 0;
    // A major version below 4 is handed to the caller but not stored, so the record keeps whatever
    // value it had.
    if (major >= kNamedOnlyMajorVersion) {
        CGuardLock lock(m_system.Mutex());
        m_system.Record().majorVersion = major;
    }
    return 1;
}

// Runs the queries in a fixed order, each step ending the reading with its own status when it
// fails. The identity check comes first, the version next because the model and the error lists
// depend on it, and the alarms are rebuilt only once the pool status has arrived.
int CSystemReading::Read(CGatewayLink& link) {
    std::string reported;
    if (std::unique_ptr<CZVMSG> answer = Ask(link, ZVM_SYSCONFIG_GETSYSTEMINFOQ, {})) {
        int32_t first = 0, second = 0, north = 0, west = 0;
        std::string text, zipText;
        CMsgReader reader(*answer);
        if (reader.Int(first).Int(second).String(text)) reported = text;
        if (reader.String(zipText).Int(north).Int(west)) {
            CGuardLock lock(m_system.Mutex());
            m_system.Record().locationKnown = 1;
            m_system.Record().latitude = north;
            m_system.Record().longitude = west;
        }
    }
    {
        CGuardLock lock(m_system.Mutex());
        // The names must match exactly, case included. When no name could be read, reported is
        // empty and counts as a mismatch too, unless the record's own name is empty. Dropping the
        // address makes the lookup that Update then requests fetch a new one.
        if (reported != m_system.Record().adapterName) {
            m_system.Record().cachedAddress.clear();
            return kStatusSystemMismatch;
        }
    }
    uint16_t major = 0, build = 0;
    if (!ReadVersion(link, major, build)) return kStatusNotConnected;

    m_system.SetStatusText("Getting Pool Config...");
    CBasinSetup model(link, ZVVariant::Monitor, 0, major, build);
    if (!model.IsLoaded()) return kStatusNoConfiguration;
    m_system.SetModelName(model.GetControllerType(), model.GetExpansionByte());
    const std::string firmware = Formatted("%.3f", model.GetFirmwareVersion() / 1000.0);
    {
        CGuardLock lock(m_system.Mutex());
        m_system.Record().firmwareVersion = firmware;
    }

    m_system.SetStatusText("Getting Pool Status...");
    std::unique_ptr<CZVMSG> poolStatus = Ask(link, ZVM_POOL_GETSTATUSQ, {0});
    if (!poolStatus) return kStatusNoStatus;
    // The model must take in the answer before TakeStatus copies from it, and TakeStatus must run
    // before ReadChlorinator, which uses the pump states, and before ReadPumpErrors, which uses
    // the equipment flags.
    model.ReadStatus(*poolStatus);
    TakeStatus(model);
    // Clearing waits until the status has arrived: a refresh that fails earlier leaves the
    // previous alarms standing. From here on, each reader below only adds to the list.
    m_system.ClearAlarms();
    if (!ReadChlorinator(model, link)) return kStatusNoChlorinator;
    const bool newLayout = major >= kErrorListsMajorVersion;
    if (newLayout ? !ReadErrorLists(link, major) : !(ReadErrorListOld(link, major) && ReadPumpErrors(link, major)))
        return kStatusNoWarnings;
    // Synchronizing is tested first and hides service mode when both hold.
    if (model.IsSynchronizing()) return kStatusSynchronizing;
    return model.IsServiceMode() ? kStatusServiceMode : kStatusConnected;
}

// Copies the model's values into the record in one go under the guard, so a reader that takes the
// guard never sees half of a new status. The pointers in the tables below lead into the guarded
// record and must not be used after this method.
void CSystemReading::TakeStatus(const CBasinSetup& model) {
    CGuardLock lock(m_system.Mutex());
    CSystemRecord& r = m_system.Record();
    int32_t* chemistry[] = {&r.phValue,         &r.orpValue,      &r.saturationIndex,
                            &r.chemistryValue4, &r.acidTankLevel, &r.chlorineTankLevel};
    for (int i = 0; i < 6; ++i) *chemistry[i] = model.GetChemistry(i);
    m_system.Record().airTemperature = model.GetAirTemp();
    m_system.Record().equipmentFlags = model.GetEquipmentFlags();
    struct BodyFields {
        int32_t* setPoint;
        int32_t* temperature;
        int32_t* heatMode;
        int32_t* heatStatus;
        std::string* heatModeText;
    };
    const BodyFields bodies[] = {
        {&r.poolSetPoint, &r.poolTemperature, &r.poolHeatMode, &r.poolHeatStatus, &r.poolHeatModeText},
        {&r.spaSetPoint, &r.spaTemperature, &r.spaHeatMode, &r.spaHeatStatus, &r.spaHeatModeText},
    };
    m_system.Record().celsius = model.IsCelsius() ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        // The body may be used only after HasBodyStatus has said yes; the pointer is not touched
        // before that. Keeping the low byte turns a value of -1 into 255, which is kNotRead.
        const CPoolBody* body = model.GetBody(i);
        const BodyFields& fields = bodies[i];
        if (!model.HasBodyStatus(i)) {
            // A body the answer left out has no readings.
            *fields.setPoint = *fields.temperature = *fields.heatMode = kNotRead;
            *fields.heatStatus = 0;
            *fields.heatModeText = "-";
            continue;
        }
        *fields.setPoint = body->setPoint & 0xFF;
        *fields.temperature = body->temperature & 0xFF;
        *fields.heatMode = body->heatMode & 0xFF;
        *fields.heatStatus = body->heatStatus & 0xFF;
        *fields.heatModeText = model.GetHeatModeText(*fields.heatMode);
    }
    m_system.Record().spaSideRemote = model.GetRemotesEnabled();
    // A circuit that is not found leaves the previous pump state in the record, which can still be
    // kNotRead.
    if (const CPoolCircuit* pool = model.FindCircuitByFunction(2)) m_system.Record().poolPump = pool->GetState();
    if (const CPoolCircuit* spa = model.FindCircuitByFunction(1)) m_system.Record().spaPump = spa->GetState();
    std::vector<const CPoolCircuit*> circuits;
    circuits.reserve(static_cast<size_t>(std::max(model.GetCircuitCount(), 0)));
    for (int i = 0; i < model.GetCircuitCount(); ++i) circuits.push_back(model.GetCircuit(i));
    const CLightsCount lights = CountLights(circuits);
    m_system.Record().lightsTotal = lights.total;
    m_system.Record().lightsOn = lights.on;
}

// Stores the chlorinator's values, then raises the freeze and chlorinator alarms. False is
// returned before anything is stored, so a short answer leaves the earlier values in place.
bool CSystemReading::ReadChlorinator(const CBasinSetup& model, CGatewayLink& link) {
    m_system.SetStatusText("Getting Chlorinator Data...");
    std::unique_ptr<CZVMSG> answer = Ask(link, ZVM_POOL_GETCHLORINATORQ, {0});
    if (!answer) return false;
    int32_t present = 0, flags = 0, poolOutput = 0, salt = 0, errors = 0;
    CMsgReader in(*answer);
    in.Int(present).Int(flags).Int(poolOutput);
    // Versions before 4.396 send a single output, which then stands for the spa as well. Later
    // ones send a value of their own, and it must be read here or salt and errors would be taken
    // from the wrong places.
    int32_t spaOutput = poolOutput;
    if (model.IsVersionAtLeast(4, 396)) in.Int(spaOutput);
    if (!in.Int(salt).Int(errors)) return false;
    int32_t pumpRunning = 0;
    {
        CGuardLock lock(m_system.Mutex());
        m_system.Record().chlorinatorPresent = present;
        m_system.Record().chlorinatorStatus = flags;
        m_system.Record().poolChlorineOutput = poolOutput;
        m_system.Record().spaChlorineOutput = spaOutput;
        m_system.Record().saltLevel = salt;
        m_system.Record().chlorinatorErrors = errors;
        pumpRunning = IsPumpRunning(m_system.Record().poolPump) || IsPumpRunning(m_system.Record().spaPump);
    }
    // Freeze protection is about the air: its alarm stands on every system.
    const bool freeze = model.GetFreezeFlag() != 0;
    HoldFreezeAlarm(freeze);
    if (present) {
        // From version 5.0 on, bits 0 to 6 count as errors, before that bits 0 to 5. Bit 0 is
        // passed over while freeze protection is on, as HoldFreezeAlarm raises its own alarm for
        // that.
        const int errorBits = model.IsVersionAtLeast(5, 0) ? 7 : 6;
        for (int bit = 0; bit < errorBits; ++bit) {
            if ((errors >> bit & 1) && !(bit == 0 && freeze)) m_system.AddAlarm(kAlarmChlorinator, bit);
        }
        // A chlorinator that does not communicate is an alarm only while the pool or spa pump
        // runs.
        if (!(flags & 1) && pumpRunning) m_system.AddAlarm(kAlarmChlorinator, kAlarmLowFlow);
        if (int64_t{salt} * kSaltUnitPpm >= kSaltAlarmPpm) m_system.AddAlarm(kAlarmChlorinator, kAlarmHighSalt);
    }
    std::string modelText;
    if (present && model.IsVersionAtLeast(4, 520)) modelText = ChlorinatorModelText(model);
    CGuardLock lock(m_system.Mutex());
    // An absent chlorinator clears the model text. A present one on a version before 4.520 keeps
    // the stored text, because its model cannot be read.
    if (model.IsVersionAtLeast(4, 520) || !present) m_system.Record().chlorinatorModel = modelText;
    return true;
}

// Freeze protection seen now raises the freeze alarm; once it is gone the
// alarm is held for two hours after it was first seen.
void CSystemReading::HoldFreezeAlarm(bool freezeNow) {
    bool raise = false;
    {
        CGuardLock lock(m_system.Mutex());
        if (freezeNow) {
            // The start tick is set only when no freeze is active, so a freeze that returns within
            // the hold does not extend it. Seen for 30 minutes, the alarm stays for up to 90 more;
            // seen for three hours, it ends with the first refresh that no longer finds it.
            if (!m_system.Record().freezeActive) {
                m_system.Record().freezeStartTick = platform::GetTickCount();
                m_system.Record().freezeActive = 1;
            }
            raise = true;
        } else if (m_system.Record().freezeActive) {
            raise = platform::TicksSince(m_system.Record().freezeStartTick) < kFreezeHoldMs;
            if (!raise) m_system.Record().freezeActive = 0;
        }
    }
    if (raise) m_system.AddAlarm(kAlarmFreeze, 0);
}

// One answer holds all lists in a fixed order: system, pumps, one list that is not used,
// chemistry, heat pump. Nothing marks where a list begins, so each must be read to its end to
// reach the next.
bool CSystemReading::ReadErrorLists(CGatewayLink& link, int major) {
    if (major < kErrorListsMajorVersion) return false;
    m_system.SetStatusText("Getting System Errors...");
    std::unique_ptr<CZVMSG> answer = Ask(link, ZVM_POOL_GETERRORSQ, {0});
    if (!answer) return false;
    CZVMSG& in = *answer;
    int32_t count = 0, pumps = 0, perPump = 0;
    if (!in.ReadInt(count) || !ReadFlagList(in, count, [&](int32_t k) { m_system.AddAlarm(kAlarmSystem, k); }))
        return false;
    // Every entry takes four bytes at least, so the table cannot announce
    // more than the answer holds.
    if (!in.ReadInt(pumps) || !in.ReadInt(perPump) || pumps < 0 || perPump < 0 ||
        int64_t{pumps} * perPump > in.GetRemaining() / kMinEntryBytes)
        return false;
    // With no entries per pump the product above is 0 for any pump count, so the test on perPump
    // keeps a huge count from spinning through empty rounds.
    for (int32_t pump = 0; perPump > 0 && pump < pumps; ++pump) {
        if (!ReadFlagList(in, perPump, [&](int32_t k) { m_system.AddAlarm(kAlarmFirstPump + pump, k); })) return false;
    }
    // This list raises no alarms but has to be read, or the chemistry list would start in the
    // wrong place.
    if (!in.ReadInt(count) || !ReadFlagList(in, count, [](int32_t) {})) return false;
    if (!in.ReadInt(count) || !ReadFlagList(in, count, [&](int32_t k) { m_system.AddAlarm(kAlarmChemistry, k); }))
        return false;
    return in.ReadInt(count) && ReadFlagList(in, count, [&](int32_t k) { m_system.AddAlarm(kAlarmHeatPump, k); });
}

bool CSystemReading::ReadErrorListOld(CGatewayLink& link, int major) {
    m_system.SetStatusText("Getting System Errors...");
    std::unique_ptr<CZVMSG> answer = Ask(link, ZVM_POOL_GETERRORSQ, {0});
    if (!answer) return false;
    return ReadOldErrorEntries(*answer, major, [this](int32_t k) { m_system.AddAlarm(kAlarmSystem, k); });
}

// Asks pump by pump, since these versions do not deliver the pump errors with the error list. One
// pump without a full answer fails the whole step, though alarms added for earlier pumps remain.
bool CSystemReading::ReadPumpErrors(CGatewayLink& link, int major) {
    if (major != kNamedOnlyMajorVersion && major != kErrorListsMajorVersion) return false;
    uint32_t flags = 0;
    {
        CGuardLock lock(m_system.Mutex());
        flags = m_system.Record().equipmentFlags;
    }
    for (int pump = 0; pump < kPumpSlots; ++pump) {
        if (!(flags & (kFirstPumpFlag << pump))) continue;
        m_system.SetStatusText("Getting Pump Errors: Vortana #" + std::to_string(pump + 1) + ":");
        std::unique_ptr<CZVMSG> answer = Ask(link, ZVM_POOL_GETPUMPQ, {0, pump});
        if (!answer) return false;
        int32_t values[6] = {};
        CMsgReader in(*answer);
        int32_t leading = 0;
        // At major 5 a value precedes the six others. It is skipped so that the error bits are
        // values[3] in both layouts.
        if (major == kErrorListsMajorVersion) in.Int(leading);
        for (int32_t& value : values) in.Int(value);
        if (!in) return false;
        const int32_t bits = values[3];
        // Bits 1 to 9 become alarms 0 to 8, and bit 15 becomes alarm 9. Bits of 0x8004 thus raise
        // alarm 1 and alarm 9 for this pump; bit 0 is not looked at.
        for (int bit = 1; bit <= 9; ++bit) {
            if (bits >> bit & 1) m_system.AddAlarm(kAlarmFirstPump + pump, bit - 1);
        }
        if (bits & 0x8000) m_system.AddAlarm(kAlarmFirstPump + pump, 9);
    }
    return true;
}
