/*
 * Keeps one system's record consistent between threads: nearly every method takes the lock, does
 * one short step on the record and lets go. Polling goes through IsDue and NeedsLookup, which test
 * and stamp the schedule in the same locked step, and ApplyBatchResult feeds a lookup's answer
 * back and may ask for a refresh. Status changes set a flag in the record and note the system once
 * in a shared change list. History work takes the history file's lock first and the record's lock
 * only briefly inside it.
 */
#include "sentinax/model/system.h"

#include <atomic>
#include <cctype>
#include <cstdio>

#include "platform/clock.h"
#include "platform/program.h"
#include "sentinax/model/emailserver.h"
#include "sentinax/model/noticebox.h"
#include "sentinax/model/statuscode.h"
#include "sentinax/model/systemstore.h"

namespace {

// Atomic because every system reads it under its own lock, which guards nothing shared between
// systems.
std::atomic<uint32_t> g_refreshInterval{600000};

// In milliseconds: four minutes between unrequested lookups of one system.
constexpr uint32_t kLookupInterval = 240000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void SetRefreshInterval(uint32_t milliseconds) { g_refreshInterval.store(milliseconds); }
uint32_t GetRefreshInterval() { return g_refreshInterval.load(); }

CSystem::CSystem() {
    // Counting starts at construction, so a new system is not due at once: it waits a full
    // interval unless RequestRefresh is called.
    m_record.lastRefreshTick = m_record.lastLookupTick = m_record.freezeStartTick = platform::GetTickCount();
}

CSystemRecord CSystem::Snapshot() const {
    CGuardLock lock(m_lock);
    return m_record;
}

void CSystem::RequestRefresh() {
    CGuardLock lock(m_lock);
    m_record.refreshRequested = 1;
}

void CSystem::RequestLookup() {
    CGuardLock lock(m_lock);
    m_record.lookupRequested = 1;
}

// Testing and stamping share one lock, so two callers cannot both be told that the same refresh is
// due.
bool CSystem::IsDue() {
    CGuardLock lock(m_lock);
    const bool intervalPassed = platform::TicksSince(m_record.lastRefreshTick) > GetRefreshInterval();
    // A system without an adapter name leaves here before anything is stamped, so a pending
    // request survives until it has a name.
    if (m_record.adapterName.empty() || !(intervalPassed || m_record.refreshRequested)) return false;
    m_record.lastRefreshTick = platform::GetTickCount();
    m_record.refreshRequested = 0;
    return true;
}

// A system with a cached address needs no lookup. Otherwise one is due after four minutes, or at
// once when a refresh or a lookup was requested. The refresh request is only read here; IsDue is
// what clears it.
bool CSystem::NeedsLookup() {
    CGuardLock lock(m_lock);
    if (!m_record.cachedAddress.empty() || m_record.adapterName.empty() ||
        m_record.majorVersion == kNamedOnlyMajorVersion)
        return false;
    if (platform::TicksSince(m_record.lastLookupTick) <= kLookupInterval && !m_record.refreshRequested &&
        !m_record.lookupRequested)
        return false;
    m_record.lastLookupTick = platform::GetTickCount();
    return true;
}

void CSystem::ApplyBatchResult(const LookupResult* result) {
    CGuardLock lock(m_lock);
    if (!result) {
        m_record.connectStatus = kStatusNotPosting;
    } else {
        // Must come before the new address is stored, or the two would always be equal. A changed
        // address makes the next IsDue true without waiting for the interval.
        if (result->address != m_record.cachedAddress) m_record.refreshRequested = 1;
        m_record.cachedAddress = result->address;
        m_record.cachedPort = result->port;
        // Posting is tested first: a result that is not posting and also has port 0 is reported as
        // not posting, not as a missing relay.
        if (!result->posting)
            m_record.connectStatus = kStatusNotPosting;
        else if (result->port == 0 || result->address.empty())
            m_record.connectStatus = kStatusRelayNotFound;
        else
            m_record.connectStatus = 0;
    }
    // Stamped for a missing answer too, so the four minutes count from the answer and not from the
    // question.
    m_record.lastLookupTick = platform::GetTickCount();
}

void CSystem::SetStatus(int32_t code) {
    CGuardLock lock(m_lock);
    // Compared before the store, so setting the same code again marks nothing.
    if (m_record.status != code) MarkStatusChanged();
    m_record.status = code;
}

void CSystem::SetStatusText(const std::string& text) {
    CGuardLock lock(m_lock);
    if (m_record.statusText != text) MarkStatusChanged();
    m_record.statusText = text;
}

void CSystem::ReportChangesTo(std::shared_ptr<CChangedSystems> changes) {
    CGuardLock lock(m_lock);
    m_changes = std::move(changes);
    // Catches a change made before the list was attached; MarkStatusChanged would stay silent
    // about it, since the flag is already set.
    if (m_changes && m_record.statusChanged) m_changes->Note(this);
}

// The flag works as a latch: while it is set, further changes add no second note. Whoever handles
// the change has to clear it before the system notes itself again.
void CSystem::MarkStatusChanged() {
    if (m_record.statusChanged) return;
    m_record.statusChanged = 1;
    if (m_changes) m_changes->Note(this);
}

std::string AdapterSerialOf(const std::string& adapterName) {
    static constexpr char kBrand[] = "BRENVIK";
    // sizeof counts the terminating zero, hence the minus one: 7 characters.
    constexpr size_t kBrandLength = sizeof(kBrand) - 1;
    if (adapterName.size() < kBrandLength) return adapterName;
    for (size_t i = 0; i < kBrandLength; ++i) {
        // Only the name's side is raised to upper case, so kBrand has to stay in capitals.
        if (std::toupper(static_cast<unsigned char>(adapterName[i])) != kBrand[i]) return adapterName;
    }
    // The serial starts after the brand and one separator.
    size_t start = kBrandLength + 1;
    while (start < adapterName.size() && (adapterName[start] == ':' || IsBlank(adapterName[start]))) ++start;
    // For "Brenvik: 01-23-45" the scan starts at index 8, skips the blank and returns from index
    // 9. The bare brand gives start 8 with size 7, where substr would throw, so the bound is
    // checked first.
    return start < adapterName.size() ? adapterName.substr(start) : std::string();
}

std::string CSystem::GetAdapterSerial() const { return AdapterSerialOf(GetAdapterName()); }

std::string CSystem::GetAdapterName() const {
    CGuardLock lock(m_lock);
    return m_record.adapterName;
}

void CSystem::ClearAlarms() {
    CGuardLock lock(m_lock);
    m_record.alarms.clear();
    m_record.warnings.clear();
}

// The pointer leads into the live record, so it may be used only while the caller still holds the
// lock. All pump types share one flag.
const int32_t* CSystem::NotifyFlag(int32_t type) const {
    switch (type) {
    case kAlarmSystem: return &m_record.notifySystemErrors;
    case kAlarmChlorinator: return &m_record.notifyChlorinator;
    case kAlarmFreeze: return &m_record.notifyFreeze;
    case kAlarmChemistry: return &m_record.notifyChemistry;
    case kAlarmHeatPump: return &m_record.notifyHeatPump;
    default: break;
    }
    return type >= kAlarmFirstPump && type <= kAlarmLastPump ? &m_record.notifyPumpErrors : nullptr;
}

void CSystem::AddAlarm(int32_t type, int32_t value) {
    CGuardLock lock(m_lock);
    // A type without a flag counts as not mailed and goes to the warnings.
    const int32_t* flag = NotifyFlag(type);
    (flag && *flag ? m_record.alarms : m_record.warnings).emplace_back(type, value);
}

std::vector<CSystemError> CSystem::CopyAlarms() const {
    CGuardLock lock(m_lock);
    return m_record.alarms;
}

std::vector<CSystemError> CSystem::CopyWarnings() const {
    CGuardLock lock(m_lock);
    return m_record.warnings;
}

// --- Stored forms ---

int CSystem::LoadSettings(CZVFile& file, int32_t fileVersion) {
    CGuardLock lock(m_lock);
    m_record.emailList.clear();
    return ReadSettingsRecord(file, fileVersion, m_record);
}

int CSystem::SaveSettings(CZVFile& file) {
    CGuardLock lock(m_lock);
    return WriteSettingsRecord(file, m_record);
}

int CSystem::LoadHistoryRecord(CZVFile& file) {
    CGuardLock lock(m_lock);
    return ReadHistoryRecord(file, m_record);
}

std::string CSystem::GetHistoryFileName(bool temporary) const {
    return HistoryFilePath(GetAdapterName(), temporary != 0);
}

// The file is chosen by the adapter name at the time of the call; the returned lock keeps that
// file's mutex until the caller drops it.
std::unique_lock<std::mutex> CSystem::LockHistory() const {
    return std::unique_lock<std::mutex>(HistoryFileLock(GetHistoryFileName(false)));
}

int CSystem::AppendHistory(std::string* notice) {
    // The name is taken once: the lock and the file written are the same
    // file's even when the user renames the adapter meanwhile.
    const std::string adapterName = GetAdapterName();
    // The lock, the write state and the failure flag belong to the file and not to the system, so
    // systems that share a file also share them.
    HistoryFile& history = HistoryFileAt(HistoryFilePath(adapterName, false));
    std::lock_guard<std::mutex> historyLock(history.lock);
    std::string told;
    // The snapshot is taken after the wait for the file, so the record written is current. The
    // record's lock is released again before the file is touched, and readers are not held up by
    // the disk.
    const int added = AddHistoryRecord(adapterName, Snapshot(), history.state, history.failureTold, told);
    if (notice) *notice = told;
    return added;
}

void CSystem::RecordHistory(const CRefreshContext& context) {
    std::string notice;
    AppendHistory(&notice);
    // An empty notice means there is nothing to tell the user.
    if (notice.empty()) return;
    if (context.log) context.log->AddLogLine(notice);
    if (context.notices) context.notices->Add(notice);
}
