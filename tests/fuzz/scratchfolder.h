#pragma once
// A folder of its own for the files a fuzz target writes, made when the object is and removed
// with everything in it when the object goes (a static one: when the fuzzer exits). It lies in
// memory where the system offers a memory file system: a target that writes and syncs files
// for each input would otherwise wait on the disk hundreds of times a second, which costs many
// times what the reading under test does and teaches it nothing.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzing {

class ScratchFolder {
public:
    ScratchFolder() {
        for (const char* root : {"/dev/shm", "/tmp"}) {
            std::string pattern = std::string(root) + "/zavoro-fuzz-XXXXXX";
            if (mkdtemp(pattern.data())) {
                m_path = pattern;
                return;
            }
        }
        std::abort();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace fuzzing
