// Icons asked of a fake gateway: requests and answers, shared icons and
// their copies, asking again, and answers bounded by what they hold.
#include "widgets/fetch/gatewayicon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

#include "core/messages/toolkitmessages.h"
#include "gfx/dibdc.h"
#include "gfx/iconshape.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/assert_counter.h"
#include "support/icon_peer.h"
#include "support/iconcache_peer.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/fetch/picture_gateway.h"
#include "widgets/fetch/zvimagehost.h"

namespace {

using pictures::Bytes;
using testsupport::Frame;
using testsupport::PayloadWriter;
using zvtest::StubWindow;

// Stands in for the window system: owners are listed in the order their repaint is asked for and
// nothing is painted, so comparing the whole list also catches a repeated or an extra repaint.
class RecordingIconHost : public CIconHost {
public:
    void RepaintOwner(CPaintWindow* owner) override { repainted.push_back(owner); }
    std::vector<CPaintWindow*> repainted;
};

class ThemeHost : public CZVImageHost {
public:
    bool IsThemed() override { return themed; }
    bool themed = true;
};

// The fields stand in the order PutShapes writes them, and the braced lists below fill them by
// position, so a change of order must be made in all three places.
struct Shape {
    int x, y, w, h, type, param, r, g, b;
};

// The count is written as given and not checked against the shapes, which lets an answer claim
// more or fewer than it holds.
PayloadWriter& PutShapes(PayloadWriter& p, const std::vector<Shape>& shapes, int count) {
    p.Int(count);
    for (const Shape& s : shapes)
        p.Int(s.x).Int(s.y).Int(s.w).Int(s.h).Int(s.type).Int(s.param).Int(s.r).Int(s.g).Int(s.b);
    return p;
}

// INT32_MIN stands for "count the shapes given". A plain -1 could not serve, since the negative
// count is itself one of the claims tested below.
Bytes VectorAnswer(const std::vector<Shape>& shapes, int count = INT32_MIN) {
    PayloadWriter p;
    p.Int(CZVIcon::kVector);
    return PutShapes(p, shapes, count == INT32_MIN ? static_cast<int>(shapes.size()) : count);
}

Bytes FileAnswer(int kind, const Bytes& file) {
    PayloadWriter p;
    p.Int(kind).Int(static_cast<int>(file.size()));
    p.Raw(file.data(), file.size());
    return p;
}

// Works on its own copy of the bytes. n must not exceed the size, as the unsigned subtraction
// would wrap round to a huge length.
Bytes CutShort(Bytes bytes, size_t n) {
    bytes.resize(bytes.size() - n);
    return bytes;
}

// A received message holding the payload.
std::unique_ptr<CZVMSG> Received(uint16_t id, const Bytes& payload, uint16_t sender = 1) {
    auto message = std::make_unique<CZVMSG>(sender, id, static_cast<int32_t>(payload.size()));
    // An empty vector may return a null data(), which memcpy must not be given even for a length
    // of zero.
    if (!payload.empty()) std::memcpy(message->GetData(), payload.data(), payload.size());
    return message;
}

// The two shapes touch at x = 10, so their common bounds run from 0 to 20 across and from 0 to 10
// down.
const std::vector<Shape> kTwoShapes = {{0, 0, 10, 10, iconwire::kRect, 0, 255, 0, 0},
                                       {10, 0, 10, 10, iconwire::kEllipse, 0, 0, 0, 255}};

class GatewayIcons : public zvtest::PictureGateway {
protected:
    // The host is a member and is fully built before this body runs. The destructor body puts the
    // previous host back before the members are destroyed, so no installed pointer outlives its
    // object. For the same reason theme is declared ahead of m_themeInstalled.
    GatewayIcons() { m_previousHost = InstallIconHost(&host); }
    ~GatewayIcons() override { InstallIconHost(m_previousHost); }
    void Deliver(CGatewayIcon* icon, uint16_t id, const Bytes& payload) {
        // Polling stops as soon as the state leaves kAsked, whether the icon loaded or failed. The
        // icon must be in kAsked beforehand, otherwise the condition holds before the answer is
        // read. A failed ASSERT in AnswerUntil leaves only that helper, so the tests check the
        // resulting state themselves.
        AnswerUntil(icon->GetId(), id, payload, [icon] { return icon->GetState() != CZVIcon::kAsked; });
    }

    RecordingIconHost host;
    ThemeHost theme;
    zvtest::ScopedImageHost m_themeInstalled{&theme};
    CIconHost* m_previousHost = nullptr;
};

TEST_F(GatewayIcons, ASharedIconAsksOnceAndFillsInItsCopies) {
    Connect();
    CIconCache cache(server);
    CGatewayIcon* shared = cache.GetIcon("Pump");
    // Names match in any case, so no second icon is made. The request checked below carries the
    // spelling of the first call.
    EXPECT_EQ(cache.GetIcon("PUMP"), shared);
    EXPECT_EQ(CIconCacheTestPeer::IconCount(cache), 1);
    Frame request;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETICONQ, &request));
    EXPECT_EQ(request.sender, shared->GetId());
    EXPECT_EQ(request.payload, Bytes(PayloadWriter().String("Pump")));
    EXPECT_EQ(shared->GetState(), CZVIcon::kAsked);

    std::unique_ptr<CZVIcon> copy(shared->Clone());
    // Ties the copy to the shared icon, which then passes its shapes on when they arrive. The copy
    // sends no request of its own.
    copy->SetSource(shared);
    EXPECT_EQ(copy->GetState(), CZVIcon::kAsked);
    StubWindow button;
    CDibDC surface(40, 40, 0, 0, false);
    // A known colour is laid down first, so that a pixel left alone can be told from one that was
    // drawn.
    surface.FillRect(MakeColor(1, 2, 3), 0, 0, 40, 40, false);
    const uint16_t before = *surface.GetPixelAddress(20, 20);
    // Drawing before the answer paints nothing but makes the button the copy's owner. That is how
    // the host learns which window to repaint once the shapes are there.
    copy->Draw(&button, &surface, MakeColor(200, 200, 200), {0, 0, 40, 40}, 0, nullptr);
    EXPECT_EQ(*surface.GetPixelAddress(20, 20), before);  // nothing while loading
    EXPECT_EQ(CZVIconTestPeer::Owner(*copy), &button);

    Deliver(shared, ZVM_IMAGE_GETICONA, VectorAnswer(kTwoShapes));
    EXPECT_EQ(shared->GetState(), CZVIcon::kLoaded);
    EXPECT_FALSE(server.IsRegistered(shared));
    ASSERT_EQ(shared->GetShapeCount(), 2);
    EXPECT_EQ(shared->GetShape(1).colour, MakeColor(0, 0, 255));
    EXPECT_EQ(shared->GetBounds(), CZVRect(0, 0, 20, 10));
    EXPECT_EQ(copy->GetState(), CZVIcon::kLoaded);
    EXPECT_EQ(copy->GetShapeCount(), 2);
    // After the shapes are handed over the link is gone on both sides: the copy has no source and
    // the shared icon has no waiter.
    EXPECT_EQ(copy->GetSource(), nullptr);
    EXPECT_EQ(CZVIconTestPeer::WaiterCount(*shared), 0);
    EXPECT_EQ(host.repainted, std::vector<CPaintWindow*>{&button});
    // Requested once only.
    EXPECT_FALSE(gateway.WaitForRequest(ZVM_IMAGE_GETICONQ, nullptr, 50));
}

TEST_F(GatewayIcons, AnUnthemedAnswerCarriesRawColoursAfterFourSkippedValues) {
    theme.themed = false;
    Connect();
    CGatewayIcon icon(server);
    icon.Load("plain");
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETICONQ));
    PayloadWriter p;
    // Four skipped values, a count of 1, the rectangle 1, 2, 3, 4, then type and parameter. No
    // kind leads the answer, yet the icon must report kVector.
    p.Int(9).Int(9).Int(9).Int(9).Int(1).Int(1).Int(2).Int(3).Int(4).Int(CIconShape::kTriangleUp).Int(0);
    // The colour comes as bytes in the order red, green, blue with a fourth left at 0, where a
    // themed answer has three integers.
    const uint8_t colour[4] = {10, 20, 30, 0};
    p.Raw(colour, 4);
    Deliver(&icon, ZVM_IMAGE_GETICONA, p);
    ASSERT_EQ(icon.GetShapeCount(), 1);
    EXPECT_EQ(icon.GetKind(), CZVIcon::kVector);
    EXPECT_EQ(icon.GetShape(0).rect, CZVRect(1, 2, 3, 4));
    EXPECT_EQ(icon.GetShape(0).colour, MakeColor(10, 20, 30));
}

TEST_F(GatewayIcons, ARefusalFailsTheSharedIconAndLeavesItsCopiesWaiting) {
    Connect();
    CGatewayIcon shared(server);
    shared.Load("nothing");
    std::unique_ptr<CZVIcon> copy(shared.Clone());
    copy->SetSource(&shared);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETICONQ));
    // The refusal moves the shared icon to kFailed and ends its registration, but it is not passed
    // on: the copy still reads kAsked afterwards.
    Deliver(&shared, ZVM_SESSION_ERROR, {});
    EXPECT_EQ(shared.GetState(), CZVIcon::kFailed);
    EXPECT_FALSE(server.IsRegistered(&shared));
    EXPECT_EQ(copy->GetState(), CZVIcon::kAsked);
}

// An icon never stays "asked" for an answer that cannot come: one that
// could not be sent, or one lost with the connection, is asked for again
// once the connection is back, and the icon loads.
TEST_F(GatewayIcons, AnIconAsksAgainOnceTheConnectionIsBack) {
    CGatewayIcon offline(server);
    // Nothing can be sent yet, so the state stays at kNotRequested. The icon remains registered
    // with the server, and connecting makes it ask.
    offline.Load("early");
    EXPECT_EQ(offline.GetState(), CZVIcon::kNotRequested);
    EXPECT_TRUE(server.IsRegistered(&offline));
    Connect();
    Frame request;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETICONQ, &request));
    EXPECT_EQ(request.sender, offline.GetId());
    EXPECT_EQ(offline.GetState(), CZVIcon::kAsked);
    Deliver(&offline, ZVM_IMAGE_GETICONA, VectorAnswer(kTwoShapes));
    EXPECT_EQ(offline.GetState(), CZVIcon::kLoaded);

    CGatewayIcon lost(server);
    lost.Load("lost");
    // Takes the first request out of the way, so that the wait after reconnecting can be met only
    // by a second one.
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETICONQ));
    // The icon is told of the loss directly while the session itself stays up, so the repeated
    // request can still reach the gateway.
    lost.OnConnect(false);
    EXPECT_EQ(lost.GetState(), CZVIcon::kNotRequested);
    lost.OnConnect(true);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETICONQ, &request));
    EXPECT_EQ(request.payload, Bytes(PayloadWriter().String("lost")));
    Deliver(&lost, ZVM_IMAGE_GETICONA, VectorAnswer(kTwoShapes));
    EXPECT_EQ(lost.GetState(), CZVIcon::kLoaded);
    EXPECT_EQ(lost.GetShapeCount(), 2);
}

TEST_F(GatewayIcons, WaitingGivesUpAfterFiveSeconds) {
    // An empty list of frames means the gateway takes the request and says nothing.
    gateway.On(ZVM_IMAGE_GETICONQ, [](const Frame&) { return std::vector<Frame>{}; });
    Connect();
    CGatewayIcon icon(server);
    icon.Load("slow");
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETICONQ));
    const uint32_t start = clock.TickCount();
    EXPECT_EQ(icon.WaitLoaded(), 0);
    EXPECT_GT(clock.TickCount() - start, CGatewayIcon::kWaitTimeout);
    EXPECT_LT(clock.TickCount() - start, CGatewayIcon::kWaitTimeout + 100);
    // Giving up returns 0 but is no failure: the icon is still in kAsked, so an answer that comes
    // late can be taken.
    EXPECT_EQ(icon.GetState(), CZVIcon::kAsked);
}

// A request the gateway leaves unanswered does not leave the icon loading for good: a later draw
// asks again one wait after the request, and while the tablet knows the gateway to be silent,
// only once it has spoken again.
TEST_F(GatewayIcons, ALaterDrawAsksAgainForAnUnansweredIconButNotWhileTheGatewayIsSilent) {
    gateway.On(ZVM_IMAGE_GETICONQ, [](const Frame&) { return std::vector<Frame>{}; });
    Connect();
    CGatewayIcon icon(server);
    StubWindow button;
    CDibDC surface(40, 40, 0, 0, false);
    // Moves the clock, draws once, lets the traffic through and returns the number of icon
    // requests since the start. WaitForRequest does not lower that total.
    const auto drawAfter = [&](uint32_t ms) {
        clock.Advance(ms);
        icon.Draw(&button, &surface, 0, {0, 0, 40, 40}, 0, nullptr);
        Drain();
        return gateway.RequestsOf(ZVM_IMAGE_GETICONQ).size();
    };
    icon.Load("late");
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETICONQ));
    // One tick short of the wait nothing is sent. The next call adds that tick, and at exactly
    // kWaitTimeout the second request goes out.
    EXPECT_EQ(drawAfter(CGatewayIcon::kWaitTimeout - 1), 1u);
    EXPECT_EQ(drawAfter(1), 2u);
    EXPECT_EQ(icon.GetState(), CZVIcon::kAsked);

    server.StartAction();  // as the tablet's main loop does
    server.NoteSilence();
    ASSERT_TRUE(server.IsSilent());
    // A full wait has passed since the second request, but silence holds the draw back, and ten
    // more waits change nothing.
    EXPECT_EQ(drawAfter(CGatewayIcon::kWaitTimeout), 2u);
    EXPECT_EQ(drawAfter(10 * CGatewayIcon::kWaitTimeout), 2u);
    // This is no answer to the icon. Hearing anything from the gateway is enough to end the
    // silence.
    ASSERT_TRUE(gateway.Push(0x4000, PayloadWriter().String("anything")));
    Drain();
    ASSERT_FALSE(server.IsSilent());
    // No time needs to be added, because eleven waits have gone by since the last request. The
    // first draw after the silence asks at once.
    EXPECT_EQ(drawAfter(0), 3u);
    Deliver(&icon, ZVM_IMAGE_GETICONA, VectorAnswer(kTwoShapes));
    EXPECT_EQ(icon.GetState(), CZVIcon::kLoaded);
    EXPECT_EQ(drawAfter(CGatewayIcon::kWaitTimeout), 3u);
}

TEST_F(GatewayIcons, BitmapAnswersAreDecodedByKind) {
    Connect();
    pictures::PngSpec spec;
    spec.width = 6;
    spec.height = 4;
    // Each row is 6 pixels of 4 bytes, 24 bytes in all.
    for (int y = 0; y < 4; ++y) spec.rows.push_back(Bytes(6 * 4, 200));
    // The upper two quadrants are white and the lower two red, so in the 16 by 16 picture (2, 2)
    // is white and (2, 13) is red.
    const pictures::Rgb q[4] = {{255, 255, 255}, {255, 255, 255}, {200, 0, 0}, {200, 0, 0}};
    struct Case {
        int kind;
        Bytes file;
        int width;
    } cases[] = {
        {CZVIcon::kPng, pictures::MakePng(spec), 6},
        {CZVIcon::kJpeg, pictures::MakeJpeg(pictures::QuadrantJpeg(16, 16, q)), 16},
        {CZVIcon::kJpeg, Bytes{0xFF, 0xD8, 0xFF}, 0},
    };
    for (const Case& c : cases) {
        CGatewayIcon icon(server);
        icon.Load("pic");
        Deliver(&icon, ZVM_IMAGE_GETICONA, FileAnswer(c.kind, c.file));
        // This holds for the three-byte JPEG as well: kLoaded says that an answer was taken, not
        // that its file could be decoded. Such an icon keeps its kind and has no bitmap.
        EXPECT_EQ(icon.GetState(), CZVIcon::kLoaded);
        EXPECT_EQ(icon.GetKind(), c.kind);
        CDibDC* bitmap = CZVIconTestPeer::Bitmap(icon);
        EXPECT_EQ(bitmap ? bitmap->GetRequestedWidth() : 0, c.width) << c.kind;
        if (c.kind == CZVIcon::kJpeg && bitmap) {
            // White fades to almost nothing, red stays opaque.
            ASSERT_TRUE(bitmap->GetAlpha());
            EXPECT_LT(*bitmap->GetAlphaAt(2, 2), 40);
            EXPECT_EQ(*bitmap->GetAlphaAt(2, 13), 255);
        }
    }
    // Created after the loop, so it counts only what the unknown kind 3 sets off: one assertion,
    // and neither shapes nor a bitmap.
    testsupport::AssertCounter asserts;
    CGatewayIcon odd(server);
    odd.Load("odd");
    Deliver(&odd, ZVM_IMAGE_GETICONA, PayloadWriter().Int(3).Int(0));
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(odd.GetShapeCount(), 0);
    EXPECT_EQ(CZVIconTestPeer::Bitmap(odd), nullptr);
}

TEST(IconAnswers, CountsAndLengthsAreBoundedByTheAnswer) {
    testsupport::VirtualClock clock;
    CZVServer server(ZVVariant::Tablet);
    // One icon reads the answers in turn, so each must replace what the one before left. The
    // negative count follows an answer that gave two shapes and still has to end at 0.
    CGatewayIcon icon(server);
    struct Case {
        const char* what;
        Bytes payload;
        int shapes;
    } cases[] = {
        {"short of its count", VectorAnswer(kTwoShapes, 5), 2},
        {"a huge count", VectorAnswer(kTwoShapes, 0x7FFFFFFF), 2},
        {"a negative count", VectorAnswer(kTwoShapes, -1), 0},
        {"a shape cut short", CutShort(VectorAnswer(kTwoShapes), 4), 1},
        {"a file longer than the answer", PayloadWriter().Int(CZVIcon::kPng).Int(1000).Int(0), 0},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        auto message = Received(ZVM_IMAGE_GETICONA, c.payload);
        // Reading stops where the payload ends, whatever the count says. Claims of 5 and of
        // 0x7FFFFFFF both give the two shapes present, and with the last 4 bytes gone only the
        // first shape is complete.
        icon.ReadReply(message.get());
        EXPECT_EQ(icon.GetShapeCount(), c.shapes) << c.what;
        EXPECT_EQ(CZVIconTestPeer::Bitmap(icon), nullptr) << c.what;
    }
}

TEST(IconAnswers, WrittenShapesReadBack) {
    testsupport::VirtualClock clock;
    CZVServer server(ZVVariant::Tablet);
    CGatewayIcon icon(server);
    icon.MakeStock(13, MakeColor(1, 2, 3));
    CZVMSG message(0, ZVM_IMAGE_GETICONA);
    EXPECT_EQ(icon.Write(&message), 1);
    CGatewayIcon back(server);
    // The message is read straight after being written, without a connection, so Write and
    // ReadReply must agree on the layout.
    back.ReadReply(&message);
    ASSERT_EQ(back.GetShapeCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(back.GetShape(i).rect, icon.GetShape(i).rect);
        EXPECT_EQ(back.GetShape(i).type, icon.GetShape(i).type);
        EXPECT_EQ(back.GetShape(i).colour, icon.GetShape(i).colour);
    }
    // The loop would also pass if both icons held the same wrong colour, so this pins the value
    // itself: 0, not the colour given to MakeStock.
    EXPECT_EQ(back.GetShape(1).colour, 0u);  // a hole
}

}  // namespace
