#pragma once
// Lists keyed by bit masks: records whose first word is a mask of the
// items they apply to (climate zone lists, thermostat zones).
#include <cstdint>
#include <memory>
#include <vector>

// One record: the mask, then bytes that the user fills.
struct CMaskRecord {
    int32_t mask = 0;
    uint8_t data[128] = {};
};
static_assert(sizeof(CMaskRecord) == 132);

class CBitmaskRecordList {
public:
    // The source and the value are kept for the users.
    CBitmaskRecordList(void* source, int value) : m_source(source), m_value(value) {}
    virtual ~CBitmaskRecordList() = default;
    CBitmaskRecordList(const CBitmaskRecordList&) = delete;
    CBitmaskRecordList& operator=(const CBitmaskRecordList&) = delete;

    // A new record with the mask, appended; null (and nothing appended)
    // when it cannot be made.
    CMaskRecord* Add(int mask);
    // The record at the index; null outside the list.
    CMaskRecord* GetAt(int index) const;
    // The first record whose mask has bit (1 << bit); null when none has.
    CMaskRecord* FindByBit(int bit) const;
    int GetCount() const { return static_cast<int>(m_records.size()); }
    void* GetSource() const { return m_source; }
    int GetValue() const { return m_value; }

private:
    void* m_source;
    int m_value;
    std::vector<std::unique_ptr<CMaskRecord>> m_records;
};

// Whether the mask has bit (1 << bit); bits outside the mask count as unset.
bool MaskHasBit(int mask, int bit);
