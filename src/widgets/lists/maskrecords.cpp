#include "widgets/lists/maskrecords.h"

#include <memory>
#include <new>
#include <utility>

namespace {

// Bits of the mask that the shifts below may test.
constexpr int kMaskBits = 32;

bool HasBit(int mask, int bit) { return bit >= 0 && bit < kMaskBits && (static_cast<uint32_t>(mask) >> bit) & 1; }

}  // namespace

CMaskRecord* CBitmaskRecordList::Add(int mask) {
    std::unique_ptr<CMaskRecord> record(new (std::nothrow) CMaskRecord);
    if (!record) return nullptr;
    record->mask = mask;
    return m_records.emplace_back(std::move(record)).get();
}

CMaskRecord* CBitmaskRecordList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_records[static_cast<size_t>(index)].get();
}

CMaskRecord* CBitmaskRecordList::FindByBit(int bit) const {
    for (const std::unique_ptr<CMaskRecord>& record : m_records)
        if (HasBit(record->mask, bit)) return record.get();
    return nullptr;
}

void FormatMaskNames(CZVString* out, int mask, const IHouseModeNames& modes) {
    const int n = modes.GetCount();
    int chosen = 0;
    for (int i = 0; i < n; ++i) chosen += HasBit(mask, i);
    if (chosen >= n) {
        *out = "All";
        return;
    }
    if (chosen == 0) {
        *out = "None";
        return;
    }
    CZVString text;
    for (int i = 0; i < n; ++i) {
        if (!HasBit(mask, i)) continue;
        if (text.IsEmpty()) {
            text = modes.GetName(i);
        } else {
            CZVString joined;
            joined.Format("%s+%s", text.GetAnsi(), modes.GetName(i).GetAnsi());
            text = joined;
        }
    }
    *out = text;
}
