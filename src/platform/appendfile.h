#pragma once
// A file that records are added to at its end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/filestamp.h"

namespace platform {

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

}  // namespace platform
