#include "vistrel/home/pool/poolstatuscontrol.h"

#include "gfx/zvdc.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/window/styleclass.h"

CPoolStatusControl::CPoolStatusControl(CZVWindow* parent, CZVRect rect, CZVServer& server, COLORREF textColour,
                                       int bevelType)
    : CZVWindow(parent, rect, kClassPage), CSocketSink(server), m_bevelType(bevelType), m_link(server, *this) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    SetTextColor(textColour);
    // Registered first: the configuration's answer comes to the control.
    server.RegisterSink(this);
    m_model = std::make_unique<CBasinSetup>(m_link, ZVVariant::Tablet, 0);
}

CPoolStatusControl::~CPoolStatusControl() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CPoolStatusControl::Start() {
    RequestStatus();
    SetTimer(kPollInterval);
}

void CPoolStatusControl::RequestStatus() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(GetId(), ZVM_POOL_GETSTATUSQ);
    message.WriteInt(m_model->GetControllerIndex());
    server->Send(&message);
}

void CPoolStatusControl::OnMessage(CZVMSG* message) {
    if (!message) return;
    if (message->GetId() == ZVM_POOL_GETCONFIGA) {
        m_link.Take(*message);
        return;
    }
    if (message->GetId() != ZVM_POOL_GETSTATUSA && message->GetId() != ZVM_POOL_STATUSCHANGED) return;
    message->ResetPosition();
    m_model->ReadStatus(*message);
    // Covered or not, the rows take it: a repaint the screen cannot show now is made once it can.
    ShowStatus();
}
