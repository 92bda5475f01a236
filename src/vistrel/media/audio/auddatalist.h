#pragma once
// CAudDataList: the source path list that every zone state carries.
#include <vector>

#include "core/zvmsg.h"
#include "gfx/zvstring.h"

// One entry of a source path list. Kind 1004 stands for the radio directory.
struct CAudDataEntry {
    static constexpr int kRadioDirectory = 1004;
    // On the wire: i32 id, string name, i32 kind.
    static constexpr int kMinWireSize = 12;

    int id = 0;
    int kind = 0;
    CZVString name;
};

class CAudDataList {
public:
    CAudDataList() = default;
    // Reads a count and that many entries; the count is bounded by what the
    // rest of the message can hold, and a cut entry ends the list. ok() tells
    // whether everything sent was read.
    explicit CAudDataList(CZVMSG* message);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Null (reported) outside 0..count - 1.
    const CAudDataEntry* GetAt(int index) const;
    // Equal counts and, position by position, equal ids or both entries of
    // the radio directory; names play no part.
    bool IsSame(const CAudDataList& other) const;
    void CopyFrom(const CAudDataList& other) { m_entries = other.m_entries; }
    bool ok() const { return m_ok; }

private:
    std::vector<CAudDataEntry> m_entries;
    bool m_ok = true;
};
