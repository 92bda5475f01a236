/*
 * Mirrors a device's list in a scrolling text list. Request registers with the device and asks for
 * the list; each answer gives the row count, the top row and a few texts, and OnMessage fits the
 * rows, fills in the texts and moves the list to that top row. In the other direction OnScroll
 * only notes the movement, OnIdle reports the position once the list is at rest, and OnCommand
 * reports the chosen row.
 */
#include "vistrel/media/devices/medialistpage.h"

#include <algorithm>
#include <string>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "platform/clock.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/lists/scrollbar.h"
#include "widgets/window/gateway.h"

CMediaListPage::CMediaListPage(CZVWindow* parent, CZVRect rect, const CGatewayFace& gateway, int deviceId, int fontSize,
                               int visibleRows)
    : CTextList(parent, rect, kRowCommand),
      CSocketSink(*gateway.GetServer()),
      m_gateway(gateway),
      m_deviceId(deviceId),
      m_lastScrollTick(platform::GetTickCount()) {
    SetScrollBarWidth(GetScrollBarWidth() * 2);
    if (fontSize > 0) {
        SetFontSize(fontSize);
        SetRowFontSize(fontSize);
    }
    gateway.GetServer()->RegisterSink(this);
    Request();
    if (visibleRows > 0) {
        const int bevel = GetBevel();
        // The division rounds down and the height then gives up the remainder. With a height of
        // 310, a bevel of 5 and 7 rows, a row gets 300 / 7 = 42 and the list becomes 7 * 42 + 10 =
        // 304 high.
        const int rowHeight = (m_height - 2 * bevel) / visibleRows;
        m_height = visibleRows * rowHeight + 2 * bevel;
        SetRowHeight(rowHeight);
        SetSelectedRowHeight(rowHeight);
    }
}

CMediaListPage::~CMediaListPage() {
    m_gateway.Send(ZVM_MEDIA_UNREGISTERSOURCE, {m_deviceId, GetId()}, GetId());
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CMediaListPage::Request() {
    m_gateway.Send(ZVM_MEDIA_REGISTERSOURCE, {m_deviceId, GetId()}, GetId());
    m_gateway.Send(ZVM_MEDIA_GETLISTQ, {m_deviceId}, GetId());
}

void CMediaListPage::OnConnect(bool /*connected*/) { Request(); }

void CMediaListPage::Resize(int count) {
    // An unchanged count keeps the rows, their texts and the "Go" button, so an answer for another
    // stretch of the same list only adds its texts.
    if (AnnouncedRowCount(count) == GetCount()) return;
    RemoveAll(false);
    DeleteAllRowButtons();
    AnnounceRows(count);
    AddRowButton(kGoIcon, kIconLeftSquare, "Go", kGoCommand, false, RowButtonLayout::kSideBySide, 1);
}

std::unique_ptr<CListItem> CMediaListPage::MakeRow(int index) {
    return std::make_unique<CTextItem>(index, nullptr, 0, nullptr);
}

void CMediaListPage::OnMessage(CZVMSG* message) {
    if (message->GetId() != ZVM_MEDIA_GETLISTA) return;
    message->ResetPosition();
    int32_t count = 0, top = 0, unused = 0;
    if (!CMsgReader(*message).Int(count).Int(top).Int(unused)) return;
    Resize(count);
    for (int i = 0; i < kRowsPerAnswer; ++i) {
        // The sum is made in 64 bits so that a very large top cannot overflow. With 8 rows and top
        // 5, rows 5 to 7 are filled and 8 to 10 are skipped.
        const int64_t index = int64_t{top} + i;
        if (index < 0 || index >= GetCount()) continue;
        auto* row = static_cast<CTextItem*>(GetItemAt(static_cast<int>(index)));
        // Rows the answer holds no text for are left empty.
        std::string text;
        message->ReadString(text);
        row->SetText(text.c_str());
    }
    LayoutItems();
    UpdateScrollBar(nullptr, false);
    if (GetFirstVisibleItem() != top) {
        // The scroll position is in pixels: top 12 with rows 40 high gives 480.
        const int offset = std::clamp(top, 0, GetCount()) * GetRowHeight();
        SetScrollPos(offset);
        if (CZVScrollBar* bar = GetListScrollBar()) {
            bar->SetPosition(offset, false);
            bar->Redraw();
        }
    }
    RedrawRange(0, m_height);
}

void CMediaListPage::OnScroll(int position) {
    m_scrollPending = true;
    // Each scroll step restarts the settling time that OnIdle waits for.
    m_lastScrollTick = platform::GetTickCount();
    CTextList::OnScroll(position);
}

IdleResult CMediaListPage::OnIdle(bool busy) {
    // The position goes out once per movement, when no flick is running and the last step is more
    // than kScrollSettleMs old.
    if (m_scrollPending && GetFlickVelocity() == 0 && platform::TicksSince(m_lastScrollTick) > kScrollSettleMs) {
        m_gateway.Send(ZVM_MEDIA_SETLISTPOSITION, {m_deviceId, GetFirstVisibleItem()}, GetId());
        m_scrollPending = false;
    }
    return CTextList::OnIdle(busy);
}

int CMediaListPage::OnCommand(int id) {
    if (id == kGoCommand || id == kRowCommand)
        m_gateway.Send(ZVM_MEDIA_SELECTLISTITEM, {m_deviceId, GetSelectedIndex(), id == kGoCommand ? 1 : 0}, GetId());
    return 1;
}
