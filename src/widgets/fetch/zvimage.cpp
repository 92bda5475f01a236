/*
 * Requests one picture from the server, decodes the answer and serves it at the sizes asked for.
 * The constructor registers the sink and sends the request; OnMessage decodes the answer, stores
 * it through SetPicture and tells the waiters. GetDib either lists a waiter and returns at once
 * or, without one, polls until the picture comes. m_pending marks a request still awaiting its
 * answer, and both GetDib and OnConnect decide by it.
 */
#include "widgets/fetch/zvimage.h"

#include <utility>

#include "gfx/alphadibdc.h"
#include "gfx/dibdc.h"
#include "gfx/gifdecode.h"
#include "gfx/jpegdecode.h"
#include "gfx/picturelimits.h"
#include "gfx/pngdecode.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "widgets/fetch/zvimagehost.h"

namespace {

// How long one poll of a blocking fetch waits for the socket (ms).
constexpr uint32_t kFetchStep = 10;

// The file starts after these many integers of the answer.
int HeaderInts(uint16_t id) {
    switch (id) {
    case ZVM_IMAGE_GETTINTEDA:
    case ZVM_IMAGE_GETBLENDEDA:
    case ZVM_IMAGE_IMAGEDATA: return 3;
    case ZVM_IMAGE_GETPLAINA:
    case ZVM_IMAGE_GETSKINA:
    case ZVM_IMAGE_GETSKIN2A: return 4;
    // Zero marks a message that carries no picture, and OnMessage skips it.
    default: return 0;
    }
}

}  // namespace

CZVImage::CZVImage(CZVServer& server, const CZVString& name, COLORREF colour1, COLORREF colour2, int kind, int extraKey,
                   int sentValue)
    : CSocketSink(server),
      m_name(name),
      m_colour1(colour1),
      m_colour2(colour2),
      m_kind(kind),
      m_sentValue(sentValue),
      m_extraKey(extraKey) {
    SetBusy(true);
    // Registered before sending, so that the answer finds its sink. If sending fails the picture
    // stays registered, and OnConnect sends the request again later.
    server.RegisterSink(this);
    if (!SendRequest()) {
        m_pending = false;
        SetBusy(false);
    }
}

// The base unregisters the sink if no answer did.
CZVImage::~CZVImage() = default;

int CZVImage::SendRequest() {
    CZVServer* server = GetServer();
    CZVString name = m_name;
    const bool themed = ImageHost().IsThemed();
    uint16_t id;
    switch (m_kind) {
    case kTinted: id = ZVM_IMAGE_GETTINTEDQ; break;
    case kBlended: id = ZVM_IMAGE_GETBLENDEDQ; break;
    case kPlain: id = ZVM_IMAGE_GETPLAINQ; break;
    // The skin kinds use their own requests only with a themed host.
    case kSkin: id = themed ? ZVM_IMAGE_GETSKINQ : ZVM_IMAGE_GETTINTEDQ; break;
    case kSkin2: id = themed ? ZVM_IMAGE_GETSKIN2Q : ZVM_IMAGE_GETTINTEDQ; break;
    default: ReportAssert("zvimage", 414, AssertReach::kGateway); return 1;
    }
    CZVMSG request(GetId(), id);
    request.WriteString(name.GetAnsi());
    // The kinds other than these two send the name alone.
    if (m_kind == kTinted || m_kind == kBlended) {
        request.WriteColor(m_colour1);
        if (m_kind == kBlended) request.WriteColor(m_colour2);
        request.WriteInt(m_sentValue);
    }
    return server && server->Send(&request);
}

// Names compare without case, the other keys exactly. The extra key is not part of the request; it
// only keeps otherwise equal pictures apart.
int CZVImage::Matches(const CZVString& name, COLORREF colour1, COLORREF colour2, int kind, int extraKey,
                      int sentValue) const {
    return m_name.CompareNoCase(name) == 0 && m_colour1 == colour1 && m_colour2 == colour2 && m_kind == kind &&
           m_extraKey == extraKey && m_sentValue == sentValue;
}

// A 64 by 64 picture asked for at 32 by 32 stays as it is; at 128 by 128 it is replaced for good.
// Sizes of zero or less, such as the -1 from GetScaled, change nothing.
void CZVImage::EnlargeTo(int w, int h) {
    if (w <= 0 || h <= 0 || !m_image) return;
    if (m_image->GetWidth() >= w && m_image->GetHeight() >= h) return;
    if (std::unique_ptr<CDibDC> larger = m_image->ScaleNearest(w, h)) SetPicture(std::move(larger));
}

// The scaled copies were made from the old picture, so they go with it; callers that share one
// keep it alive. Pointers returned earlier by GetDib end here. A null picture is accepted and
// means there is none.
void CZVImage::SetPicture(std::unique_ptr<CDibDC> picture) {
    m_image = std::move(picture);
    m_scaled.clear();
}

CDibDC* CZVImage::GetDib(CPaintWindow* waiter, int w, int h) {
    if (m_image) {
        EnlargeTo(w, h);
        return m_image.get();
    }
    CZVServer* server = GetServer();
    // With no answer to come, neither listing the waiter nor polling would help.
    if (!server || !server->IsConnected() || !m_pending) return nullptr;
    if (waiter) {
        // A window that asks on each paint is listed once, so it is notified once.
        if (!m_waiters.Contains(waiter)) m_waiters.AddTail(waiter);
        return nullptr;
    }
    const uint32_t start = platform::GetTickCount();
    // m_pending ends the wait early when the server answers with an error or with a file that
    // cannot be decoded.
    while (platform::TicksSince(start) < kFetchTimeout && !m_image && m_pending) {
        // Each poll waits for the socket a while, and ends as soon as the picture's data arrives.
        if (server->Poll(nullptr, GetId(), kFetchStep) == CZVServer::kPollDown) return nullptr;
        if (!server->IsConnected()) return nullptr;
    }
    EnlargeTo(w, h);
    return m_image.get();
}

std::shared_ptr<CDibDC> CZVImage::GetScaled(CPaintWindow* waiter, int w, int h) {
    // The size of -1 keeps GetDib from enlarging the shared picture, so scaling starts from the
    // picture as it stands.
    CDibDC* picture = GetDib(waiter, -1, -1);
    if (!picture) return nullptr;
    for (const Scaled& scaled : m_scaled)
        if (scaled.w == w && scaled.h == h) return scaled.picture;
    std::shared_ptr<CDibDC> made = picture->Scale(w, h, true);
    // A failed scaling is not remembered, so the next call tries again.
    if (made) m_scaled.push_back({w, h, made});
    return made;
}

int CZVImage::GetWidth() const { return m_image ? m_image->GetWidth() : 0; }

void CZVImage::EndRequest() {
    m_pending = false;
    SetBusy(false);
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

// Used when the answer names no type. "photo.JPEG" gives kTypeJpeg through its last four letters,
// and a name without a known ending counts as GIF.
int CZVImage::TypeFromName() const {
    if (m_name.Right(3).CompareNoCase("PNG") == 0) return kTypePng;
    if (m_name.Right(3).CompareNoCase("JPG") == 0 || m_name.Right(4).CompareNoCase("JPEG") == 0) return kTypeJpeg;
    return kTypeGif;
}

// A three-integer header holds width, height and length; a four-integer one puts the type before
// them. The file follows, so these reads have to keep their order. Null means that the answer
// could not be used.
std::unique_ptr<CDibDC> CZVImage::DecodeAnswer(CZVMSG* message) const {
    int32_t type = TypeFromName(), width = 0, height = 0, length = 0;
    const int typed = HeaderInts(message->GetId()) == 4;
    message->ResetPosition();
    if ((typed && !message->ReadInt(type)) || !message->ReadInt(width) || !message->ReadInt(height) ||
        !message->ReadInt(length))
        return nullptr;
    // The file is what the answer holds, whatever its length field claims.
    if (length < 0 || length > message->GetRemaining()) return nullptr;
    const uint8_t* file = message->GetUnread();
    switch (type) {
    case kTypeGif: return DecodeGif(file, static_cast<size_t>(length), m_gifTransparency);
    case kTypePng: return DecodePng(file, static_cast<size_t>(length));
    case kTypeJpeg: {
        // Only JPEG is decoded into a bitmap made beforehand at the size the answer states, so
        // that size is checked before memory is taken for it.
        if (!WithinPictureLimits(width, height)) return nullptr;
        auto dib = std::make_unique<CDibDC>(width, height, 0, 0, false);
        if (!dib->GetBits() ||
            !DecodeJpeg(file, static_cast<size_t>(length), dib->GetBits(), dib->GetWidth(), dib->GetHeight(), 1))
            return nullptr;
        return dib;
    }
    default: return nullptr;
    }
}

// Every waiter gets the picture, whatever the others answer: each window
// shows it on its own.
void CZVImage::NotifyWaiters() {
    ZVPOSITION position = m_waiters.GetHeadPosition();
    while (position) {
        // GetNext moves the position on before the waiter is notified. The waiter may be gone by
        // now, so its pointer is handed to the host, which looks it up, and is not followed here.
        auto* waiter = m_waiters.GetNext(position);
        ImageHost().NotifyImageReady(waiter, m_image.get());
    }
}

void CZVImage::OnMessage(CZVMSG* message) {
    const uint16_t id = message->GetId();
    // The request ends without a picture, and the waiters are not told.
    if (id == ZVM_SESSION_NODATA || id == ZVM_SESSION_ERROR) {
        EndRequest();
        return;
    }
    if (HeaderInts(id) == 0) return;
    if (m_image) ReportAssert("zvimage", 105, AssertReach::kGateway);
    m_pending = false;
    SetBusy(false);
    SetPicture(DecodeAnswer(message));
    EndRequest();
    // A failed decode leaves m_image null. As m_pending is already false, later GetDib calls then
    // return null without waiting.
    if (m_image) NotifyWaiters();
}

void CZVImage::OnConnect(bool connected) {
    if (!connected) {
        // The answer is lost with the connection, so GetDib stops waiting for it; clearing the
        // flag also lets the next connection ask again.
        m_pending = false;
        return;
    }
    // Asked again, the picture is on its way: callers wait for it again.
    if (m_pending || m_image || !SendRequest()) return;
    m_pending = true;
    SetBusy(true);
}

// The returned function keeps a reference to the server, which must outlive it. Each call makes a
// separate picture that the caller owns, outside the icon cache's sharing.
PictureFetch PlainPictures(CZVServer& server) {
    return [&server](const CZVString& name) {
        auto picture = std::make_unique<CZVImage>(server, name, 0, 0, CZVImage::kPlain, 0, 0);
        // The request is already out, but the flag is read when the answer is decoded, so setting
        // it here is in time.
        picture->SetGifTransparency(false);
        return std::unique_ptr<CFetchedPicture>(std::move(picture));
    };
}
