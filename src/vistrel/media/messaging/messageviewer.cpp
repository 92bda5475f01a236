/*
 * Joins a message list with mark, delete and check buttons, a status line and, for one of the two
 * control types, a panel showing the selected message. The list reports touches and reloads as
 * commands, which lead through OnCommand to ShowSelection and then to UpdateButtons. Marking and
 * deleting only send requests; the rows change when the list loads again. An unread message is
 * marked read after it has been shown long enough, or, in the type with a body, when the user
 * moves to another row. m_pendingRead holds that message by key, since its row can change
 * meanwhile.
 */
#include "vistrel/media/messaging/messageviewer.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "gfx/dibdc.h"
#include "gfx/jpegdecode.h"
#include "gfx/picturelimits.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/lists/scrollpanel.h"
#include "widgets/pictures/dibwnd.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kStripHeight = 30;
constexpr int kGap = 4;
constexpr int kButtonWidth = 100;
constexpr int kStatusBevelType = 2;
// The mark button's captions: without a selection, for an unread and for a read message.
constexpr const char* kViewerMarkCaption = "Mark As...";
constexpr const char* kViewerMarkReadCaption = "Mark As Read";
constexpr const char* kViewerMarkUnreadCaption = "Mark As Unread";
enum PartType : int32_t { kTextPart = 1, kJpegPart = 3, kLastPartType = 5 };

}  // namespace

// Breaks by characters, not at words, filling each line while it measures less than the width. Ten
// characters of 10 pixels at width 35 give lines of 3, 3, 3 and 1. An empty text gives no lines.
std::vector<std::string> BreakMessageLines(const std::string& text, int width,
                                           const std::function<int(const char*, int)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const char* rest = text.c_str() + start;
        const int left = static_cast<int>(text.size() - start);
        int take = left;
        if (measure(rest, left) >= width) {
            take = 0;
            while (take + 1 < left && measure(rest, take + 1) < width) ++take;
            // At least one character is taken even if it is too wide; otherwise start would not
            // advance and the loop would never end.
            take = std::max(take, 1);
        }
        lines.emplace_back(rest, static_cast<size_t>(take));
        start += static_cast<size_t>(take);
    }
    return lines;
}

CMessageViewerCtl::CMessageViewerCtl(CZVWindow* parent, CZVRect rect, int fontSize, int32_t listId, int controlType,
                                     CZVServer& server)
    : CZVWindow(parent, rect, parent ? parent->GetStyleClass() : kClassDefault),
      CSocketSink(server),
      m_listId(listId),
      m_hasBody(controlType == kBodyType),
      m_shownSince(platform::GetTickCount()) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    SetFontSize(fontSize);
    CZVRect area;
    GetClientRect(&area);
    // The order of the cuts sets the layout: the strip comes off the bottom, then the buttons come
    // off its right end with Mark outermost, and the status label takes what is left.
    CZVRect strip = area.CutBottom(kStripHeight, kGap);
    m_mark = Add3DButtonDefault(this, strip.CutRight(kButtonWidth + kGap, kGap), kMark, kClassSmallButton,
                                kViewerMarkCaption);
    m_delete =
        Add3DButtonDefault(this, strip.CutRight(kButtonWidth + kGap, kGap), kDelete, kClassSmallButton, "Delete");
    m_checkNow =
        Add3DButtonDefault(this, strip.CutRight(kButtonWidth + kGap, kGap), kCheckNow, kClassSmallButton, "Check Now");
    FitButtonCaptions();
    m_status = AddLabelClass(this, strip, "", fontSize, kClassMediumButton);
    m_status->SetBevelType(kStatusBevelType);
    // The body's place is reserved now, but the panel itself is made at the first ShowSelection.
    // Without a body the list keeps the whole area.
    if (m_hasBody) m_viewRect = area.CutBottom(area.h / 2, kGap);
    m_list = &AddChild<CMessageList>(area, kRowTouched, kReloaded, listId, server);
    m_list->SetFontSize(fontSize);
    m_list->SetRowFontSize(fontSize);
    // Rows are one and a half times the font size, rounded down: 12 gives 18 and 13 gives 19.
    m_list->SetRowHeight(fontSize * 15 / 10);
    m_list->SetSelectedRowHeight(fontSize * 15 / 10);
    // Registered before the request goes out, so that the answer with the title can reach
    // OnMessage.
    server.RegisterSink(this);
    CZVMSG request(GetId(), ZVM_MESSAGES_OPENVIEWERQ);
    request.WriteInt(listId);
    server.Send(&request);
    UpdateButtons(false, false);
    SetTimer(kTimerInterval);
}

CMessageViewerCtl::~CMessageViewerCtl() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

// Finds one font size for all three buttons. The mark button is measured with its longest caption,
// so the size still fits when UpdateButtons changes the text.
void CMessageViewerCtl::FitButtonCaptions() {
    const std::pair<CZV3DButton*, const char*> widest[] = {
        {m_mark, kViewerMarkUnreadCaption}, {m_delete, "Delete"}, {m_checkNow, "Check Now"}};
    CCaptionFitter fitter(m_mark);
    for (const auto& [button, caption] : widest) {
        CZVRect inner;
        button->GetInnerRect(&inner);
        fitter.AddCaption(caption, inner);
    }
    const int size = fitter.FindFontSize(1, 1, m_mark->GetFontSize());
    for (const auto& [button, caption] : widest) button->SetFontSize(size);
}

void CMessageViewerCtl::UpdateButtons(bool redraw, bool keepPending) {
    const int row = m_list->GetSelectedIndex();
    m_delete->Enable(row >= 0, redraw);
    m_mark->Enable(row >= 0, redraw);
    CZVString caption(kViewerMarkCaption);
    if (row >= 0 && m_list->GetState(row) == CMessageList::kUnread) {
        caption = kViewerMarkReadCaption;
        // Notes the unread message now selected, to be marked read when the user leaves it. A
        // reload passes keepPending: a message the user has just marked unread comes back as
        // unread with the reload, and must not be noted again by it.
        if (!keepPending) m_pendingRead = m_list->GetKey(row);
    } else if (row >= 0) {
        caption = kViewerMarkUnreadCaption;
    }
    // The text is set only when it differs, which spares a needless redraw.
    if (m_mark->GetText().Compare(caption) != 0) m_mark->SetText(caption, redraw);
}

// Names the message by its row in the current list, so the row must be looked up just before the
// call.
void CMessageViewerCtl::SendState(int row, int state) {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(GetId(), ZVM_MESSAGES_SETSTATE);
    message.WriteInt(m_listId);
    message.WriteInt(row);
    message.WriteInt(state);
    server->Send(&message);
}

int CMessageViewerCtl::OnCommand(int id) {
    const int row = m_list->GetSelectedIndex();
    switch (id) {
    case kMark:
    case kDelete:
        if (row < 0) break;
        if (id == kDelete)
            SendState(row, kSetDeleted);
        else
            SendState(row, m_list->GetState(row) != CMessageList::kRead ? kSetRead : kSetUnread);
        // An explicit mark or delete replaces the automatic ones: the noted message is forgotten
        // and the timer's marking is off until ShowSelection arms it again.
        m_pendingRead.reset();
        m_autoReadArmed = false;
        break;
    case kCheckNow:
        if (CZVServer* server = GetServer()) {
            CZVMSG message(GetId(), ZVM_MESSAGES_CHECKNOW);
            message.WriteInt(m_listId);
            server->Send(&message);
        }
        break;
    case kRowTouched:
    case kReloaded: ShowSelection(id); break;
    default: break;
    }
    // Must follow ShowSelection, which still needs the old m_pendingRead; this call may replace it
    // with the newly selected message.
    UpdateButtons(true, id == kReloaded);
    return id;
}

void CMessageViewerCtl::ShowSelection(int id) {
    // The time towards automatic reading starts over with each touch and each reload.
    m_shownSince = platform::GetTickCount();
    m_autoReadArmed = true;
    // The type without a body stops here: it fetches no message and marks none when the user moves
    // on, though OnTimer still applies to it.
    if (!m_hasBody) return;
    if (m_body) {
        m_body->ResetScroll();
    } else {
        m_body = &AddChild<CScrollPanel>(m_viewRect);
        // A viewer already on the screen shows its new body at once; one not yet painted shows it
        // with its first paint.
        if (IsPaintedOnce() && IsShown()) m_body->Redraw();
    }
    const int row = m_list->GetSelectedIndex();
    CZVServer* server = GetServer();
    if (row >= 0 && server) {
        CZVMSG request(GetId(), ZVM_MESSAGES_GETMESSAGEQ);
        request.WriteInt(m_listId);
        request.WriteInt(row);
        server->Send(&request);
    }
    // Only a touch counts as moving away, not a reload. Going from unread A to B finds A's present
    // row and marks it read; touching A again leaves it alone, because pending equals row.
    if (id != kRowTouched || !m_pendingRead) return;
    // The message the user moved away from, wherever it is now; gone: nothing.
    const int pending = m_list->FindRow(*m_pendingRead);
    m_pendingRead.reset();
    if (pending >= 0 && pending != row) SendState(pending, kSetRead);
}

void CMessageViewerCtl::OnTimer() {
    if (!m_autoReadArmed || platform::TicksSince(m_shownSince) <= kAutoReadAfter) return;
    const int row = m_list->GetSelectedIndex();
    if (row < 0 || m_list->GetState(row) != CMessageList::kUnread) return;
    SendState(row, kSetRead);
    m_pendingRead.reset();
    // The list shows the message as unread until it reloads, so restarting the clock keeps the
    // next timer ticks from sending the same mark again.
    m_shownSince = platform::GetTickCount();
}

void CMessageViewerCtl::OnMessage(CZVMSG* message) {
    message->ResetPosition();
    if (message->GetId() == ZVM_MESSAGES_GETMESSAGEA)
        ReadBody(message);
    else if (message->GetId() == ZVM_MESSAGES_OPENVIEWERA)
        ReadTitle(message);
}

void CMessageViewerCtl::ReadTitle(CZVMSG* message) {
    int32_t id = 0;
    std::string title;
    // Titles for other message boxes are ignored.
    if (!message->ReadInt(id) || id != m_listId || !message->ReadString(title)) return;
    m_status->SetText(CZVString(title.c_str()), 1);
}

// Reads a part count and then the parts, each led by its type. Text parts hold their own string
// count, the others a byte size and the bytes. y runs down the panel and is shared by text and
// pictures, so parts stack in message order.
void CMessageViewerCtl::ReadBody(CZVMSG* message) {
    if (!m_hasBody || !m_body) return;
    CZVRect client;
    m_body->GetClientRect(&client);
    const int f = GetFontSize();
    const int textLeft = client.x + f;
    const int textWidth = client.w - 2 * f;
    int y = client.y;
    int32_t parts = 0;
    if (!message->ReadInt(parts)) return;
    // A part count larger than the message holds does no harm to the loop, which breaks at the
    // first type it can't read.
    for (int32_t i = 0; i < parts; ++i) {
        int32_t type = 0;
        if (!message->ReadInt(type)) break;
        if (type == kTextPart) {
            AddTextLines(message, textLeft, textWidth, &y);
            continue;
        }
        // A type outside 1 to 5 ends the reading, but the parts before it are still shown by the
        // Redraw below.
        if (type < kTextPart || type > kLastPartType) break;
        int32_t size = 0;
        // The size is checked against the bytes left before the vector is allocated.
        if (!message->ReadInt(size) || size < 0 || size > message->GetRemaining()) break;
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        if (size > 0 && !message->ReadBytes(bytes.data(), size)) break;
        // Other types in the range are read past and dropped, so that the next part starts at the
        // right place.
        if (type == kJpegPart) AddPicture(bytes, textLeft, &y);
    }
    m_body->Redraw();
}

void CMessageViewerCtl::AddTextLines(CZVMSG* message, int textLeft, int textWidth, int* y) {
    const int f = GetFontSize();
    int32_t count = 0;
    if (!message->ReadInt(count)) return;
    // Measures with the same font size the labels get; if the two differed, lines would break at
    // the wrong place.
    CTextMeasure font;
    font.SetFont(f, 0, 1);
    const auto measure = [&font](const char* text, int n) { return font.GetTextExtent(text, n).cx; };
    // Each string takes at least its 4-byte length.
    ReadRecords(*message, count, 4, [&](int32_t) {
        std::string text;
        if (!message->ReadString(text)) return false;
        // An empty string yields no line, so it adds neither a label nor height.
        for (const std::string& line : BreakMessageLines(text, textWidth, measure)) {
            auto& label = m_body->AddChild<CZVLabel>(CZVRect(textLeft, *y, textWidth, f), CZVString(line.c_str()),
                                                     m_body->GetStyleClass());
            label.SetFontSize(f);
            label.SetTextFormat(kTextLeft);
            *y += f;
        }
        return true;
    });
}

void CMessageViewerCtl::AddPicture(const std::vector<uint8_t>& jpeg, int textLeft, int* y) {
    int width = 0;
    int height = 0;
    // The limits are checked on the size in the JPEG's header, before a surface of that size is
    // made. The picture is shown unscaled.
    if (jpeg.empty() || !ReadJpegSize(jpeg.data(), jpeg.size(), &width, &height) || !WithinPictureLimits(width, height))
        return;
    // Joins the body only once decoded: a picture that fails goes without touching its scroll range.
    auto picture = std::make_unique<CDibWnd>(m_body, CZVRect(textLeft, *y, width, height), m_body->GetStyleClass());
    CDibDC* surface = picture->GetSurface();
    if (!surface || !DecodeJpegWithProgress(jpeg.data(), jpeg.size(), surface->GetBits(), surface->GetWidth(),
                                            surface->GetHeight(), 0, 0, 1, nullptr))
        return;
    // Until this point the unique_ptr owns the picture, so an early return destroys it, and y
    // stays put so that no gap is left.
    m_body->AddChild(std::move(picture));
    *y += height;
}

std::unique_ptr<CZVWindow> MakeMessageViewer(CPageControlArgs& args) {
    CZVServer* server = GatewayOf(args.parent).GetServer();
    if (!server) return nullptr;
    return std::make_unique<CMessageViewerCtl>(args.parent, args.rect, args.fontSize, args.desc.GetId(),
                                               args.desc.GetType(), *server);
}

void RegisterMessageControls() {
    // Both types share one maker; the descriptor's type later decides whether the viewer has a
    // body.
    static constexpr CControlMakerRow kControls[] = {
        {CMessageViewerCtl::kListType, MakeMessageViewer, kSkipCommon},
        {CMessageViewerCtl::kBodyType, MakeMessageViewer, kSkipCommon},
    };
    RegisterControlMakers(kControls);
}
