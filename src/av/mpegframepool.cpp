#include "av/mpegframepool.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <unordered_map>

extern "C" {
#include <mpeg2dec/mpeg2.h>
}

namespace {

// The library aligns its own buffers so.
constexpr size_t kAlignment = 64;

struct Buffer {
    void* memory;
    size_t size;
};

class FramePool {
public:
    void Join() {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_users;
    }

    void Leave() {
        std::lock_guard<std::mutex> guard(m_lock);
        if (--m_users == 0) FreeKeptDownTo(0);
    }

    // A kept buffer of exactly that size, else a new one; null when there is no memory.
    void* Take(size_t size) {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto kept =
            std::find_if(m_kept.begin(), m_kept.end(), [size](const Buffer& b) { return b.size == size; });
        void* memory = nullptr;
        if (kept != m_kept.end()) {
            memory = kept->memory;
            m_keptBytes -= size;
            m_kept.erase(kept);
            ASAN_UNPOISON_MEMORY_REGION(memory, size);
        } else {
            memory = std::aligned_alloc(kAlignment, (size + kAlignment - 1) / kAlignment * kAlignment);
            if (!memory) return nullptr;
        }
        m_lent.emplace(memory, size);
        return memory;
    }

    // False for memory the pool did not hand out.
    bool Give(void* memory) {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto lent = m_lent.find(memory);
        if (lent == m_lent.end()) return false;
        const size_t size = lent->second;
        m_lent.erase(lent);
        if (size > CMpegFramePoolUse::kMaxKeptBytes || m_users == 0) {
            std::free(memory);
            return true;
        }
        ASAN_POISON_MEMORY_REGION(memory, size);
        m_kept.push_back({memory, size});
        m_keptBytes += size;
        FreeKeptDownTo(CMpegFramePoolUse::kMaxKeptBytes);
        return true;
    }

private:
    // The oldest kept buffers go first.
    void FreeKeptDownTo(size_t bytes) {
        while (m_keptBytes > bytes) {
            const Buffer oldest = m_kept.front();
            m_kept.pop_front();
            m_keptBytes -= oldest.size;
            ASAN_UNPOISON_MEMORY_REGION(oldest.memory, oldest.size);
            std::free(oldest.memory);
        }
    }

    std::mutex m_lock;
    int m_users = 0;
    std::unordered_map<void*, size_t> m_lent;
    std::deque<Buffer> m_kept;
    size_t m_keptBytes = 0;
};

FramePool& Pool() {
    // Never destroyed: the library may release a picture as the program ends.
    static FramePool* pool = new FramePool;
    return *pool;
}

// The pictures' buffers come from the pool; the library allocates everything else itself.
void* Allocate(unsigned size, mpeg2_alloc_t reason) {
    if (reason != MPEG2_ALLOC_YUV && reason != MPEG2_ALLOC_CONVERTED) return nullptr;
    return Pool().Take(size);
}

int Release(void* memory) { return Pool().Give(memory) ? 1 : 0; }

}  // namespace

CMpegFramePoolUse::CMpegFramePoolUse() {
    static std::once_flag routed;
    std::call_once(routed, [] { mpeg2_malloc_hooks(Allocate, Release); });
    Pool().Join();
}

CMpegFramePoolUse::~CMpegFramePoolUse() { Pool().Leave(); }
