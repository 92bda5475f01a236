/*
 * Asks the gateway for a menu and builds child controls from the answer. The control type chooses
 * between two message pairs: a zone menu follows the gateway's current audio zone, and a device
 * menu keeps to one device. Request also subscribes to the zone or registers with the device, and
 * the destructor undoes this. Each accepted answer replaces all the children.
 */
#include "vistrel/media/devices/mediabrowsectl.h"

#include "core/messages/mediamessages.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

namespace {

// The first number of a source information answer that carries a menu; CVideoInfoCtl takes the
// answers that start with 0.
constexpr int kMenuFormStatus = 1;

}  // namespace

CMediaBrowseCtl::CMediaBrowseCtl(CZVWindow* parent, CZVRect rect, const CGatewayFace& gateway, int fontSize, int type,
                                 int deviceId)
    : CGatewayPanel(parent, rect, kClassDefault, kNoPanel, 0),
      CSocketSink(*gateway.GetServer()),
      m_gateway(gateway),
      m_type(type),
      m_zoneOrDevice(type == kZoneMenuType ? kNoZone : deviceId) {
    m_fontOverride = fontSize;
    gateway.GetServer()->RegisterSink(this);
    Request();
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
}

CMediaBrowseCtl::~CMediaBrowseCtl() {
    if (m_type == kZoneMenuType)
        Unsubscribe();
    else
        m_gateway.Send(ZVM_MEDIA_UNREGISTERSOURCE, {m_zoneOrDevice, GetId()}, GetId());
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CMediaBrowseCtl::Request() {
    if (m_type != kZoneMenuType) {
        m_gateway.Send(ZVM_MEDIA_REGISTERSOURCE, {m_zoneOrDevice, GetId()}, GetId());
        m_gateway.Send(ZVM_MEDIA_GETSOURCEINFOQ, {m_zoneOrDevice}, GetId());
        return;
    }
    m_zoneOrDevice = m_gateway.GetAudioZone();
    // The negative zone is stored before this return, so Unsubscribe sends nothing for it and
    // OnShow asks again once there is a zone.
    if (m_zoneOrDevice < 0) return;
    m_gateway.Send(ZVM_AUDIO_GETMENUQ, {m_zoneOrDevice}, GetId());
    m_gateway.Send(ZVM_AUDIO_SUBSCRIBEZONE, {m_zoneOrDevice, GetId(), 1}, GetId());
}

void CMediaBrowseCtl::Unsubscribe() {
    if (m_zoneOrDevice >= 0) m_gateway.Send(ZVM_AUDIO_UNSUBSCRIBEZONE, {m_zoneOrDevice, GetId()}, GetId());
}

void CMediaBrowseCtl::OnShow(bool show) {
    if (!show || m_type != kZoneMenuType || m_gateway.GetAudioZone() == m_zoneOrDevice) return;
    // Unsubscribe has to come first, because Request overwrites the zone it names.
    Unsubscribe();
    Request();
}

void CMediaBrowseCtl::OnConnect(bool connected) {
    if (connected) Request();
}

bool CMediaBrowseCtl::IsOwnMenu(CZVMSG* message) {
    const bool zoneMenu = m_type == kZoneMenuType;
    if (message->GetId() != (zoneMenu ? ZVM_AUDIO_GETMENUA : ZVM_MEDIA_GETSOURCEINFOA)) return false;
    int32_t first = 0;
    const bool read = message->ReadInt(first) != 0;
    // On a match the first number stays consumed, which leaves the message at the control list for
    // LoadControls.
    if (read && first == (zoneMenu ? m_gateway.GetAudioZone() : kMenuFormStatus)) return true;
    // Another zone's menu or another form of the answer, for whoever else reads it.
    message->ResetPosition();
    return false;
}

void CMediaBrowseCtl::OnMessage(CZVMSG* message) {
    if (!IsOwnMenu(message)) return;
    DeleteChildren();
    LoadControls(message);
    if (IsPaintedOnce()) Redraw();
}
