/*
 * Owns the strokes of a drawing and hands the message to each in turn, so the lines follow the
 * count back to back. Each stroke is a separate heap object: a pointer from AddNew survives
 * further additions, but not RemoveAll or Read.
 */
#include "core/plinelist.h"

#include <new>
#include <utility>

#include "core/zvmsg.h"
#include "platform/report.h"

CPLine* CPLineList::AddNew() {
    std::unique_ptr<CPLine> line(new (std::nothrow) CPLine);
    if (!line) return nullptr;
    return m_lines.emplace_back(std::move(line)).get();
}

CPLine* CPLineList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        ReportAssert("pline", 17, AssertReach::kGateway);
        return nullptr;
    }
    return m_lines[static_cast<size_t>(index)].get();
}

void CPLineList::RemoveAll() { m_lines.clear(); }

int CPLineList::Write(CZVMSG* msg) const {
    if (!msg->WriteInt(GetCount())) return 0;
    for (const std::unique_ptr<CPLine>& line : m_lines)
        if (!line->Write(msg)) return 0;
    return 1;
}

int CPLineList::Read(CZVMSG* msg) {
    RemoveAll();
    int32_t count = 0;
    if (!msg->ReadInt(count) || count < 0 || count > kMaxLines) return 0;
    for (int i = 0; i < count; ++i) {
        CPLine* line = AddNew();
        if (!line || !line->Read(msg)) {
            // The failed line is already in the list, so clearing drops it along with the complete
            // ones before it.
            RemoveAll();
            return 0;
        }
    }
    return 1;
}
