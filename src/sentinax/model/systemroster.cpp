/*
 * Keeps the list of systems and a queue of those due for a refresh, which poll threads empty one
 * system at a time. Systems enter the queue at the back from the timed due check or the end of a
 * batch lookup, and at the front from a user's selection. A thread takes one with TakeNextSystem,
 * which marks it as refreshing, and gives it free again with FinishRefresh. List, queue and marks
 * share one lock, while network calls and thread joins run outside it.
 */
#include "sentinax/model/systemroster.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "core/zvsock.h"
#include "platform/clock.h"
#include "sentinax/model/connectgates.h"
#include "sentinax/model/discoveryclient.h"
#include "sentinax/model/serveraddress.h"
#include "sentinax/model/stopstatus.h"

// The lookup stamp copies the due-check stamp, which relies on m_lastDueCheck being declared first
// in the class.
CSystemRoster::CSystemRoster(const CRefreshContext& shared, RefreshFunction refresh, RosterThreads threads)
    : m_context(shared),
      m_refresh(refresh ? std::move(refresh)
                        : [](CSystem& system, const CRefreshContext& context) { system.Update(context); }),
      m_threadMode(threads),
      m_lastDueCheck(platform::GetTickCount()),
      m_lastBatchLookup(m_lastDueCheck) {
    // Set before the first thread starts, since a refresh is handed this context and must see the
    // roster's own stop flag.
    m_context.stop = &m_stopping;
    AddPollThread();
}

CSystemRoster::~CSystemRoster() { StopPollThreads(); }

// Integer division rounds down and each band has its own rate, so the result is not monotonic: 0
// gives 2, 50 gives 12, 51 gives 9, 200 gives 26 and 201 gives 25.
int CSystemRoster::PollThreadTarget(int n) {
    n = std::max(n, 0);
    if (n <= 50) return n * 20 / 100 + 2;
    if (n <= 100) return n * 18 / 100;
    if (n <= 150) return n * 15 / 100;
    if (n <= 200) return n * 13 / 100;
    return 25;
}

// The minimum holds up to 37 systems (296000 ms, raised to 300000); 38 give 304000 ms.
uint32_t CSystemRoster::RefreshIntervalFor(int systemCount) {
    const uint32_t perSystems = static_cast<uint32_t>(std::max(systemCount, 0)) * kIntervalPerSystemMs;
    return std::max(perSystems, kMinIntervalMs);
}

std::vector<SystemPtr> CSystemRoster::GetSystems() const {
    CGuardLock guard(m_lock);
    return m_systems;
}

int CSystemRoster::GetSystemCount() const {
    CGuardLock guard(m_lock);
    return static_cast<int>(m_systems.size());
}

void CSystemRoster::AddSystem(SystemPtr system) {
    if (!system) return;
    system->ReportChangesTo(m_changes);
    CGuardLock guard(m_lock);
    m_systems.push_back(std::move(system));
}

// The pointer is only compared, not read through, so one that is no longer in the list changes
// nothing.
void CSystemRoster::DeleteSystem(const CSystem* system) {
    SystemPtr deleted;
    {
        CGuardLock guard(m_lock);
        // Taken before the erase, so that this reference keeps the system alive for the call made
        // after the lock is released.
        deleted = FindLocked(system);
        UnqueueLocked(system);
        std::erase(m_systems, deleted);
    }
    // One still in a refresh lives on until it ends, noting nowhere.
    if (deleted) deleted->ReportChangesTo(nullptr);
}

void CSystemRoster::ReplaceSystems(std::vector<SystemPtr> systems) {
    std::erase(systems, nullptr);
    std::vector<SystemPtr> replaced;
    {
        CGuardLock guard(m_lock);
        m_dueQueue.clear();
        // The list is copied in, not moved, because the loop below still needs it.
        replaced = std::exchange(m_systems, systems);
    }
    // Those that stay note their changes again below.
    for (const SystemPtr& system : replaced) system->ReportChangesTo(nullptr);
    // Must follow the detaching loop: a system in both the old and the new list would otherwise
    // end up reporting nowhere.
    for (const SystemPtr& system : systems) system->ReportChangesTo(m_changes);
}

void CSystemRoster::Begin() {
    const int count = GetSystemCount();
    if (m_context.gates) m_context.gates->SetSystemCount(count);
    const int target = PollThreadTarget(count);
    while (GetPollThreadCount() < target) AddPollThread();
    // Restarts the ten minutes, so that the next idle turn does not ask for another lookup at
    // once.
    m_lastBatchLookup = platform::GetTickCount();
    StartBatchLookup();
}

void CSystemRoster::RunScheduledWork() {
    if (platform::TicksSince(m_lastBatchLookup) > kBatchLookupMs) {
        m_lastBatchLookup = platform::GetTickCount();
        StartBatchLookup();
    }
    if (platform::TicksSince(m_lastDueCheck) > kDueCheckMs) {
        m_lastDueCheck = platform::GetTickCount();
        QueueDueSystems();
    }
}

void CSystemRoster::AddPollThread() {
    if (m_stopping.IsRaised()) return;
    ++m_pollThreadCount;
    if (m_threadMode == RosterThreads::kRun) m_threads.push_back(std::make_unique<CPollThread>(*this));
}

int CSystemRoster::GetPollThreadCount() const { return m_pollThreadCount; }

void CSystemRoster::StopPollThreads() {
    // First, so that the lookup's end queues nothing after the queue is emptied.
    StopBatchLookup();
    {
        CGuardLock guard(m_lock);
        m_dueQueue.clear();
        m_stopping.Raise();
        // All threads are asked before the first is waited for, so their refreshes wind down side
        // by side.
        for (const auto& thread : m_threads) thread->AskToStop();
    }
    // Without the lock: a thread may be waiting for it in TakeNextSystem.
    for (auto& thread : m_threads) thread->Stop();
    m_threads.clear();
    m_pollThreadCount = 0;
}

void CSystemRoster::QueueDueSystems() {
    CGuardLock guard(m_lock);
    // Looked up in a set: with thousands of systems queued, a search of the queue for each
    // system would cost the main thread a moment at every check.
    std::unordered_set<const CSystem*> queued;
    for (const SystemPtr& system : m_dueQueue) queued.insert(system.get());
    for (const SystemPtr& system : m_systems) {
        if (system->IsDue() && !queued.count(system.get())) m_dueQueue.push_back(system);
    }
}

// With A and B queued and A still refreshing, B is returned and A keeps its place at the head. The
// mark is set under the same lock as the search, so two threads cannot take one system. Without a
// matching FinishRefresh the system would be passed over from then on.
SystemPtr CSystemRoster::TakeNextSystem() {
    CGuardLock guard(m_lock);
    for (auto entry = m_dueQueue.begin(); entry != m_dueQueue.end(); ++entry) {
        if (m_refreshing.count(entry->get())) continue;
        SystemPtr system = std::move(*entry);
        m_dueQueue.erase(entry);
        m_refreshing.insert(system.get());
        return system;
    }
    return nullptr;
}

void CSystemRoster::FinishRefresh(const CSystem* system) {
    CGuardLock guard(m_lock);
    m_refreshing.erase(system);
}

void CSystemRoster::RefreshSelected(const std::vector<const CSystem*>& rows) {
    CGuardLock guard(m_lock);
    for (const CSystem* row : rows) {
        SystemPtr system = FindLocked(row);
        if (!system) continue;
        // Drops an earlier entry first, so the system is queued once. Rows A, B leave the queue
        // starting B, A.
        UnqueueLocked(row);
        system->RequestLookup();
        m_dueQueue.push_front(std::move(system));
    }
}

void CSystemRoster::RefreshAll() {
    if (m_context.gates) m_context.gates->ResetConnectPacing();
    m_lastBatchLookup = platform::GetTickCount();
    // Works on a copy of the list, so the lock is not held during the requests.
    for (const SystemPtr& system : GetSystems()) system->RequestRefresh();
    StartBatchLookup();
}

void CSystemRoster::StartBatchLookup() {
    if (m_threadMode == RosterThreads::kNone || m_stopping.IsRaised() || m_batchRunning.load()) return;
    // A finished lookup's thread is joined before the next one starts.
    if (m_batchThread.joinable()) m_batchThread.join();
    // Set before the thread exists, so that a second call cannot slip in; the thread clears it as
    // its last step. The join above is needed because assigning to a joinable std::thread ends the
    // program.
    m_batchRunning.store(true);
    m_batchThread = std::thread([this] {
        RunBatchLookup();
        // Also reached when the lookup returned early or failed, so due systems are queued without
        // a discovery answer too.
        if (!m_batchStop.IsRaised()) QueueDueSystems();
        m_batchRunning.store(false);
    });
}

void CSystemRoster::StopBatchLookup() {
    m_batchStop.Raise();
    if (m_batchThread.joinable()) m_batchThread.join();
    // Cleared only after the join, so the running lookup cannot miss the request and a later one
    // does not start out stopped.
    m_batchStop.Clear();
}

void CSystemRoster::RunBatchLookup() {
    std::string host;
    uint16_t port = 0;
    GetDiscoveryServer(host, port);
    uint8_t address[4] = {};
    // Without a dotted address the refresh interval keeps its present value as well.
    if (!IsDottedQuad(host) ||
        !ParseDiscoveryText(host, "", &address[0], &address[1], &address[2], &address[3], nullptr))
        return;
    std::vector<SystemPtr> collected;
    int total = 0;
    {
        CGuardLock guard(m_lock);
        total = static_cast<int>(m_systems.size());
        for (const SystemPtr& system : m_systems) {
            if (system->NeedsLookup()) collected.push_back(system);
        }
    }
    if (!collected.empty()) {
        std::vector<std::string> names;
        names.reserve(collected.size());
        // names[i] belongs to collected[i]; the matching below depends on both keeping the same
        // order.
        for (const SystemPtr& system : collected) names.push_back(system->GetAdapterName());
        CStopStatus status(&m_batchStop);
        CDiscoveryClient client(address, port, &status);
        std::vector<LookupResult> results;
        if (client.IsConnected() && client.LookupMany(names, results, &status)) {
            CGuardLock guard(m_lock);
            for (size_t i = 0; i < collected.size(); ++i) {
                // A system deleted while the service answered is left alone.
                if (!FindLocked(collected[i].get())) continue;
                const auto match = std::find_if(results.begin(), results.end(),
                                                [&](const LookupResult& result) { return result.name == names[i]; });
                // A system the service gave no result for gets null. When the whole lookup fails,
                // this is not called for any system.
                collected[i]->ApplyBatchResult(match == results.end() ? nullptr : &*match);
            }
        }
    }
    // Runs even if no system needed a lookup or the lookup failed, with the count taken when the
    // systems were collected.
    SetRefreshInterval(RefreshIntervalFor(total));
}

SystemPtr CSystemRoster::FindLocked(const CSystem* system) const {
    const auto found = std::find_if(m_systems.begin(), m_systems.end(),
                                    [system](const SystemPtr& entry) { return entry.get() == system; });
    return found == m_systems.end() ? nullptr : *found;
}

void CSystemRoster::UnqueueLocked(const CSystem* system) {
    std::erase_if(m_dueQueue, [system](const SystemPtr& entry) { return entry.get() == system; });
}
