#include "sentinax/model/replacefile.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "platform/fileio.h"

namespace {

// Mode of a file that holds a password, and of any other (under the umask).
constexpr mode_t kSecretMode = 0600;
constexpr mode_t kPlainMode = 0666;
constexpr int kMaxDamagedCopies = 1000;

// Copy n (from 1) of kDamagedCopySuffix's series.
std::string DamagedCopyName(const std::string& path, int n) {
    return path + kDamagedCopySuffix + (n == 1 ? std::string() : std::to_string(n));
}

bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

}  // namespace

bool OpenToRead(CZVFile& file, std::string& reason) {
    reason.clear();
    struct stat status {};
    if (::stat(file.GetName().c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        reason = platform::ErrorText(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
        return false;
    }
    if (file.Open(CZVFile::kRead)) return true;
    if (errno != ENOENT) reason = platform::ErrorText(errno);
    return false;
}

std::string TemporaryNameFor(const std::string& path) { return path + ".new"; }

std::string KeepDamagedCopy(const std::string& path, bool secret) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string copy = DamagedCopyName(path, n);
        if (Exists(copy)) continue;
        // Never over an earlier copy, even one that appeared meanwhile.
        return platform::CopyToNewFile(path, copy, secret ? kSecretMode : kPlainMode) ? copy : std::string();
    }
    return std::string();
}

std::vector<std::string> KeptDamagedCopies(const std::string& path) {
    std::vector<std::string> copies;
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        std::string copy = DamagedCopyName(path, n);
        if (Exists(copy)) copies.push_back(std::move(copy));
    }
    return copies;
}

bool WriteFileReplacing(const std::string& path, const std::string& temporary, bool secret,
                        const std::function<bool(CZVFile&)>& write) {
    return platform::ReplaceFile(path, temporary, secret ? std::optional<mode_t>(kSecretMode) : std::nullopt,
                                 [&](int fd) {
                                     // Filled through the descriptor just created: opening the
                                     // file again by name would truncate it, and the file system
                                     // writes a truncated file out as it closes, besides the sync
                                     // before the rename.
                                     CZVFile file(temporary, ZVVariant::Monitor);
                                     const bool written = file.OpenDescriptor(fd) && write(file);
                                     return file.Close() && written;
                                 });
}

bool WriteFileReplacing(const std::string& path, bool secret, const std::function<bool(CZVFile&)>& write) {
    return WriteFileReplacing(path, TemporaryNameFor(path), secret, write);
}
