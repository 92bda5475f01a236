/*
 * Appends every write to one contiguous heap buffer, so the file counts as open from construction
 * and Open ignores its mode.
 */
#include "core/memoryfile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

// Writes go straight to the file's own memory: the buffer of a file on disk
// is not needed.
CMemoryFile::CMemoryFile(ZVVariant variant) : CZVFile(std::string(), variant, 0) {}

int CMemoryFile::Open(int) { return 1; }

bool CMemoryFile::IsOpen() const { return true; }

int CMemoryFile::Write(const void* bytes, int32_t count) {
    if (count < 0 || (!bytes && count > 0)) return 0;
    const int64_t needed = int64_t{m_length} + count;
    if (needed > INT32_MAX) return 0;
    if (needed > m_capacity) {
        // Rounds up to whole growth steps: at length 1000, a write of 100 bytes needs 1100 and
        // allocates 2048.
        const int64_t capacity = (needed + kGrowthStep - 1) / kGrowthStep * kGrowthStep;
        std::unique_ptr<uint8_t[]> grown(new (std::nothrow) uint8_t[capacity]);
        // Giving up before m_data is replaced keeps the earlier contents and length intact.
        if (!grown) return 0;
        if (m_length > 0) std::memcpy(grown.get(), m_data.get(), m_length);
        m_data = std::move(grown);
        // Rounding near the limit can reach 2^31, one more than int32_t holds.
        m_capacity = static_cast<int32_t>(std::min<int64_t>(capacity, INT32_MAX));
    }
    if (count > 0) std::memcpy(m_data.get() + m_length, bytes, count);
    m_length += count;
    return 1;
}
