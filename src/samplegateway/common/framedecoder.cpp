/*
 * Cuts whole frames off the front of the buffered bytes. Next removes nothing until the header and
 * its full payload have arrived, so callers can feed pieces of any size.
 */
#include "samplegateway/common/framedecoder.h"

namespace samplegateway {

bool FrameDecoder::Next(Frame* frame) {
    if (m_broken || m_pending.size() < kHeaderSize) return false;
    int32_t length = static_cast<int32_t>(GetLittleEndian(m_pending.data() + 4, 4));
    if (length < 0 || length > m_maxPayload) {
        // After a bad length the next header cannot be located, so the decoder stays broken for
        // good.
        m_broken = true;
        return false;
    }
    size_t total = kHeaderSize + static_cast<size_t>(length);
    if (m_pending.size() < total) return false;
    frame->sender = static_cast<uint16_t>(GetLittleEndian(m_pending.data(), 2));
    frame->id = static_cast<uint16_t>(GetLittleEndian(m_pending.data() + 2, 2));
    frame->payload.assign(m_pending.begin() + kHeaderSize, m_pending.begin() + static_cast<ptrdiff_t>(total));
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<ptrdiff_t>(total));
    return true;
}

}  // namespace samplegateway
