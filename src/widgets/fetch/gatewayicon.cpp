/*
 * Fetches an icon's description over the server connection and turns the answer into shapes or a
 * decoded picture. The state drives it: Request moves kNotRequested to kAsked, and OnMessage moves
 * on to kLoaded or kFailed. The icon stays registered as a sink while it waits, which is how
 * OnConnect can ask again after a lost connection. Answers run through ReadReply into ReadShapes
 * or ReadPicture, and then the owner is repainted and the waiting copies are filled.
 */
#include "widgets/fetch/gatewayicon.h"

#include "core/messages/coremessages.h"
#include "core/messages/toolkitmessages.h"
#include "core/msgreader.h"
#include "gfx/iconshape.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "widgets/fetch/zvimagehost.h"

namespace {

// How long one poll of a blocking wait for the icon waits for the socket (ms).
constexpr uint32_t kWaitStep = 25;

// The drawing's shape of a shape type of the icon answer; an unknown type
// only widens the bounds, as an invisible shape does.
int ShapeOfWire(int32_t type) {
    switch (type) {
    case iconwire::kRect: return CIconShape::kRect;
    case iconwire::kTriangleLeft: return CIconShape::kTriangleLeft;
    case iconwire::kTriangleRight: return CIconShape::kTriangleRight;
    case iconwire::kTriangleUp: return CIconShape::kTriangleUp;
    case iconwire::kTriangleDown: return CIconShape::kTriangleDown;
    case iconwire::kEllipse: return CIconShape::kEllipse;
    case iconwire::kBandDown: return CIconShape::kBandDown;
    case iconwire::kBandUp: return CIconShape::kBandUp;
    case iconwire::kBandDownAcross: return CIconShape::kBandDownAcross;
    case iconwire::kBandUpAcross: return CIconShape::kBandUpAcross;
    case iconwire::kEllipseMask: return CIconShape::kEllipseMask;
    default: return CIconShape::kInvisible;
    }
}

// The shape type of the icon answer that stands for a drawing's shape.
int32_t WireOfShape(int type) {
    switch (type) {
    case CIconShape::kRect: return iconwire::kRect;
    case CIconShape::kTriangleLeft: return iconwire::kTriangleLeft;
    case CIconShape::kTriangleRight: return iconwire::kTriangleRight;
    case CIconShape::kTriangleUp: return iconwire::kTriangleUp;
    case CIconShape::kTriangleDown: return iconwire::kTriangleDown;
    case CIconShape::kEllipse: return iconwire::kEllipse;
    case CIconShape::kBandDown: return iconwire::kBandDown;
    case CIconShape::kBandUp: return iconwire::kBandUp;
    case CIconShape::kBandDownAcross: return iconwire::kBandDownAcross;
    case CIconShape::kBandUpAcross: return iconwire::kBandUpAcross;
    case CIconShape::kEllipseMask: return iconwire::kEllipseMask;
    // A shape not named above goes out as invisible, which ShapeOfWire's default turns back into
    // kInvisible.
    default: return iconwire::kInvisible;
    }
}

}  // namespace

// Nothing is registered or sent yet; Request does both.
CGatewayIcon::CGatewayIcon(CZVServer& server) : CSocketSink(server) {}

// The sink's base unregisters the icon if no answer did.
CGatewayIcon::~CGatewayIcon() = default;

void CGatewayIcon::Unregister() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CGatewayIcon::Load(const CZVString& name) {
    SetName(name);
    Request();
}

void CGatewayIcon::Request() {
    CZVServer* server = GetServer();
    if (!server || server->IsConnecting()) return;
    // Only an unrequested icon may ask, so a caller that wants to repeat a request has to set the
    // state back first, as AskAgainIfUnanswered does.
    if (GetState() != kNotRequested) {
        ReportAssert("icon", 982, AssertReach::kGateway);
        return;
    }
    // Registered until answered, so that a connection made (or made again)
    // later asks once more.
    if (!server->IsRegistered(this)) server->RegisterSink(this);
    // Without a connection the icon stays registered and unrequested, and OnConnect sends the
    // request later.
    if (!server->IsConnected()) return;
    CZVMSG request(GetId(), ZVM_IMAGE_GETICONQ);
    CZVString name = GetName();
    request.WriteString(name.GetAnsi());
    // A failed send leaves the state at kNotRequested, so the next connection tries again.
    if (!server->Send(&request)) return;
    SetState(kAsked);
    m_askTick = platform::GetTickCount();
}

// Repeats a request once kWaitTimeout has passed since m_askTick: asked at tick 1000, it is not
// sent again before tick 6000. A silent server holds the repeat back for as long as it is silent.
void CGatewayIcon::AskAgainIfUnanswered() {
    CZVServer* server = GetServer();
    if (GetState() != kAsked || !server || !server->GetSocket()) return;
    if (platform::TicksSince(m_askTick) < kWaitTimeout || server->IsSilent()) return;
    // Request refuses any state but kNotRequested, so the state has to be reset before the call.
    SetState(kNotRequested);
    Request();
}

void CGatewayIcon::OnConnect(bool connected) {
    if (!connected) {
        // The answer is lost with the connection.
        if (GetState() == kAsked) SetState(kNotRequested);
        return;
    }
    if (GetState() == kNotRequested) Request();
}

// A copy with a source leaves the waiting to that source, as the request is the source's own.
// Otherwise the loop polls until OnMessage changes the state. An icon that was not asked for, or
// that failed, returns 0 without polling.
int CGatewayIcon::WaitLoaded() {
    if (GetSource()) return GetSource()->WaitLoaded();
    CZVServer* server = GetServer();
    // A silent gateway would only be waited out.
    if (GetState() == kAsked && server && server->IsSilent()) return 0;
    const uint32_t start = platform::GetTickCount();
    while (GetState() == kAsked) {
        // Giving up here leaves the state at kAsked, so a late answer is still taken and
        // AskAgainIfUnanswered can still repeat the request.
        if (!server || !server->IsConnected() || platform::TicksSince(start) > kWaitTimeout) return 0;
        // Each poll waits for the socket a while, and ends as soon as the answer arrives.
        if (server->Poll(nullptr, GetId(), kWaitStep) == CZVServer::kPollDown) {
            // Back to unrequested, so that OnConnect asks again.
            SetState(kNotRequested);
            return 0;
        }
    }
    return GetState() == kLoaded;
}

void CGatewayIcon::CopyFrom(CZVIcon* other) {
    if (!other || other == this) return;
    // An answer still on its way would otherwise replace the data copied here.
    if (GetState() == kAsked) Unregister();
    CZVIcon::CopyFrom(other);
}

// The copy starts unregistered and sends no request of its own; CopyOfCachedIcon links it to the
// cached icon afterwards.
std::unique_ptr<CZVIcon> CGatewayIcon::Clone() {
    CZVServer* server = GetServer();
    if (!server) return nullptr;
    auto copy = std::make_unique<CGatewayIcon>(*server);
    copy->CopyFrom(this);
    return copy;
}

void CGatewayIcon::OnMessage(CZVMSG* message) {
    if (!message) return;
    if (message->GetId() == ZVM_IMAGE_GETICONA) {
        ReadReply(message);
        // The data and the state are set before the owner is repainted and the copies are filled,
        // since both of those use them. An answer that ended early also counts as loaded.
        SetState(kLoaded);
        Unregister();
        RepaintOwner();
        FillCopies();
    } else if (message->GetId() == ZVM_SESSION_ERROR && message->GetSenderId() == GetId()) {
        // OnConnect asks only from kNotRequested, so a refused icon is not asked for again on
        // reconnection.
        SetState(kFailed);
        Unregister();
    }
}

// The fields go out in the order in which ReadReply and ReadShapes take them for a themed host:
// kind, count, then for each shape the rectangle, type, parameter and colour.
int CGatewayIcon::Write(CZVMSG* message) const {
    message->WriteInt(GetKind());
    message->WriteInt(GetShapeCount());
    for (int i = 0; i < GetShapeCount(); ++i) {
        const CIconShape& s = GetShape(i);
        for (int32_t v : {s.rect.x, s.rect.y, s.rect.w, s.rect.h, WireOfShape(s.type), s.param}) message->WriteInt(v);
        message->WriteColor(s.colour);
    }
    return 1;
}

void CGatewayIcon::ReadReply(CZVMSG* message) {
    // Whatever the icon held goes first, so an unreadable answer leaves it empty instead of mixing
    // old and new shapes.
    ClearToVector();
    message->ResetPosition();
    // Without a theme the answer starts with four integers that are skipped, and its colours are
    // raw bytes. No kind is read, so such an answer is always taken as shapes.
    if (!ImageHost().IsThemed()) {
        int32_t skipped = 0;
        CMsgReader head(*message);
        if (head.Int(skipped).Int(skipped).Int(skipped).Int(skipped)) ReadShapes(message, true);
        return;
    }
    int32_t kind = 0;
    if (!message->ReadInt(kind)) return;
    switch (kind) {
    case kVector: ReadShapes(message, false); break;
    case kGif:
    case kJpeg:
    case kPng: ReadPicture(message, kind); break;
    default: ReportAssert("icon", 1261, AssertReach::kGateway); break;
    }
}

void CGatewayIcon::ReadShapes(CZVMSG* message, bool rawColours) {
    int32_t count = 0;
    if (!message->ReadInt(count)) return;
    constexpr int32_t kShapeBytes = 6 * 4;
    // A record is six integers, 24 bytes, plus its colour: 28 bytes with raw colours, 36
    // otherwise.
    ReadRecords(*message, count, kShapeBytes + (rawColours ? 4 : 12), [&](int32_t) {
        int32_t v[6] = {};
        CMsgReader fields(*message);
        for (int32_t& value : v) fields.Int(value);
        uint32_t colour = 0;
        if (rawColours) {
            uint8_t bytes[4] = {};
            // The six reads are checked once here, not one by one. Returning false gives up the
            // record before its shape is added, and earlier shapes stay.
            if (!fields || !message->ReadBytes(bytes, 4)) return false;
            // Four bytes are consumed but three are used; the fourth still has to be read to reach
            // the next record.
            colour = MakeColor(bytes[0], bytes[1], bytes[2]);
        } else if (!fields.Color(colour)) {
            return false;
        }
        AddShapeFields({v[0], v[1], v[2], v[3]}, ShapeOfWire(v[4]), v[5], colour);
        return true;
    });
}

void CGatewayIcon::ReadPicture(CZVMSG* message, int kind) {
    int32_t length = 0;
    // The length comes from the message, so it is checked against the bytes left before it is cast
    // to size_t, where a negative value would become huge.
    if (!message->ReadInt(length) || length < 0 || length > message->GetRemaining()) {
        // The kind is taken even when its file is missing: the icon then draws nothing.
        DecodePicture(kind, nullptr, 0);
        return;
    }
    DecodePicture(kind, message->GetUnread(), static_cast<size_t>(length));
}
