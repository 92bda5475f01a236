#pragma once
// CSystem: one customer system of the monitor, the face the rest of the
// program calls. Its record of fields (CSystemRecord) is guarded by its
// lock; its stored forms live in systemstore.h, its refresh over the network
// in systemrefresh.cpp and its alarm mail in alarmmail.cpp, each working on
// the record through the operations below.
//
// Threads: one poll thread refreshes a system at a time and alone writes its
// readings and alarm lists; the batch lookup writes the lookup fields; the
// user interface reads. The record is private and reached only through
// Record() while Mutex() is held (CGuardLock), which clang's thread-safety
// analysis checks at every access; a reader on another thread takes a
// Snapshot() (or a Copy function) to see it whole. The member functions take
// the lock themselves, so a caller never holds it around them.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/statussink.h"
#include "core/threadsafety.h"
#include "core/zvfile.h"
#include "core/zvtime.h"
#include "platform/stopflag.h"
#include "sentinax/model/changedsystems.h"
#include "sentinax/model/lookupresult.h"
#include "sentinax/model/systemerror.h"
#include "sentinax/model/systemrecord.h"
#include "sentinax/model/systemstore.h"

class CConnectGates;
class CEmailMessage;
class CEmailServer;
class CMailQueue;
class CNoticeBox;
class CPoolCircuit;
class CSystemColumns;
class CZVServer;

// What a refresh shares with the rest of the program.
struct CRefreshContext {
    CConnectGates* gates = nullptr;
    // Where alarm mails go; none are sent without both.
    CMailQueue* mailQueue = nullptr;
    const CSystemColumns* columns = nullptr;
    // Raised when the program asks its poll threads to end: the refresh gives
    // up at its next wait, and a wait for the gates ends at once.
    const platform::StopFlag* stop = nullptr;
    // The program's log, which the "Email Log" window shows, and what the
    // main window tells: where a refresh tells the user of a damaged history
    // file or one that could not be written.
    CEmailServer* log = nullptr;
    CNoticeBox* notices = nullptr;
};

// The show-with values of the circuits the tablet's two lights pages show
// (positioned lights, lights).
inline constexpr uint8_t kShowWithPositionedLights = 3;
inline constexpr uint8_t kShowWithLights = 4;

struct CLightsCount {
    int32_t total = 0;
    int32_t on = 0;
};
// The circuits the lights pages show, whatever kind of light each is, and
// how many of them are on.
CLightsCount CountLights(const std::vector<const CPoolCircuit*>& circuits);
// An adapter name without its brand: "Brenvik: 01-23-45" gives "01-23-45";
// a name without the brand is given whole.
std::string AdapterSerialOf(const std::string& adapterName);

// The refresh interval shared by every system, in milliseconds (10 minutes
// at start).
void SetRefreshInterval(uint32_t milliseconds);
uint32_t GetRefreshInterval();

class CSystem : public CStatusSink {
public:
    CSystem();
    ~CSystem() override = default;
    CSystem(const CSystem&) = delete;
    CSystem& operator=(const CSystem&) = delete;

    // The lock that guards the record: CGuardLock lock(system.Mutex()).
    CGuardMutex& Mutex() const ZV_RETURN_CAPABILITY(m_lock) { return m_lock; }
    // The live record, only while Mutex() is held.
    CSystemRecord& Record() ZV_REQUIRES(m_lock) { return m_record; }
    const CSystemRecord& Record() const ZV_REQUIRES(m_lock) { return m_record; }
    // Held while the history file is read or rewritten: the poll thread's
    // append and the history window's rewrite never overlap. It is the
    // file's lock (HistoryFileLock), shared by systems whose names give the
    // same file.
    std::unique_lock<std::mutex> LockHistory() const ZV_EXCLUDES(m_lock);

    // The record as it stands, taken whole under the lock: what the window
    // shows reads a snapshot, never the live fields.
    CSystemRecord Snapshot() const ZV_EXCLUDES(m_lock);

    void RequestRefresh() ZV_EXCLUDES(m_lock);
    void RequestLookup() ZV_EXCLUDES(m_lock);
    // True, with the schedule stamped, when the refresh interval has passed
    // or a refresh was asked for, and the system has an adapter name.
    bool IsDue() ZV_EXCLUDES(m_lock);
    // True, with the lookup stamped, when the system should go into the next
    // batch lookup.
    bool NeedsLookup() ZV_EXCLUDES(m_lock);
    // `result` is null when the batch answer did not name this system.
    void ApplyBatchResult(const LookupResult* result) ZV_EXCLUDES(m_lock);

    // Each sets statusChanged when the value changes.
    void SetStatus(int32_t code) ZV_EXCLUDES(m_lock);
    void SetStatusText(const std::string& text) ZV_EXCLUDES(m_lock);
    // From now on the system notes itself in `changes` each time it sets
    // statusChanged while that was clear, and at once where it is set now;
    // null notes nowhere.
    void ReportChangesTo(std::shared_ptr<CChangedSystems> changes) ZV_EXCLUDES(m_lock);

    // The adapter name for display: "Brenvik: 01-23-45" shows as "01-23-45".
    std::string GetAdapterSerial() const ZV_EXCLUDES(m_lock);
    std::string GetAdapterName() const ZV_EXCLUDES(m_lock);

    void ClearAlarms() ZV_EXCLUDES(m_lock);
    // Into `alarms` when the category is mailed, else into `warnings`.
    void AddAlarm(int32_t type, int32_t value) ZV_EXCLUDES(m_lock);
    std::vector<CSystemError> CopyAlarms() const ZV_EXCLUDES(m_lock);
    std::vector<CSystemError> CopyWarnings() const ZV_EXCLUDES(m_lock);

    // The stored forms (systemstore.h), under the lock.
    int LoadSettings(CZVFile& file, int32_t fileVersion) ZV_EXCLUDES(m_lock);
    int SaveSettings(CZVFile& file) ZV_EXCLUDES(m_lock);

    int LoadHistoryRecord(CZVFile& file) ZV_EXCLUDES(m_lock);

    std::string GetHistoryFileName(bool temporary) const ZV_EXCLUDES(m_lock);
    // Adds the current state stamped now to the history: at its end while
    // the file is as this system's last write left it, else by rewriting it
    // without records of 90 days or more. On failure the history is left as
    // it was. `notice`, when given, receives what the user is to be told of
    // a damaged history file, or of a failure once for the file however many
    // systems share it (AddHistoryRecord); empty otherwise.
    int AppendHistory(std::string* notice = nullptr) ZV_EXCLUDES(m_lock);
    // AppendHistory, with what the user is to be told put in the program's
    // log and left for the main window (context.log, context.notices).
    void RecordHistory(const CRefreshContext& context) ZV_EXCLUDES(m_lock);

    // One complete update on a poll thread: refreshes (again while a gate
    // says no), mails changed alarms, appends the history record and
    // schedules the next update.
    void Update(const CRefreshContext& context) ZV_EXCLUDES(m_lock);
    // One attempt through a server of its own; the status code it ends with.
    // `status` gets the progress lines of the connection and may cancel its
    // waits.
    int Refresh(const CRefreshContext& context, CStatusSink& status) ZV_EXCLUDES(m_lock);
    // One attempt through `server`, which an attempt that ends with the retry
    // status leaves unused for the next one.
    int Refresh(CZVServer& server, const CRefreshContext& context, CStatusSink& status) ZV_EXCLUDES(m_lock);
    // The monitor's own connection path: discovery lookup when needed, then
    // straight or through the relay, and the login. On success the server's
    // socket carries the logged-in connection.
    bool Connect(CZVServer& server, const CRefreshContext& context, CStatusSink& status) ZV_EXCLUDES(m_lock);
    // The controller model text from the pool configuration's type and
    // expansion bytes.
    void SetModelName(int controllerType, int expansion) ZV_EXCLUDES(m_lock);

    // The report lines of an alarm mail (recipient and subject already in
    // `message`); `columns` gives the system list's columns.
    void ComposeAlarmMail(CEmailMessage& message, const CSystemColumns& columns) const ZV_EXCLUDES(m_lock);
    // Queues one alarm mail per recipient, then the default recipient's.
    void SendAlarmNotifications(CMailQueue& queue, const CSystemColumns& columns) const ZV_EXCLUDES(m_lock);

private:
    // The flag of CSystem that says whether alarms of `type` are mailed;
    // null for a type without one.
    const int32_t* NotifyFlag(int32_t type) const ZV_REQUIRES(m_lock);
    // Sets statusChanged, noting the system where that was clear.
    void MarkStatusChanged() ZV_REQUIRES(m_lock);

    mutable CGuardMutex m_lock;
    CSystemRecord m_record ZV_GUARDED_BY(m_lock);
    std::shared_ptr<CChangedSystems> m_changes ZV_GUARDED_BY(m_lock);
};
