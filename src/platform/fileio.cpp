#include "platform/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/filefaults.h"

namespace platform {

namespace {

// The bytes of a write that go down before an installed fault fills the disk (it counts them as
// written); writes to other descriptors than files (sockets, pipes) are not its concern.
size_t RoomFor(int fd, size_t count) {
    FileFaults* faults = InstalledFileFaults();
    struct stat status {};
    if (!faults || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return count;
    return std::min(count, faults->WriteRoom(count));
}

bool WriteAll(int fd, const void* bytes, size_t count) {
    const auto* next = static_cast<const uint8_t*>(bytes);
    while (count > 0) {
        const ssize_t put = ::write(fd, next, count);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        next += put;
        count -= static_cast<size_t>(put);
    }
    return true;
}

// The largest piece of a copy between files.
constexpr size_t kCopyPiece = 64 * 1024;

// The piece a copy of that file takes: no larger than the file, so that copying a small file
// costs a small buffer; a file that grows meanwhile is still copied whole, in more pieces.
size_t CopyPieceFor(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_size <= 0) return kCopyPiece;
    return std::min(kCopyPiece, static_cast<size_t>(status.st_size));
}

}  // namespace

int OpenFile(const std::string& path, int flags, mode_t mode) {
    if (FileFaults* faults = InstalledFileFaults()) {
        if (const int error = faults->OpenError(path, flags)) {
            errno = error;
            return -1;
        }
    }
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

std::string ErrorText(int error) {
    char text[256] = {};
    // The GNU form: the text may be a static one rather than the buffer.
    return strerror_r(error, text, sizeof text);
}

ssize_t ReadFully(int fd, void* out, size_t count) {
    auto* bytes = static_cast<uint8_t*>(out);
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, bytes + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

bool WriteFully(int fd, const void* bytes, size_t count) {
    const size_t room = RoomFor(fd, count);
    if (!WriteAll(fd, bytes, room)) return false;
    if (room == count) return true;
    errno = ENOSPC;
    return false;
}

bool CopyToNewFile(const std::string& from, const std::string& to, mode_t mode) {
    const int in = OpenFile(from, O_RDONLY);
    if (in < 0) return false;
    const int out = OpenFile(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    bool copied = out >= 0;
    // Each piece is read before it is written: the buffer needs no clearing.
    const size_t pieceSize = CopyPieceFor(in);
    const auto piece = std::make_unique_for_overwrite<uint8_t[]>(pieceSize);
    for (ssize_t got = 1; copied && got > 0;) {
        got = ReadFully(in, piece.get(), pieceSize);
        copied = got >= 0 && WriteFully(out, piece.get(), static_cast<size_t>(got));
    }
    copied = copied && ::fsync(out) == 0;
    ::close(in);
    if (out >= 0) copied = ::close(out) == 0 && copied;
    if (!copied && out >= 0) ::unlink(to.c_str());
    return copied;
}

bool ReplaceFile(const std::string& path, const std::string& temporary, std::optional<mode_t> mode,
                 const std::function<bool(int fd)>& write) {
    const int fd = OpenFile(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, mode ? *mode : 0666);
    if (fd < 0) return false;
    // A file left behind keeps its old bits unless they are set here, before any byte goes in.
    // It is synced through the descriptor that wrote it, before it takes the place of the old one.
    bool written = (!mode || ::fchmod(fd, *mode) == 0) && write(fd) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

bool ReplaceFile(const std::string& path, const std::string& temporary, std::optional<mode_t> mode,
                 std::string_view bytes) {
    return ReplaceFile(path, temporary, mode, [bytes](int fd) { return WriteFully(fd, bytes.data(), bytes.size()); });
}

bool CommitReplacement(const std::string& temporary, const std::string& path) {
    const int fd = OpenFile(temporary, O_RDONLY | O_NOFOLLOW);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (synced && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace platform
