/*
 * Adds sources to a zone and hands them out by index, with a reported null outside the range.
 */
#include "vistrel/media/audio/audiozone.h"

#include "platform/report.h"

void CAudioZone::AddSource(int id, int kind, const CZVString& name, const CZVString& iconName) {
    m_sources.emplace_back(id, kind, name, iconName);
}

// The pointer holds until the next AddSource, which may move the elements.
const CAudioSource* CAudioZone::GetSource(int index) const {
    if (index < 0 || index >= GetSourceCount()) {
        ReportAssert("auddata", 219, AssertReach::kGateway);
        return nullptr;
    }
    return &m_sources[static_cast<size_t>(index)];
}
