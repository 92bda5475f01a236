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
    BuildFace();
    m_started = true;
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
        OnConfiguration(*message);
        return;
    }
    if (message->GetId() != ZVM_POOL_GETSTATUSA && message->GetId() != ZVM_POOL_STATUSCHANGED) return;
    m_lastStatus = message->Clone();
    message->ResetPosition();
    m_model->ReadStatus(*message);
    // Covered or not, the rows take it: a repaint the screen cannot show now is made once it can.
    ShowStatus();
}

void CPoolStatusControl::OnConfiguration(const CZVMSG& answer) {
    m_link.Take(answer);
    // One that comes while the control is being made is its load's own; a loaded model keeps its
    // configuration. Without an answer taken a load would ask again.
    if (!m_started || m_model->IsLoaded() || !m_link.HasAnswer()) return;
    auto model = std::make_unique<CBasinSetup>(m_link, ZVVariant::Tablet, 0);
    if (!model->IsLoaded()) return;
    m_model = std::move(model);
    BuildFace();
    if (m_lastStatus) {
        m_lastStatus->ResetPosition();
        m_model->ReadStatus(*m_lastStatus);
        ShowStatus();
    }
    // On the screen only while the control's page shows: a page that left paints nothing.
    Redraw();
}
