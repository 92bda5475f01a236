/*
 * Fetches and stores a camera's own record, using the base class only for the request with its id.
 * Both methods hide the base versions, which still run when called through a CSystemComponent.
 */
#include "core/videocamera.h"

#include "core/msgreader.h"

namespace {

// Camera values go on the wire in the order 2, 3, 1, 4 to 10.
constexpr int kCameraWireOrder[CVideoCamera::kValueCount] = {1, 2, 0, 3, 4, 5, 6, 7, 8, 9};

}  // namespace

int CVideoCamera::Refresh() {
    auto request = MakeRequest(ZVM_VIDEO_GETCAMERAQ);
    auto answer = m_link.Ask(*request, kDefaultQueryTimeout);
    if (!answer) return 0;
    CMsgReader in(*answer);
    in.Int(m_value).String(m_text1).String(m_text2);
    // The first integer lands in slot 1, the third in slot 0; Store follows the same table.
    for (int slot : kCameraWireOrder) in.Int(m_cameraValues[static_cast<size_t>(slot)]);
    return in ? 1 : 0;
}

int CVideoCamera::Store() {
    auto request = MakeRequest(ZVM_VIDEO_SETCAMERAQ);
    request->WriteString(m_text1);
    request->WriteString(m_text2);
    for (int slot : kCameraWireOrder) request->WriteInt(m_cameraValues[static_cast<size_t>(slot)]);
    return m_link.Ask(*request, kDefaultQueryTimeout) != nullptr;
}
