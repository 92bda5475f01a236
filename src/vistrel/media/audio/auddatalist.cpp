/*
 * Reads a source path list from a message and compares two such lists, so that a holder can tell
 * whether the path has changed.
 */
#include "vistrel/media/audio/auddatalist.h"

#include <string>

#include "core/msgreader.h"
#include "platform/report.h"

CAudDataList::CAudDataList(CZVMSG* message) {
    int32_t sent = 0;
    if (!message || !message->ReadInt(sent)) return;
    const CBoundCount bound = BoundCount(sent, *message, CAudDataEntry::kMinWireSize);
    // A negative count is marked as a fault of the message as well, not taken for an empty list.
    m_ok = !bound.cut && sent >= 0;
    for (int32_t i = 0; i < bound.count; ++i) {
        int32_t id = 0, kind = 0;
        std::string name;
        if (!CMsgReader(*message).Int(id).String(name).Int(kind)) {
            // The entries read before the cut one stay in the list.
            m_ok = false;
            return;
        }
        m_entries.push_back(CAudDataEntry{id, kind, CZVString(name.c_str())});
    }
}

const CAudDataEntry* CAudDataList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        ReportAssert("auddata", 98, AssertReach::kGateway);
        return nullptr;
    }
    return &m_entries[static_cast<size_t>(index)];
}

bool CAudDataList::IsSame(const CAudDataList& other) const {
    if (m_entries.size() != other.m_entries.size()) return false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const CAudDataEntry& a = m_entries[i];
        const CAudDataEntry& b = other.m_entries[i];
        // Two directory entries match whatever their ids: 5 and 9, both of kind 1004, count as the
        // same.
        const bool bothDirectory = a.kind == CAudDataEntry::kRadioDirectory && b.kind == CAudDataEntry::kRadioDirectory;
        if (a.id != b.id && !bothDirectory) return false;
    }
    return true;
}
