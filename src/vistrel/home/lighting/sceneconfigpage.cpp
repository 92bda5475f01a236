/*
 * Shows two lists, each filled from its own gateway answer. The constructor lays out the page,
 * registers it as a sink and asks for both lists; OnMessage hands each answer to its reader.
 * Adding or removing a device never edits the rows directly: the change goes to the gateway, and
 * RequestDevices then fetches the scene again. A row's place in that answer is also the number
 * under which its later changes are sent.
 */
#include "vistrel/home/lighting/sceneconfigpage.h"

#include "core/messages/lightingmessages.h"
#include "core/messages/schedulemessages.h"
#include "gfx/icon.h"
#include "gfx/zvdc.h"
#include "vistrel/home/lighting/lightingreaders.h"
#include "vistrel/home/lighting/lightswitch.h"
#include "vistrel/home/lighting/scenedevicerow.h"
#include "vistrel/home/schedule/schedulereaders.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zvradio.h"
#include "widgets/lists/scrollpanel.h"
#include "widgets/lists/textlist.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/mainwnd.h"

namespace {

constexpr int kRowInset = 2;

int Style(int styleClass, int index) { return CSetServer::CurrentStyle(styleClass, index); }

}  // namespace

CSceneConfigPage::CSceneConfigPage(CZVWindow* owner, CZVRect rect, CZVServer& server, int32_t sceneId)
    : CPopupWnd(owner, rect, kClassPage), CSocketSink(server), m_sceneId(sceneId) {
    const int f = Style(kClassPage, 7);
    SetFontSize(f);
    AddTitleBar("Configure Custom Scene", rect.w / 3);
    CZVRect upper;
    CPopupWnd::GetClientRect(&upper);
    // With a height of 400 each half gets 200, and the gap takes 10 from the lower one. A title
    // font of 20 then leaves 180 for the rows and 170 for the device list.
    CZVRect lower = upper.CutBottom(upper.h / 2, 0);
    lower.CutTop(CSceneDeviceRow::kLabelGap, 0);
    // The table holds pointers, so cutting off a title band shrinks upper and lower themselves;
    // what is left of them places the two lists below.
    const struct {
        CZVRect* part;
        const char* title;
    } parts[] = {{&upper, "Devices in Scene"}, {&lower, "All Devices"}};
    for (const auto& [part, title] : parts) {
        // The title's whole band: a font of f pixels needs them.
        CZVLabel* label = AddLabel(this, part->CutTop(f, 0), title, f);
        label->SetTextFormat(kTextLeft | kTextRight);
        label->SetTextColor(GetTextColor());
    }
    m_rows = &AddChild<CScrollPanel>(upper);
    m_devices = &AddChild<CTextList>(lower, kNoCommand);
    m_devices->SetSelectedRowHeight(2 * m_devices->GetFontSize());
    m_devices->AddRowButtonIcon(kStockPlus, kIconLeftNarrow, "Add Device to Scene", kAddDeviceId, false, nullptr,
                                RowButtonLayout::kSideBySide, 1);
    // The page becomes a sink before it asks, so that both answers can reach OnMessage.
    server.RegisterSink(this);
    CZVMSG ask(GetId(), ZVM_LIGHTS_GETDEVICESQ);
    ask.WriteInt(kLightsSwitchDevices);
    server.Send(&ask);
    RequestDevices();
}

CSceneConfigPage::~CSceneConfigPage() {
    // Answers may still be on their way when the popup closes, so the server must drop its pointer
    // to the page first.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CSceneConfigPage::RequestDevices() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG ask(GetId(), ZVM_SCENES_GETDEVICESQ);
    ask.WriteInt(m_sceneId);
    server->Send(&ask);
}

int CSceneConfigPage::OnCommand(int id) {
    // Without a selected row there is no device id to send, and the command only goes on to the
    // base class.
    if (id == kAddDeviceId && m_devices->GetSelected()) {
        const auto device = ItemDataAsNumber(m_devices->GetSelectedData());
        GatewayOf(this).Send(ZVM_SCENES_ADDDEVICE, {m_sceneId, device, 0}, GetId());
        // Asked after the add has been sent, so that the answer can already hold the new device.
        RequestDevices();
    } else if (id == CSceneDeviceRow::kRemovedId) {
        // The row has sent its own removal before passing this id up; only the refresh is left to
        // do.
        RequestDevices();
    }
    return CPopupWnd::OnCommand(id);
}

void CSceneConfigPage::OnMessage(CZVMSG* message) {
    if (!message) return;
    // Both readers take the message from its beginning.
    message->ResetPosition();
    if (message->GetId() == ZVM_LIGHTS_GETDEVICESA)
        TakeAllDevices(*message);
    else if (message->GetId() == ZVM_SCENES_GETDEVICESA)
        TakeSceneDevices(*message);
}

void CSceneConfigPage::TakeAllDevices(CZVMSG& message) {
    std::vector<CLightItemRecord> items;
    ReadLightItems(message, &items);
    // The list keeps each device's id as its item data.
    for (const CLightItemRecord& item : items)
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        m_devices->AddString(item.name.c_str(), NumberAsItemData(item.id));
    // Before the first paint a redraw is needless, because that paint shows the new entries
    // anyway.
    if (IsShown() && IsPaintedOnce()) m_devices->RedrawRange(0, m_devices->GetHeight());
}

void CSceneConfigPage::TakeSceneDevices(CZVMSG& message) {
    std::vector<CSceneDeviceRecord> devices;
    ReadSceneDevices(message, &devices);
    m_rows->ResetScroll();
    CZVRect row;
    m_rows->GetClientRect(&row);
    row.Deflate(kRowInset, 0);
    const int rowHeight = m_devices->GetRowHeight();
    // Must come before row.h is overwritten, as it still holds the visible height here. With rows
    // of 40 in a view of 200, four devices (160) keep the full width, while five (200) give up the
    // scroll bar's width. The 64-bit product cannot overflow for a long list.
    if (static_cast<int64_t>(devices.size()) * rowHeight >= row.h) row.w -= m_rows->GetScrollBarWidth();
    row.h = rowHeight;
    for (size_t i = 0; i < devices.size(); ++i) {
        const CSceneDeviceRecord& device = devices[i];
        // The index i becomes the row number in the level and remove messages, so the rows must
        // keep the order of the answer; sorting them would address the wrong devices.
        m_rows->AddChild<CSceneDeviceRow>(row, device.name.c_str(), m_sceneId, static_cast<int32_t>(i), device.value,
                                          device.flags);
        row.y += rowHeight;
    }
    if (IsShown() && IsPaintedOnce()) m_rows->Redraw();
}
