// Feeds arbitrary bytes to the monitor's record readers: as a settings record
// of every file version, as a history file read record by record, and as a
// history file that is rewritten with a new record added.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// The history files the monitor writes lie in a folder of its own.
void UseDataFolder() {
    static const bool ready = [] {
        static const fuzzing::ScratchFolder folder;
        setenv("ZAVORO_DATA_DIR", folder.Path().c_str(), 1);
        return true;
    }();
    (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    Store(data, size);
    for (int32_t version : kSettingsVersions) {
        CSystem system;
        CZVFile file(InputName(), ZVVariant::Monitor);
        if (file.Open(CZVFile::kRead)) system.LoadSettings(file, version);
    }
    {
        CZVFile file(InputName(), ZVVariant::Monitor);
        if (file.Open(CZVFile::kRead)) {
            CSystem system;
            for (int i = 0; i < kRecordLimit && system.LoadHistoryRecord(file); ++i) {
                for (const CSystemError& entry : system.CopyAlarms()) entry.GetDescription();
            }
        }
    }
    UseDataFolder();
    CSystem system;
    {
        CGuardLock lock(system.Mutex());
        system.Record().adapterName = "Brenvik: 00-00-00";
    }
    CZVFile log(system.GetHistoryFileName(0), ZVVariant::Monitor);
    if (log.Open(CZVFile::kCreate) && log.Write(data, static_cast<int32_t>(size)) && log.Close())
        system.AppendHistory();
    // A damaged input is kept aside under a name of its own; the next input
    // takes the same name again.
    std::filesystem::remove(system.GetHistoryFileName(0) + kDamagedCopySuffix);
    return 0;
}
