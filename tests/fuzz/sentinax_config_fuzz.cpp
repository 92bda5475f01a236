// Reads any bytes as the monitor's configuration file and as a backup archive.
// A restore never writes outside the folder it restores into.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/scratchfolder.h"
#include "sentinax/model/backup.h"
#include "sentinax/model/configfile.h"
#include "sentinax/model/emailserver.h"
#include "sentinax/model/replacefile.h"

namespace {

class NoDns final : public CMxResolver {
public:
    bool QueryMx(const std::string&, std::vector<std::string>&, int&) override { return false; }
};

// The input and what a backup restores lie in a folder of their own.
const std::string& Folder() {
    static const fuzzing::ScratchFolder folder;
    return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/input";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    CMonitorConfig config;
    CEmailServer email{std::make_unique<NoDns>()};
    LoadConfig(path, config, email);
    // A damaged input is kept aside under a name of its own; the next input takes the same name
    // again, rather than the loader looking past a thousand earlier copies.
    std::filesystem::remove(path + kDamagedCopySuffix);
    const std::string out = Folder() + "/restored";
    std::filesystem::create_directory(out);
    RestoreBackup(path, out);
    // A restore writes only into the folder it was given: nothing lands beside it.
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        if (entry.path() != path && entry.path() != out) __builtin_trap();
    std::error_code error;
    std::filesystem::remove_all(out, error);
    return 0;
}
