#pragma once
// Whole reads and writes on a file descriptor: the system may move fewer
// bytes than asked, or be interrupted by a signal, and the callers want all.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Faults of the file system played through this layer where they cannot be made for real: a
// process run as root is never denied a file, and a disk that fills up is not at hand. While one
// is installed, every open through OpenFile and every write through WriteFully asks it first.
class FileFaults {
public:
    virtual ~FileFaults() = default;
    // The error an open of `path` with the open(2) `flags` fails with; 0 lets it through.
    virtual int OpenError(const std::string& path, int flags) = 0;
    // How many of `count` bytes a write to a file puts down before the disk is full; those count
    // as written.
    virtual size_t WriteRoom(size_t count) = 0;
};
// Installs `faults` (null removes them); the caller keeps it alive while it is installed.
void SetFileFaults(FileFaults* faults);

// open(2) with O_CLOEXEC added, unless an installed fault refuses it: -1, errno set.
int OpenFile(const std::string& path, int flags, mode_t mode = 0);

// The system's text for an error number ("Permission denied").
std::string ErrorText(int error);

// Up to `count` bytes; fewer only at the end of the file. -1 on an error.
ssize_t ReadFully(int fd, void* out, size_t count);

// All `count` bytes, or false with errno set; a full disk may take some of them first.
bool WriteFully(int fd, const void* bytes, size_t count);

// Copies the file at `from` to a new file `to`, never over an existing file nor through a link,
// with the permission bits `mode`. False, with no file `to` left, on any failure.
bool CopyToNewFile(const std::string& from, const std::string& to, mode_t mode);

// What tells one state of a file from another: the file itself, its size and the time of its
// last change. A file that was replaced, cut or added to since has another stamp.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t size = 0;
    timespec changed{};

    bool operator==(const FileStamp& other) const;
};

// The stamp of the file at `path` (a link is followed); none when it cannot be read.
std::optional<FileStamp> StampOf(const std::string& path);

// An existing file opened for adding at its end, never through a link; closed when it goes.
class AppendFile {
public:
    explicit AppendFile(const std::string& path);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // The open file's stamp; none when it is not open or cannot be read.
    std::optional<FileStamp> Stamp() const;
    // All `count` bytes at the end of the file, or false.
    bool Append(const void* bytes, size_t count);
    // Cuts the file back to `size` bytes.
    bool Truncate(int64_t size);
    // False when the file was not open or the system reports that closing it failed (an earlier
    // write may then be lost).
    bool Close();

private:
    int m_fd = -1;
};

// Replacing a file so that no reader, and no failure half-way, ever finds part of it: the new
// contents go to a temporary file in the same folder, which is synced to disk and renamed over
// the file only once it is complete.

// Creates `temporary` (emptying one left behind, never through a link) with exactly the
// permission bits `mode` when given, else with those open(2) gives under the umask; `write`
// fills it through the descriptor; then commits it as CommitReplacement does. On any failure the
// temporary file is removed and `path` is left as it was.
bool ReplaceFile(const std::string& path, const std::string& temporary, std::optional<mode_t> mode,
                 const std::function<bool(int fd)>& write);
// The same with `bytes` as the whole new contents.
bool ReplaceFile(const std::string& path, const std::string& temporary, std::optional<mode_t> mode,
                 std::string_view bytes);
// Syncs the complete temporary file to disk and renames it over `path`; removes it when that
// fails.
bool CommitReplacement(const std::string& temporary, const std::string& path);

}  // namespace platform
