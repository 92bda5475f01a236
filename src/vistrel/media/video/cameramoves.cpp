/*
 * Keeps a count of unanswered moves for each direction: a move that goes out raises it, an answer
 * lowers it, and both then tell the listener which counts are above zero. A failed send changes
 * nothing and notifies no one.
 */
#include "vistrel/media/video/cameramoves.h"

#include <cstdint>

#include "core/messages/mediamessages.h"
#include "vistrel/media/video/videolistener.h"
#include "widgets/window/gateway.h"

namespace {

// Indexed by Direction, so the entries must keep the enum's order.
constexpr uint16_t kMoveQueries[CCameraMoves::kDirections] = {ZVM_VIDEO_CAMERALEFTQ, ZVM_VIDEO_CAMERARIGHTQ,
                                                              ZVM_VIDEO_CAMERAUPQ, ZVM_VIDEO_CAMERADOWNQ};

}  // namespace

int CCameraMoves::Send(Direction direction, int source, int sinkId) {
    const int sent = m_gateway.Send(kMoveQueries[direction], {source}, static_cast<uint16_t>(sinkId));
    if (sent) {
        ++m_pending[direction];
        Notify();
    }
    return sent;
}

void CCameraMoves::Answer(Direction direction) {
    --m_pending[direction];
    Notify();
}

void CCameraMoves::Notify() const {
    if (m_listener)
        m_listener->OnCameraMoves(m_pending[kLeft] > 0, m_pending[kRight] > 0, m_pending[kUp] > 0,
                                  m_pending[kDown] > 0);
}
