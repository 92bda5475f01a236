#include "sentinax/model/systemblocks.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

#include "sentinax/model/system.h"

namespace {

// The processor's large page: a block as large lies on such pages, which the system gives in one
// page fault each where it can, not one a 4 KiB page.
constexpr size_t kLargePage = size_t{2} << 20;

// A block of a large page or more takes whole large pages, aligned to them.
size_t StorageBytes(size_t capacity) {
    const size_t bytes = capacity * sizeof(CSystem);
    return bytes < kLargePage ? bytes : (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

size_t AlignmentFor(size_t bytes) { return bytes < kLargePage ? alignof(CSystem) : kLargePage; }

}  // namespace

// Storage for `capacity` systems, made one after the other from the first.
class CSystemBlocks::Block {
public:
    explicit Block(size_t capacity)
        : m_capacity(capacity),
          m_alignment(std::align_val_t{AlignmentFor(StorageBytes(capacity))}),
          m_storage(static_cast<CSystem*>(::operator new(StorageBytes(capacity), m_alignment))) {
        // Only advice: where the system has no large pages to give, the block lies on small ones.
        if (StorageBytes(capacity) >= kLargePage) madvise(m_storage, StorageBytes(capacity), MADV_HUGEPAGE);
    }
    ~Block() {
        while (m_made > 0) m_storage[--m_made].~CSystem();
        ::operator delete(m_storage, m_alignment);
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    size_t Capacity() const { return m_capacity; }
    bool IsFull() const { return m_made == m_capacity; }
    CSystem* MakeNext() {
        CSystem* system = new (&m_storage[m_made]) CSystem();
        ++m_made;
        return system;
    }

private:
    const size_t m_capacity;
    const std::align_val_t m_alignment;
    size_t m_made = 0;
    CSystem* const m_storage;
};

SystemPtr CSystemBlocks::Make() {
    if (!m_block || m_block->IsFull()) {
        const size_t capacity = m_block ? std::min(2 * m_block->Capacity(), kMostPerBlock) : kFirstPerBlock;
        m_block = std::make_shared<Block>(capacity);
    }
    return SystemPtr(m_block, m_block->MakeNext());
}
