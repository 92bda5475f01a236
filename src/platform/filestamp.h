#pragma once
// What tells one state of a file from another.
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace platform {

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
// The stamp of the file open on `fd`; none when it cannot be read.
std::optional<FileStamp> StampOfOpenFile(int fd);

}  // namespace platform
