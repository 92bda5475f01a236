/*
 * Keeps one descriptor opened write-only with O_APPEND, so the system places writes at the file's
 * current end; after Close the other calls fail without reaching the system.
 */
#include "platform/appendfile.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/fileio.h"

namespace platform {

AppendFile::AppendFile(const std::string& path) : m_fd(OpenFile(path, O_WRONLY | O_APPEND | O_NOFOLLOW)) {}

AppendFile::~AppendFile() { Close(); }

std::optional<FileStamp> AppendFile::Stamp() const {
    if (!IsOpen()) return std::nullopt;
    return StampOfOpenFile(m_fd);
}

bool AppendFile::Append(const void* bytes, size_t count) { return IsOpen() && WriteFully(m_fd, bytes, count); }

bool AppendFile::Truncate(int64_t size) { return IsOpen() && ::ftruncate(m_fd, static_cast<off_t>(size)) == 0; }

bool AppendFile::Close() {
    if (!IsOpen()) return false;
    const bool closed = ::close(m_fd) == 0;
    // Cleared even when close fails, so the destructor cannot close a reused descriptor number.
    m_fd = -1;
    return closed;
}

}  // namespace platform
