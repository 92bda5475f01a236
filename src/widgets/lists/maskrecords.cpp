/*
 * Keeps records in the order they were added and finds the first whose mask has a given bit.
 */
#include "widgets/lists/maskrecords.h"

#include <memory>
#include <new>
#include <utility>

namespace {

// Bits of the mask that the shift below may test.
constexpr int kMaskBits = 32;

}  // namespace

// The range is tested first, since a shift by 32 or more is undefined. The unsigned cast keeps bit
// 31 of a negative mask testable.
bool MaskHasBit(int mask, int bit) { return bit >= 0 && bit < kMaskBits && (static_cast<uint32_t>(mask) >> bit) & 1; }

CMaskRecord* CBitmaskRecordList::Add(int mask) {
    std::unique_ptr<CMaskRecord> record(new (std::nothrow) CMaskRecord);
    if (!record) return nullptr;
    record->mask = mask;
    // The list owns each record through its own pointer, so the returned address stays valid as
    // the list grows.
    return m_records.emplace_back(std::move(record)).get();
}

CMaskRecord* CBitmaskRecordList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_records[static_cast<size_t>(index)].get();
}

CMaskRecord* CBitmaskRecordList::FindByBit(int bit) const {
    for (const std::unique_ptr<CMaskRecord>& record : m_records)
        if (MaskHasBit(record->mask, bit)) return record.get();
    return nullptr;
}
