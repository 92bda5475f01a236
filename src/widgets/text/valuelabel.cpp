/*
 * Shows one item's value: the constructor registers for server messages and sends a query, and
 * OnMessage turns each matching answer into text.
 */
#include "widgets/text/valuelabel.h"

#include "core/messages/toolkitmessages.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr COLORREF kValueTextColor = 0xFFFFFF;

}  // namespace

CValueLabel::CValueLabel(CZVWindow* parent, CZVRect rect, int itemId)
    : CZVLabel(parent, rect, "", kClassPage), CSocketSink(*GatewayOf(parent).GetServer()), m_itemId(itemId) {
    TakeParentFace();
    SetTextColor(kValueTextColor);
    // Registered before the query goes out, so the answer finds the label listening.
    GetServer()->RegisterSink(this);
    GatewayOf(this).Send(ZVM_DEVICE_GETVALUEQ, {itemId}, GetId());
}

void CValueLabel::OnMessage(CZVMSG* message) {
    if (message->GetId() != ZVM_DEVICE_GETVALUEA) return;
    int32_t item = 0, value = 0;
    // The item is read before the value, in message order.
    if (!message->ReadInt(item) || !message->ReadInt(value) || item != m_itemId) return;
    CZVString text;
    text.Format("%d", value);
    SetText(text, true);
}
