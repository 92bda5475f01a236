/*
 * Keeps one system's shared state behind its lock: the flags and ticks that schedule refreshes and
 * lookups, the last lookup's answer, the status and the alarm lists. RequestRefresh and
 * RequestLookup raise flags; IsDue and NeedsLookup test them against the clock and stamp the tick
 * in the same locked step, so two askers cannot both get a yes for one period. ApplyBatchResult
 * stores a looked-up address and asks for a refresh when it differs. AppendHistory takes the
 * history file's lock first and the system's lock inside it.
 */
#include "sentinax/system.h"

#include <atomic>
#include <cctype>
#include <cstdio>

#include "platform/clock.h"
#include "platform/program.h"
#include "sentinax/statuscode.h"
#include "sentinax/systemstore.h"

namespace {

// No single system's lock covers this shared value, so it is atomic: one thread may set it while
// another is in IsDue.
std::atomic<uint32_t> g_refreshInterval{600000};

constexpr uint32_t kLookupInterval = 240000;
// Adapters of major version 4 are never looked up by the batch.
constexpr int32_t kUnlookedVersion = 4;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void SetRefreshInterval(uint32_t milliseconds) { g_refreshInterval.store(milliseconds); }
uint32_t GetRefreshInterval() { return g_refreshInterval.load(); }

// Intervals count from construction, but refreshRequested starts at 1, so the first refresh waits
// only for an adapter name.
CSystem::CSystem() { lastRefreshTick = lastLookupTick = freezeStartTick = platform::GetTickCount(); }

CSystemRecord CSystem::Snapshot() const {
    auto lock = Lock();
    return *this;
}

void CSystem::RequestRefresh() {
    auto lock = Lock();
    refreshRequested = 1;
}

void CSystem::RequestLookup() {
    auto lock = Lock();
    lookupRequested = 1;
}

// A yes uses up the request. Without an adapter name the answer is no before anything is cleared,
// so a pending request survives until a name is entered.
bool CSystem::IsDue() {
    auto lock = Lock();
    // The limit itself is not yet due: at 600000 ms a system becomes due at 600001.
    const bool intervalPassed = platform::TicksSince(lastRefreshTick) > GetRefreshInterval();
    if (adapterName.empty() || !(intervalPassed || refreshRequested)) return false;
    lastRefreshTick = platform::GetTickCount();
    refreshRequested = 0;
    return true;
}

bool CSystem::NeedsLookup() {
    auto lock = Lock();
    // A known address ends the lookups; an answer with an empty address lets them go on.
    if (!cachedAddress.empty() || adapterName.empty() || majorVersion == kUnlookedVersion) return false;
    // The requests are only read here. IsDue clears refreshRequested, so a lookup pass has to come
    // before the due check to see it.
    if (platform::TicksSince(lastLookupTick) <= kLookupInterval && !refreshRequested && !lookupRequested) return false;
    lastLookupTick = platform::GetTickCount();
    return true;
}

void CSystem::ApplyBatchResult(const LookupResult* result) {
    auto lock = Lock();
    if (!result) {
        connectStatus = kStatusNotPosting;
    } else {
        // Compared before the next line overwrites the old address.
        if (result->address != cachedAddress) refreshRequested = 1;
        cachedAddress = result->address;
        cachedPort = result->port;
        // Not posting outranks a missing port or address: a posting system with port 0 gets
        // kStatusRelayNotFound.
        if (!result->posting)
            connectStatus = kStatusNotPosting;
        else if (result->port == 0 || result->address.empty())
            connectStatus = kStatusRelayNotFound;
        else
            connectStatus = 0;
    }
    // Stamped again, so the wait for the next lookup runs from the answer and not from the
    // question.
    lastLookupTick = platform::GetTickCount();
}

void CSystem::SetEmailList(const std::vector<std::string>& list) {
    auto lock = Lock();
    emailList = list;
}

void CSystem::SetStatus(int32_t code) {
    auto lock = Lock();
    if (status != code) statusChanged = 1;
    status = code;
}

void CSystem::SetStatusText(const std::string& text) {
    auto lock = Lock();
    if (statusText != text) statusChanged = 1;
    statusText = text;
}

std::string AdapterSerialOf(const std::string& adapterName) {
    static constexpr char kBrand[] = "BRENVIK";
    // sizeof counts the closing null: 8 - 1 = 7.
    constexpr size_t kBrandLength = sizeof(kBrand) - 1;
    if (adapterName.size() < kBrandLength) return adapterName;
    for (size_t i = 0; i < kBrandLength; ++i) {
        if (std::toupper(static_cast<unsigned char>(adapterName[i])) != kBrand[i]) return adapterName;
    }
    // The serial starts after the brand and one separator.
    size_t start = kBrandLength + 1;
    while (start < adapterName.size() && (adapterName[start] == ':' || IsBlank(adapterName[start]))) ++start;
    // For "Brenvik: 01-23-45" start is 8, the blank there is skipped, and the text from 9 on is
    // returned. A bare "Brenvik" has start past its end and gives an empty string.
    return start < adapterName.size() ? adapterName.substr(start) : std::string();
}

std::string CSystem::GetAdapterSerial() const { return AdapterSerialOf(GetAdapterName()); }

std::string CSystem::GetAdapterName() const {
    auto lock = Lock();
    return adapterName;
}

void CSystem::ClearAlarms() {
    auto lock = Lock();
    alarms.clear();
    warnings.clear();
}

// Takes no lock, since AddAlarm calls it with the lock held and the mutex is not recursive. The
// pointer leads into this system, so it is read under that same lock.
const int32_t* CSystem::NotifyFlag(int32_t type) const {
    switch (type) {
    case kAlarmSystem: return &notifySystemErrors;
    case kAlarmChlorinator: return &notifyChlorinator;
    case kAlarmFreeze: return &notifyFreeze;
    case kAlarmChemistry: return &notifyChemistry;
    case kAlarmHeatPump: return &notifyHeatPump;
    default: break;
    }
    return type >= kAlarmFirstPump && type <= kAlarmLastPump ? &notifyPumpErrors : nullptr;
}

void CSystem::AddAlarm(int32_t type, int32_t value) {
    auto lock = Lock();
    const int32_t* flag = NotifyFlag(type);
    (flag && *flag ? alarms : warnings).emplace_back(type, value);
}

std::vector<CSystemError> CSystem::CopyAlarms() const {
    auto lock = Lock();
    return alarms;
}

std::vector<CSystemError> CSystem::CopyWarnings() const {
    auto lock = Lock();
    return warnings;
}

// --- Stored forms ---

int CSystem::LoadSettings(CZVFile& file, int32_t fileVersion) {
    auto lock = Lock();
    // Recipients held before the load are dropped even when the read then fails.
    emailList.clear();
    return ReadSettingsRecord(file, fileVersion, *this);
}

int CSystem::SaveSettings(CZVFile& file) {
    auto lock = Lock();
    return WriteSettingsRecord(file, *this);
}

int CSystem::LoadHistoryRecord(CZVFile& file) {
    auto lock = Lock();
    return ReadHistoryRecord(file, *this);
}

int CSystem::SaveHistoryRecord(CZVFile& file, int stampNow) {
    auto lock = Lock();
    return WriteHistoryRecord(file, *this, stampNow ? CZVTime() : reportTime);
}

std::string CSystem::GetHistoryFileName(int temporary) const {
    return HistoryFilePath(GetAdapterName(), temporary != 0);
}

std::unique_lock<std::mutex> CSystem::LockHistory() const {
    return std::unique_lock<std::mutex>(HistoryFileLock(GetHistoryFileName(0)));
}

bool CSystem::IsHistoryHeld() const {
    // The trial lock is released at the end of this expression, so the answer may be outdated at
    // once. A thread that holds the history lock must not ask.
    return !std::unique_lock<std::mutex>(HistoryFileLock(GetHistoryFileName(0)), std::try_to_lock).owns_lock();
}

int CSystem::AppendHistory() {
    // The name is taken once: the lock and the file written are the same
    // file's even when the user renames the adapter meanwhile.
    const std::string adapterName = GetAdapterName();
    std::lock_guard<std::mutex> historyLock(HistoryFileLock(HistoryFilePath(adapterName, false)));
    // Snapshot runs after the wait for the history lock, so the record shows the state at that
    // time.
    return AddHistoryRecord(adapterName, Snapshot(), m_historyFile);
}
