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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The input lives in a memory file that CZVFile opens by name.
const std::string& InputName() {
    static const std::string name = [] {
        const int fd = memfd_create("records", 0);
        if (fd < 0) std::abort();
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return name;
}

void Store(const uint8_t* data, size_t size) {
    const int fd = std::stoi(InputName().substr(sizeof("/proc/self/fd/") - 1));
    if (ftruncate(fd, 0) != 0 || (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))) std::abort();
}

// One file object for the input, opened again by each reader, as a file object for each read
// would cost more than the read.
CZVFile& Input() {
    static CZVFile input(InputName(), ZVVariant::Monitor);
    return input;
}

// The history files the monitor writes lie in a folder of its own.
void UseDataFolder() {
    static const bool ready = [] {
        static const fuzzing::ScratchFolder folder;
        setenv("ZAVORO_DATA_DIR", folder.Path().c_str(), 1);
        return true;
    }();
    (void)ready;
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

bool Holds(const std::string& path, std::string_view bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::string held{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return held == bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    Store(data, size);
    CZVFile& input = Input();
    for (int32_t version : kSettingsVersions) {
        CSystem system;
        if (input.Open(CZVFile::kRead)) system.LoadSettings(input, version);
        input.Close();
    }
    if (input.Open(CZVFile::kRead)) ReadsWhole(input);
    input.Close();

    UseDataFolder();
    CSystem system;
    {
        CGuardLock lock(system.Mutex());
        system.Record().adapterName = "Brenvik: 00-00-00";
    }
    const std::string logName = system.GetHistoryFileName(false);
    const std::string keptName = logName + kDamagedCopySuffix;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CZVFile log(logName, ZVVariant::Monitor);
    if (!log.Open(CZVFile::kCreate) || !log.Write(data, static_cast<int32_t>(size)) || !log.Close()) return 0;
    if (system.AppendHistory()) {
        CZVFile written(logName, ZVVariant::Monitor);
        fuzzing::Check(written.Open(CZVFile::kRead) && ReadsWhole(written));
        fuzzing::Check(!std::filesystem::exists(keptName) || Holds(keptName, bytes));
    } else {
        fuzzing::Check(Holds(logName, bytes));
    }
    // The next input takes the kept copy's name again.
    std::filesystem::remove(keptName);
    return 0;
}
