/*
 * Keeps the waiting bytes packed at the start of a fixed array: Append writes at m_fill, and
 * Consume moves what is left down to the front.
 */
#include "av/videostreambuffer.h"

#include <cstring>

#include "platform/report.h"

void CVideoStreamBuffer::Reset() {
    m_fill = 0;
    m_pending = 0;
}

int CVideoStreamBuffer::Append(const uint8_t* bytes, int count) {
    if (count < 0 || count > GetFree()) {
        ReportAssert("videownd", 131, AssertReach::kGateway);
        return 0;
    }
    if (count > 0) std::memcpy(m_data.data() + m_fill, bytes, static_cast<size_t>(count));
    m_fill += count;
    return 1;
}

void CVideoStreamBuffer::Consume(int count) {
    if (count < 0) {
        ReportAssert("videownd", 24, AssertReach::kGateway);
        count = m_fill;
    } else if (count > m_fill) {
        ReportAssert("videownd", 27, AssertReach::kGateway);
        count = m_fill;
    }
    m_fill -= count;
    // The ranges may overlap, hence memmove: dropping 300 of 1000 bytes moves 700 down by 300.
    if (m_fill > 0) std::memmove(m_data.data(), m_data.data() + count, static_cast<size_t>(m_fill));
}

void CVideoStreamBuffer::ConsumePending() {
    Consume(m_pending);
    // Cleared so that a second call does not drop bytes the decoder was never handed.
    m_pending = 0;
}
