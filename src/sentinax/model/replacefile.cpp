#include "sentinax/model/replacefile.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/fileio.h"

namespace {

// Mode of a file that holds a password, and of any other (under the umask).
constexpr mode_t kSecretMode = 0600;
constexpr mode_t kPlainMode = 0666;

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
    constexpr int kMaxCopies = 1000;
    for (int n = 1; n <= kMaxCopies; ++n) {
        const std::string copy = path + kDamagedCopySuffix + (n == 1 ? std::string() : std::to_string(n));
        struct stat status {};
        if (::lstat(copy.c_str(), &status) == 0) continue;
        // Never over an earlier copy, even one that appeared meanwhile.
        return platform::CopyToNewFile(path, copy, secret ? kSecretMode : kPlainMode) ? copy : std::string();
    }
    return std::string();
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
