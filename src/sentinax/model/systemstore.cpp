#include "sentinax/model/systemstore.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <variant>

#include "core/memoryfile.h"
#include "core/zvtimespan.h"
#include "platform/appendfile.h"
#include "platform/filestamp.h"
#include "platform/program.h"
#include "sentinax/model/replacefile.h"

namespace {

// History entries became type and value pairs in this record version.
constexpr int32_t kHistoryPairsVersion = 135;
constexpr int32_t kStringCountSize = 4;
constexpr int32_t kEntryPairSize = 8;

// One stored field: which member, in which form, and the first file or record
// version that holds it.
using FieldRef = std::variant<int32_t CSystemRecord::*, uint32_t CSystemRecord::*, std::string CSystemRecord::*,
                              std::vector<std::string> CSystemRecord::*>;

struct StoredField {
    FieldRef field;
    int32_t since;
};

const StoredField kSettingsFields[] = {
    {&CSystemRecord::name, 0},
    {&CSystemRecord::adapterName, 0},
    {&CSystemRecord::password, 0},
    {&CSystemRecord::notes, 131},
    {&CSystemRecord::emailList, 132},
    {&CSystemRecord::notifySystemErrors, 133},
    {&CSystemRecord::notifyPumpErrors, 133},
    {&CSystemRecord::notifyChlorinator, 133},
    {&CSystemRecord::notifyFreeze, 133},
    {&CSystemRecord::address, 141},
    {&CSystemRecord::city, 141},
    {&CSystemRecord::reservedText, 141},
    {&CSystemRecord::zip, 141},
    {&CSystemRecord::phone, 141},
    {&CSystemRecord::includeDefaultEmail, 144},
    {&CSystemRecord::notifyChemistry, 345},
    {&CSystemRecord::notifyHeatPump, 345},
    {&CSystemRecord::adapterVersion, 345},
    {&CSystemRecord::majorVersion, 345},
};

// The history record after its alarm entries.
const StoredField kHistoryFields[] = {
    {&CSystemRecord::equipmentFlags, 0},
    {&CSystemRecord::spaSideRemote, 0},
    {&CSystemRecord::poolPump, 0},
    {&CSystemRecord::poolSetPoint, 0},
    {&CSystemRecord::poolTemperature, 0},
    {&CSystemRecord::poolHeatMode, 0},
    {&CSystemRecord::poolHeatModeText, 0},
    {&CSystemRecord::poolChlorineOutput, 0},
    {&CSystemRecord::spaPump, 0},
    {&CSystemRecord::spaSetPoint, 0},
    {&CSystemRecord::spaTemperature, 0},
    {&CSystemRecord::spaHeatMode, 0},
    {&CSystemRecord::spaHeatModeText, 0},
    {&CSystemRecord::spaChlorineOutput, 0},
    {&CSystemRecord::chlorinatorPresent, 0},
    {&CSystemRecord::chlorinatorStatus, 0},
    {&CSystemRecord::chlorinatorErrors, 0},
    {&CSystemRecord::saltLevel, 0},
    {&CSystemRecord::lightsTotal, 0},
    {&CSystemRecord::lightsOn, 0},
    {&CSystemRecord::status, 0},
    {&CSystemRecord::poolHeatStatus, 141},
    {&CSystemRecord::spaHeatStatus, 141},
    {&CSystemRecord::phValue, 341},
    {&CSystemRecord::orpValue, 341},
    {&CSystemRecord::saturationIndex, 341},
    {&CSystemRecord::chemistryValue4, 341},
    {&CSystemRecord::acidTankLevel, 341},
    {&CSystemRecord::chlorineTankLevel, 341},
};

int64_t Remaining(CZVFile& file) {
    const int64_t position = file.GetPosition();
    return position < 0 ? 0 : file.GetLength() - position;
}

// A stored count of items of at least `itemSize` bytes each, refused when
// what is left of the file cannot hold them.
int ReadCount(CZVFile& file, int64_t itemSize, uint32_t& count) {
    int32_t value = 0;
    if (!file.ReadInt(value)) return 0;
    count = static_cast<uint32_t>(value);
    return int64_t{count} * itemSize <= Remaining(file);
}

// The file bounds the count: the first string missing ends the list. No room is set aside
// for the count, and no question of the file's size is asked: a configuration of thousands
// of systems reads a list in each.
int ReadStringList(CZVFile& file, std::vector<std::string>& list) {
    list.clear();
    int32_t count = 0;
    if (!file.ReadInt(count)) return 0;
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
        std::string text;
        if (!file.ReadString(&text)) return 0;
        list.push_back(std::move(text));
    }
    return 1;
}

int WriteStringList(CZVFile& file, const std::vector<std::string>& list) {
    if (!file.WriteInt(static_cast<int32_t>(list.size()))) return 0;
    for (const std::string& text : list) {
        if (!file.WriteString(text)) return 0;
    }
    return 1;
}

struct FieldReader {
    CSystemRecord& system;
    CZVFile& file;
    int operator()(int32_t CSystemRecord::*field) { return file.ReadInt(system.*field); }
    int operator()(uint32_t CSystemRecord::*field) {
        int32_t value = 0;
        if (!file.ReadInt(value)) return 0;
        system.*field = static_cast<uint32_t>(value);
        return 1;
    }
    int operator()(std::string CSystemRecord::*field) { return file.ReadString(&(system.*field)); }
    int operator()(std::vector<std::string> CSystemRecord::*field) { return ReadStringList(file, system.*field); }
};

struct FieldWriter {
    const CSystemRecord& system;
    CZVFile& file;
    int operator()(int32_t CSystemRecord::*field) { return file.WriteInt(system.*field); }
    int operator()(uint32_t CSystemRecord::*field) { return file.WriteInt(static_cast<int32_t>(system.*field)); }
    int operator()(std::string CSystemRecord::*field) { return file.WriteString(system.*field); }
    int operator()(std::vector<std::string> CSystemRecord::*field) { return WriteStringList(file, system.*field); }
};

template <size_t N>
int ReadFields(CSystemRecord& system, CZVFile& file, const StoredField (&fields)[N], int32_t version) {
    for (const StoredField& stored : fields) {
        if (version >= stored.since && !std::visit(FieldReader{system, file}, stored.field)) return 0;
    }
    return 1;
}

template <size_t N>
int WriteFields(const CSystemRecord& system, CZVFile& file, const StoredField (&fields)[N]) {
    for (const StoredField& stored : fields) {
        if (!std::visit(FieldWriter{system, file}, stored.field)) return 0;
    }
    return 1;
}

bool IsDate(const CZVTime& stamp) {
    platform::LocalTime record;
    stamp.GetSystemTime(record);
    uint64_t value = 0;
    return platform::LocalTimeToValue(record, value);
}

// A stamp that is a real date and less than `days` old. A stamp in the
// future is kept.
bool IsYoungerThan(const CZVTime& stamp, const CZVTime& now, int64_t days) {
    const CZVTimeSpan age = now - stamp;
    return IsDate(stamp) && (age.IsNegative() || age.GetTotalDays() < days);
}

}  // namespace

// --- Settings record ---

bool SettingsRecordHoldsFields(int32_t fileVersion) {
    return std::any_of(std::begin(kSettingsFields), std::end(kSettingsFields),
                       [fileVersion](const StoredField& stored) { return fileVersion >= stored.since; });
}

int ReadSettingsRecord(CZVFile& file, int32_t fileVersion, CSystemRecord& record) {
    return ReadFields(record, file, kSettingsFields, fileVersion);
}

int WriteSettingsRecord(CZVFile& file, const CSystemRecord& record) {
    return WriteFields(record, file, kSettingsFields);
}

// --- History record ---

int ReadHistoryRecord(CZVFile& file, CSystemRecord& record) {
    record.alarms.clear();
    record.warnings.clear();
    int32_t version = 0;
    if (!file.ReadInt(version) || !file.ReadTime(&record.reportTime) || !file.ReadInt(record.airTemperature)) return 0;
    const bool pairs = version >= kHistoryPairsVersion;
    uint32_t count = 0;
    if (!ReadCount(file, pairs ? kEntryPairSize : kStringCountSize, count)) return 0;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t type = 0;
        int32_t value = 0;
        if (!pairs) {
            // Entries of old records were texts; they are not kept.
            if (!file.ReadString(nullptr)) return 0;
            continue;
        }
        if (!file.ReadInt(type) || !file.ReadInt(value)) return 0;
        record.alarms.emplace_back(type, value);
    }
    return ReadFields(record, file, kHistoryFields, version);
}

int WriteHistoryRecord(CZVFile& file, const CSystemRecord& record, const CZVTime& stamp) {
    if (!file.WriteInt(kHistoryRecordVersion) || !file.WriteTime(stamp) || !file.WriteInt(record.airTemperature) ||
        !file.WriteInt(static_cast<int32_t>(record.alarms.size() + record.warnings.size())))
        return 0;
    for (const auto* list : {&record.alarms, &record.warnings}) {
        for (const CSystemError& entry : *list) {
            if (!file.WriteInt(entry.alarmType) || !file.WriteInt(entry.alarmValue)) return 0;
        }
    }
    return WriteFields(record, file, kHistoryFields);
}

// --- History file ---

std::string HistoryFileBase(const std::string& adapterName) {
    std::string base = adapterName;
    for (char& c : base) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return base;
}

namespace {

std::string HistoryFilePathIn(const std::string& folder, const std::string& adapterName, bool temporary) {
    if (folder.empty()) return std::string();
    return folder + "/" + HistoryFileBase(adapterName) + (temporary ? ".TMP" : ".LOG");
}

}  // namespace

HistoryFile& HistoryFileAt(const std::string& path) {
    static std::mutex registryLock;
    // Never removed: a file's lock stays valid for whoever holds it, and
    // there are only as many as history files were ever named.
    static std::map<std::string, std::unique_ptr<HistoryFile>> files;
    std::lock_guard<std::mutex> guard(registryLock);
    std::unique_ptr<HistoryFile>& file = files[path];
    if (!file) file = std::make_unique<HistoryFile>();
    return *file;
}

std::mutex& HistoryFileLock(const std::string& path) { return HistoryFileAt(path).lock; }

std::string HistoryFilePath(const std::string& adapterName, bool temporary) {
    return HistoryFilePathIn(platform::GetProgramFolder(), adapterName, temporary);
}

namespace {

// Notes the file as the last write left it.
void Remember(const platform::FileStamp& stamp, const CZVTime& oldest, HistoryFileState& state) {
    state.known = true;
    state.file = stamp;
    state.oldest = oldest;
}

// Reads ahead this much of a history file at a time while learning it.
constexpr int32_t kLearnBufferSize = 1 << 16;

// Learns the history file as it is now by reading it as the history window
// does: known, with its stamp and oldest record, when every record reads
// whole to the end of the file with a date for its stamp and the file did
// not change meanwhile; unknown otherwise (damaged, cut, unreadable), which
// leaves it to a rewrite.
void LearnHistoryFile(const std::string& logName, const CZVTime& now, HistoryFileState& state) {
    state.known = false;
    const std::optional<platform::FileStamp> stamp = platform::StampOf(logName);
    CZVFile file(logName, ZVVariant::Monitor, kLearnBufferSize);
    if (!stamp || !file.Open(CZVFile::kRead)) return;
    CZVTime oldest = now;
    CSystemRecord record;
    int64_t readTo = 0;
    while (readTo < stamp->size) {
        if (!ReadHistoryRecord(file, record) || !IsDate(record.reportTime)) return;
        oldest = std::min(oldest, record.reportTime);
        readTo = file.GetPosition();
    }
    if (readTo == stamp->size && platform::StampOf(logName) == stamp) Remember(*stamp, oldest, state);
}

enum class Appended { kDone, kFailed, kNeedsRewrite };

// Adds the record at the end of the file in one write; a write that fails
// half-way is cut off again. Only a whole history, as the last write left it
// or as read again once it has changed, with no record kHistoryDays plus the
// grace days old, is appended to; a missing one is made by a rewrite.
Appended AppendRecord(const std::string& logName, const CSystemRecord& current, const CZVTime& now,
                      HistoryFileState& state) {
    platform::AppendFile log(logName);
    const std::optional<platform::FileStamp> found = log.Stamp();
    if (!found) return Appended::kNeedsRewrite;
    if (!state.known || *found != state.file) LearnHistoryFile(logName, now, state);
    if (!state.known || *found != state.file || !IsYoungerThan(state.oldest, now, kHistoryDays + kHistoryGraceDays))
        return Appended::kNeedsRewrite;
    CMemoryFile record(ZVVariant::Monitor);
    bool written = WriteHistoryRecord(record, current, now) &&
                   log.Append(record.GetData(), static_cast<size_t>(record.GetDataLength()));
    // A record cut short is taken off again; should even that fail, the
    // rewrite that follows a failure drops it.
    const bool whole = written || log.Truncate(state.file.size);
    const std::optional<platform::FileStamp> stamp = whole ? log.Stamp() : std::nullopt;
    written = log.Close() && written;
    // After a failure the next record rewrites the history.
    state.known = false;
    if (written && stamp) Remember(*stamp, std::min(state.oldest, now), state);
    return written ? Appended::kDone : Appended::kFailed;
}

// What the user is told of a write: a damaged file kept aside each time, a
// failure once until a write succeeds again.
void TellOnce(const std::string& logName, const HistoryRewrite& rewrite, bool& failureTold, std::string& notice) {
    const bool failed = !rewrite.written;
    if (!failed || !failureTold) notice = HistoryRewriteNotice(logName, rewrite);
    failureTold = failed;
}

// Writes the history without records of kHistoryDays or more, then `current`
// stamped now.
int RewriteHistory(const std::string& logName, const std::string& tmpName, const CSystemRecord& current,
                   const CZVTime& now, HistoryFileState& state, bool& failureTold, std::string& notice) {
    state.known = false;
    CZVTime oldest = now;
    const HistoryRewrite rewrite = RewriteHistoryFile(
        logName, tmpName,
        [&](const CSystemRecord& record) {
            if (!IsDate(record.reportTime)) return HistoryKeep::kDamaged;
            if (!IsYoungerThan(record.reportTime, now, kHistoryDays)) return HistoryKeep::kDrop;
            oldest = std::min(oldest, record.reportTime);
            return HistoryKeep::kWrite;
        },
        [&](CZVFile& log) { return WriteHistoryRecord(log, current, now) != 0; });
    TellOnce(logName, rewrite, failureTold, notice);
    if (!rewrite.written) return 0;
    if (const std::optional<platform::FileStamp> stamp = platform::StampOf(logName)) Remember(*stamp, oldest, state);
    return 1;
}

}  // namespace

HistoryRewrite RewriteHistoryFile(const std::string& logName, const std::string& tmpName,
                                  const std::function<HistoryKeep(const CSystemRecord& record)>& keep,
                                  const std::function<bool(CZVFile& file)>& finish) {
    HistoryRewrite rewrite;
    CZVFile old(logName, ZVVariant::Monitor);
    // A missing file starts empty; one that cannot be read is left alone.
    if (!OpenToRead(old, rewrite.unreadable) && !rewrite.unreadable.empty()) return rewrite;
    rewrite.written = WriteFileReplacing(logName, tmpName, false, [&](CZVFile& log) {
        bool damaged = false;
        int64_t readTo = 0;
        while (old.IsOpen()) {
            CSystemRecord record;
            if (!ReadHistoryRecord(old, record)) break;
            readTo = old.GetPosition();
            const HistoryKeep what = keep(record);
            damaged = damaged || what == HistoryKeep::kDamaged;
            if (what == HistoryKeep::kWrite && !WriteHistoryRecord(log, record, record.reportTime)) return false;
        }
        // A damaged file is kept aside before it is replaced, with whatever
        // follows the damage; without a copy the file stays.
        if (old.IsOpen() && (damaged || readTo != old.GetLength())) {
            rewrite.keptCopy = KeepDamagedCopy(logName, false);
            rewrite.unkept = rewrite.keptCopy.empty();
            if (rewrite.unkept) return false;
        }
        return finish(log);
    });
    return rewrite;
}

std::string HistoryRewriteNotice(const std::string& logName, const HistoryRewrite& rewrite) {
    if (!rewrite.unreadable.empty())
        return "WARNING: The history file " + logName + " could not be read: " + rewrite.unreadable +
               ". It is left as it is and takes no new records.";
    if (rewrite.unkept)
        return "WARNING: The history file " + logName +
               " is damaged and could not be copied aside; it is left as it is and takes no new records.";
    if (!rewrite.written)
        return "WARNING: The history file " + logName + " could not be written; it is left as it was.";
    if (rewrite.keptCopy.empty()) return std::string();
    return "WARNING: The history file " + logName + " was damaged. It has been kept as " + rewrite.keptCopy +
           "; the records read before the damage go on in " + logName + ".";
}

int AddHistoryRecord(const std::string& adapterName, const CSystemRecord& current, HistoryFileState& state,
                     bool& failureTold, std::string& notice) {
    notice.clear();
    // The folder is looked up (and made when missing) once for both names.
    const std::string folder = platform::GetProgramFolder();
    const std::string logName = HistoryFilePathIn(folder, adapterName, false);
    if (logName.empty()) return 0;
    const CZVTime now;
    const Appended appended = AppendRecord(logName, current, now, state);
    if (appended != Appended::kNeedsRewrite) {
        HistoryRewrite outcome;
        outcome.written = appended == Appended::kDone;
        TellOnce(logName, outcome, failureTold, notice);
        return outcome.written ? 1 : 0;
    }
    return RewriteHistory(logName, HistoryFilePathIn(folder, adapterName, true), current, now, state, failureTold,
                          notice);
}
