#pragma once
// Denial and full disks for a test that runs as root on a roomy disk: the
// faults are played through the platform's file layer (platform::FileFaults)
// while the object lives. Safe to use from any thread.
#include <fcntl.h>

#include <cerrno>
#include <cstddef>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "platform/filefaults.h"

namespace testsupport {

class FileFaults final : public platform::FileFaults {
public:
    FileFaults() { platform::SetFileFaults(this); }
    ~FileFaults() override { platform::SetFileFaults(nullptr); }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // The file may not be read, as with mode 000 for a user other than root.
    void DenyReading(const std::string& path) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_unreadable.push_back(path);
    }
    // Nothing in the folder may be created or written, as in a folder of
    // mode 555.
    void MakeReadOnly(const std::string& folder) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_readOnly.push_back(folder + "/");
    }
    // The disk takes this many more bytes, then no more.
    void FillDiskAfter(size_t bytes) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_room = bytes;
    }

    // No faults any more.
    void Clear() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_unreadable.clear();
        m_readOnly.clear();
        m_room = std::numeric_limits<size_t>::max();
    }

    int OpenError(const std::string& path, int flags) override {
        std::lock_guard<std::mutex> lock(m_lock);
        const bool writing = (flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT) != 0;
        for (const std::string& folder : m_readOnly) {
            if (writing && path.compare(0, folder.size(), folder) == 0) return EACCES;
        }
        for (const std::string& file : m_unreadable) {
            if (path == file) return EACCES;
        }
        return 0;
    }
    size_t WriteRoom(size_t count) override {
        std::lock_guard<std::mutex> lock(m_lock);
        const size_t taken = count < m_room ? count : m_room;
        m_room -= taken;
        return taken;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_unreadable;
    std::vector<std::string> m_readOnly;
    size_t m_room = std::numeric_limits<size_t>::max();
};

}  // namespace testsupport
