/*
 * Shows the text lines a source reports and a short-lived notice beside the first. The constructor
 * builds the labels before it registers as a sink and sends the first request, so an answer finds
 * them in place. OnMessage fills them from each answer whose status is 0, and OnTimer clears the
 * notice.
 */
#include "vistrel/media/devices/videoinfoctl.h"

#include <string>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

CVideoInfoCtl::CVideoInfoCtl(CZVWindow* parent, CZVRect rect, const CGatewayFace& gateway, int source, int fontSize)
    : CZVWindow(parent, rect, kClassGroupPanel),
      CSocketSink(*gateway.GetServer()),
      m_gateway(gateway),
      m_source(source) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    const int size = fontSize ? fontSize : GetFontSize();
    CZVRect area;
    GetClientRect(&area);
    const CZVRect top = area.Row(0, kLines, 0);
    // The notice gets the right quarter of the first row: of 400 pixels, the line keeps 300 and
    // the notice 100.
    const int noticeWidth = top.w / 4;
    m_lines[0] = AddLabel(this, top.LeftPart(top.w - noticeWidth), "", size);
    m_notice = AddLabel(this, top.RightPart(noticeWidth), "", size);
    for (int k = 1; k < kLines; ++k) m_lines[k] = AddLabel(this, area.Row(k, kLines, 0), "", size);
    // Runs after all labels are added, so that each one takes the panel's face colour.
    ForEachChild(GetChildren(), [this](CZVWindow* label) { label->SetFaceColor(GetFaceColor()); });
    gateway.GetServer()->RegisterSink(this);
    Request();
}

CVideoInfoCtl::~CVideoInfoCtl() {
    m_gateway.Send(ZVM_MEDIA_UNREGISTERSOURCE, {m_source, GetId()}, GetId());
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CVideoInfoCtl::Request() {
    m_gateway.Send(ZVM_MEDIA_REGISTERSOURCE, {m_source, GetId()}, GetId());
    m_gateway.Send(ZVM_MEDIA_GETSOURCEINFOQ, {m_source}, GetId());
}

void CVideoInfoCtl::OnMessage(CZVMSG* message) {
    if (message->GetId() != ZVM_MEDIA_GETSOURCEINFOA) return;
    int32_t status = 0;
    std::string lines[kLines];
    int32_t noticeFlag = 0;
    std::string notice;
    CMsgReader in(*message);
    in.Int(status);
    if (!in || status != 0) {
        // Another form of the answer, for whoever else reads it.
        message->ResetPosition();
        return;
    }
    for (std::string& line : lines) in.String(line);
    in.Int(noticeFlag).String(notice);
    // Everything is read before a label changes, so an answer that is cut short leaves the old
    // texts standing.
    if (!in) return;
    // Without the flag, a notice already on show stays until its timer ends. A new notice restarts
    // the full time.
    if (noticeFlag) {
        m_notice->SetText(notice.c_str(), true);
        RestartTimer(kNoticeMs);
    }
    for (int k = 0; k < kLines; ++k) m_lines[k]->SetText(lines[k].c_str(), true);
}

void CVideoInfoCtl::OnTimer() {
    m_notice->SetText("", true);
    KillTimer();
}

void CVideoInfoCtl::OnConnect(bool connected) {
    // A new connection needs the registration again as well as the question.
    if (connected) Request();
}
