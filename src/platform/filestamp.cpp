/*
 * Builds a file's stamp from stat or fstat through one shared helper, so stamps taken by path and
 * by descriptor compare equal for the same unchanged file.
 */
#include "platform/filestamp.h"

#include <sys/stat.h>

namespace platform {

namespace {

FileStamp StampFrom(const struct stat& status) {
    // The change time, unlike the modification time, cannot be set back with utimensat; a chmod
    // alone moves it too.
    return {status.st_dev, status.st_ino, status.st_size, status.st_ctim};
}

}  // namespace

bool FileStamp::operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return StampFrom(status);
}

std::optional<FileStamp> StampOfOpenFile(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::nullopt;
    return StampFrom(status);
}

}  // namespace platform
