#pragma once
// The stored forms of a system's record: its settings record in the
// configuration file, and its history file of one record per refresh. The
// functions read and write a record the caller holds; CSystem guards its
// own around them.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "core/zvfile.h"
#include "core/zvtime.h"
#include "platform/filestamp.h"
#include "sentinax/model/systemrecord.h"

// The history record the writer produces.
inline constexpr int32_t kHistoryRecordVersion = 348;
// History older than this many whole days is dropped when the file is
// rewritten, and so is a record whose stamp is no date.
inline constexpr int64_t kHistoryDays = 90;
// Between rewrites a history may keep records up to this many days longer,
// so that a full history is rewritten about once a day, not at every refresh.
inline constexpr int64_t kHistoryGraceDays = 1;

// The settings record. The reader takes the fields the file's version holds;
// both stop at the first failed read or write.
int ReadSettingsRecord(CZVFile& file, int32_t fileVersion, CSystemRecord& record);
// Whether a settings record of the file's version holds any field, so takes bytes from it.
bool SettingsRecordHoldsFields(int32_t fileVersion);
int WriteSettingsRecord(CZVFile& file, const CSystemRecord& record);

// One history record, read in the layout of its own version (the alarm
// lists are replaced). A failed read leaves the record partly filled and
// answers 0.
int ReadHistoryRecord(CZVFile& file, CSystemRecord& record);
int WriteHistoryRecord(CZVFile& file, const CSystemRecord& record, const CZVTime& stamp);

// The base of a system's history file name: the adapter name with every
// character but letters and digits made '_'. Two systems whose bases are
// equal would share one history file.
std::string HistoryFileBase(const std::string& adapterName);
// The history file in the program folder ("LOG", or "TMP" while it is
// rewritten); empty when the folder cannot be made.
std::string HistoryFilePath(const std::string& adapterName, bool temporary);
// What this program's last write left in a history file, or what it found
// in it: the file's stamp and the time of its oldest record. Unknown until
// the program has written the file or read it whole.
struct HistoryFileState {
    bool known = false;
    platform::FileStamp file;
    CZVTime oldest;
};
// A history file (by its path) as every system whose adapter name gives that
// file shares it: one lock, under which their appends, the history window's
// rewrite and a restore never overlap, and one state of the file, so that
// what one system's write left is what the next system's append finds.
struct HistoryFile {
    std::mutex lock;
    // Only while `lock` is held.
    HistoryFileState state;
    // The last write to the file failed and that was told: whichever system
    // writes next, a failure is not told again until a write succeeds.
    bool failureTold = false;
};
HistoryFile& HistoryFileAt(const std::string& path);
// The lock of the history file at `path` (HistoryFileAt(path).lock).
std::mutex& HistoryFileLock(const std::string& path);

// What a rewrite does with a record of the old file. A damaged one (its
// stamp no date) is dropped like one not kept, and the old file is kept
// aside as below.
enum class HistoryKeep { kWrite, kDrop, kDamaged };
// How a rewrite of a history file went. An old file that did not read to
// its end (a damaged record and whatever follows it) or held a damaged
// record is kept under `keptCopy` before it is replaced; when no copy can be
// made, `unkept` is set and the file is left as it was. A file that cannot
// be read at all is left as it is, `unreadable` saying why.
struct HistoryRewrite {
    bool written = false;
    std::string keptCopy;
    bool unkept = false;
    std::string unreadable;
};
// Writes, beside the old file, every record of it that `keep` writes, then
// what `finish` adds, and puts the new file in its place once it is whole.
HistoryRewrite RewriteHistoryFile(const std::string& logName, const std::string& tmpName,
                                  const std::function<HistoryKeep(const CSystemRecord& record)>& keep,
                                  const std::function<bool(CZVFile& file)>& finish);
// What the user is told of a rewrite: where a damaged file was kept, or why
// the file was left as it was; empty when it went well.
std::string HistoryRewriteNotice(const std::string& logName, const HistoryRewrite& rewrite);

// Adds `current`, stamped now, to the history. While the file is as `state`
// says the last write left it (or, when it is not, reads whole again) and no
// record is kHistoryDays plus the grace days old, the record is appended in
// one write, the same bytes a rewrite would write for it: the records
// already there are never touched, so no failure can lose them. Otherwise
// (a missing, damaged or cut file, or one with a record to drop) the history
// is rewritten without records of kHistoryDays or more and replaces the old
// file only once it is whole on disk (see RewriteHistoryFile). On failure the history
// is left as it was. `notice` receives what the user is to be told: a
// damaged file kept aside, or a failure (once until a write succeeds:
// `failureTold` says the last one was told).
int AddHistoryRecord(const std::string& adapterName, const CSystemRecord& current, HistoryFileState& state,
                     bool& failureTold, std::string& notice);
