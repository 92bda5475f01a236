// Feeds arbitrary bytes to the monitor's record readers: as a settings record
// of every file version, as a history file read record by record, and as a
// history file that is rewritten with a new record added. A history record
// read always moves on; the rewritten history reads whole, record by record,
// and the input it replaced is kept aside byte for byte where it was damaged;
// a failed rewrite leaves the input in place.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "fuzz/scratchfolder.h"
#include "sentinax/model/replacefile.h"
#include "sentinax/model/system.h"

namespace {

constexpr int32_t kSettingsVersions[] = {130, 131, 132, 133, 141, 144, 345};
// Each record read consumes at least its header, so this is never reached by
// a reader that moves on; it stops one that does not.
constexpr int kRecordLimit = 100000;
constexpr char kAdapterName[] = "Brenvik: 00-00-00";

// The input lives in a memory file, written through its descriptor and read by name.
int InputDescriptor() {
    static const int fd = memfd_create("records", 0);
    if (fd < 0) std::abort();
    return fd;
}

void Store(const uint8_t* data, size_t size) {
    const int fd = InputDescriptor();
    if (ftruncate(fd, 0) != 0 || (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))) std::abort();
}

// The input, open to read for the whole run and read again from its start by each reader, as
// opening it for each read would cost more than the read. Going to the start drops whatever the
// last read left buffered.
CZVFile& InputFromStart() {
    static CZVFile input("/proc/self/fd/" + std::to_string(InputDescriptor()), ZVVariant::Monitor);
    if (!input.IsOpen() && !input.Open(CZVFile::kRead)) std::abort();
    if (input.Seek(0, SEEK_SET) != 0) std::abort();
    return input;
}

void NameAdapter(CSystem& system) {
    CGuardLock lock(system.Mutex());
    system.Record().adapterName = kAdapterName;
}

// The history file the monitor writes for the adapter the target names, in a folder of its own,
// and the copy it keeps aside of a damaged one: named once, with one file object each for the
// whole run, as a file object and a name for each input would cost more than the records read.
// A closed file object keeps nothing of the file it last held but its name.
struct HistoryFiles {
    HistoryFiles() : log(LogName(), ZVVariant::Monitor), kept(log.GetName() + kDamagedCopySuffix, ZVVariant::Monitor) {}

    static std::string LogName() {
        static const fuzzing::ScratchFolder folder;
        setenv("ZAVORO_DATA_DIR", folder.Path().c_str(), 1);
        CSystem system;
        NameAdapter(system);
        return system.GetHistoryFileName(false);
    }

    CZVFile log;
    CZVFile kept;
};

HistoryFiles& History() {
    static HistoryFiles files;
    return files;
}

// Reads the history record by record while records read, each moving on; true when the
// records end where the file does.
bool ReadsWhole(CZVFile& file) {
    CSystem system;
    int64_t readTo = file.GetPosition();
    for (int i = 0; i < kRecordLimit && system.LoadHistoryRecord(file); ++i) {
        fuzzing::Check(file.GetPosition() > readTo);
        readTo = file.GetPosition();
        for (const CSystemError& entry : system.CopyAlarms()) entry.GetDescription();
    }
    return readTo == file.GetLength();
}

bool Holds(CZVFile& file, std::string_view bytes) {
    std::string held(bytes.size(), '\0');
    const bool same = file.Open(CZVFile::kRead) && file.GetLength() == static_cast<int64_t>(bytes.size()) &&
                      file.Read(held.data(), static_cast<int32_t>(held.size())) && held == bytes;
    file.Close();
    return same;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    Store(data, size);
    for (int32_t version : kSettingsVersions) {
        CSystem system;
        system.LoadSettings(InputFromStart(), version);
    }
    ReadsWhole(InputFromStart());

    HistoryFiles& history = History();
    CSystem system;
    NameAdapter(system);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CZVFile& log = history.log;
    if (!log.Open(CZVFile::kCreate) || !log.Write(data, static_cast<int32_t>(size)) || !log.Close()) return 0;
    if (system.AppendHistory()) {
        fuzzing::Check(log.Open(CZVFile::kRead) && ReadsWhole(log));
        log.Close();
        fuzzing::Check(!history.kept.Exists() || Holds(history.kept, bytes));
    } else {
        fuzzing::Check(Holds(log, bytes));
    }
    // The next input takes the kept copy's name again.
    std::remove(history.kept.GetName().c_str());
    return 0;
}
