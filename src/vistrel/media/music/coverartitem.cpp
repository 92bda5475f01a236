/*
 * Fetches and decodes the cover of a list row in separate steps, so that drawing never waits for
 * it. The first GetImage call sends the request and returns null, OnMessage only stores the bytes
 * of the answer, and DecodePending, called later, turns them into the picture that GetImage then
 * scales.
 */
#include "vistrel/media/music/coverartitem.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "core/msgreader.h"
#include "core/zvmsg.h"
#include "gfx/dibdc.h"
#include "gfx/jpegdecode.h"
#include "gfx/picturelimits.h"
#include "vistrel/media/music/coverartbrowser.h"

// Only the low byte counts. 0x12, a playable cover row, becomes 0x16, while 0x1A becomes 0x08,
// because searchable drops the other flags, the cover flag included.
int CCoverArtItem::RowFlags(int flags) {
    flags &= 0xFF;
    if (flags & kEntrySearchable) return kEntrySearchable;
    if (flags & kEntryPlayable) flags |= kEntryCanAdd;
    return flags;
}

CCoverArtItem::CCoverArtItem(const CCoverArtBrowser& browser, CZVServer& server, int index, const char* text,
                             int entryId, int indent, int flags)
    : CTextItem(index, text, static_cast<int>(std::char_traits<char>::length(text)), nullptr),
      CSocketSink(server),
      m_browser(browser),
      m_entryId(entryId),
      m_indent(std::max(0, indent)) {
    m_buttonMask = static_cast<uint8_t>(RowFlags(flags));
}

CCoverArtItem::~CCoverArtItem() {
    // A row can go while its answer is still due, so the server must forget it first.
    if (CZVServer* server = CSocketSink::GetServer()) server->UnregisterSink(this);
}

void CCoverArtItem::RequestCover() {
    // Set even when there is no server, so a row tries only once however often it is drawn.
    m_requestSent = true;
    CZVServer* server = CSocketSink::GetServer();
    if (!server) return;
    server->RegisterSink(this);
    CZVMSG message(GetId(), ZVM_AUDIO_GETCOVERARTQ);
    message.WriteInt(m_browser.GetSourceId());
    message.WriteInt(m_browser.GetCurrentNode());
    message.WriteInt(m_entryId);
    message.WriteInt(kCoverAction);
    server->Send(&message);
}

CDibDC* CCoverArtItem::GetImage(int side) {
    if (!m_image) {
        if (!m_requestSent) RequestCover();
        return nullptr;
    }
    if (side <= 0) return nullptr;
    // The scaled copy is kept until another side is asked for. The requested width is compared
    // because an image's own width can be one more than an odd side.
    if (!m_scaled || m_scaled->GetRequestedWidth() != side || m_scaled->GetHeight() != side)
        m_scaled = m_image->Scale(side, side, true);
    return m_scaled.get();
}

void CCoverArtItem::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_MESSAGES_GETNEWCOUNTA) return;
    message->ResetPosition();
    int32_t count = 0, width = 0, height = 0;
    // One answer ends the wait, even an unusable one.
    if (CSocketSink::GetServer()) CSocketSink::GetServer()->UnregisterSink(this);
    if (!CMsgReader(*message).Int(count).Int(width).Int(height)) return;
    // The byte count must be what the message holds.
    if (count <= 0 || count > message->GetRemaining()) return;
    m_bytes.assign(message->GetUnread(), message->GetUnread() + count);
    m_imageWidth = width;
    m_imageHeight = height;
}

int CCoverArtItem::DecodePending() {
    if (m_bytes.empty()) return 0;
    // The bytes leave the member before any check, so a refused picture is not tried again.
    const std::vector<uint8_t> bytes = std::move(m_bytes);
    m_bytes.clear();
    int width = 0, height = 0;
    // The picture's own header decides its size; an answer that declares another is refused.
    if (!ReadJpegSize(bytes.data(), bytes.size(), &width, &height) || width != m_imageWidth ||
        height != m_imageHeight || !WithinPictureLimits(width, height))
        return 1;
    auto image = std::make_unique<CDibDC>(width, height, 0, 0, false);
    // The image's rows are its row length apart, one more than an odd width.
    if (DecodeJpeg(bytes.data(), bytes.size(), image->GetBits(), image->GetWidth(), height, 1))
        m_image = std::move(image);
    return 1;
}
