#pragma once
// Faults of the file system that tests play through the file layer.
#include <cstddef>
#include <string>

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
// The faults installed now, or null.
FileFaults* InstalledFileFaults();

}  // namespace platform
