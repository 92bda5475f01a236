// Gateway images against a fake gateway: the requests of each kind, the
// answers and how their files are decoded, the windows called back, the
// enlargement, the blocking fetch and reconnection.

#include <gtest/gtest.h>
#include <poll.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "gfx/dibdc.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/assert_counter.h"
#include "widgets/fetch/picture_gateway.h"
#include "widgets/fetch/zvimage.h"
#include "widgets/fetch/zvimagehost.h"

namespace {

using pictures::Bytes;
using testsupport::Frame;
using testsupport::PayloadWriter;
using zvtest::StubWindow;

// The window tree as a set of windows; records each call back.
class TestHost : public CZVImageHost {
public:
    bool IsThemed() override { return themed; }
    int NotifyImageReady(CPaintWindow* waiter, CDibDC* picture) override {
        // A window outside the tree gives -1 and is not recorded. One inside is recorded even if
        // it then declines, and it answers 1 unless the test has set another value.
        if (!inTree.count(waiter)) return -1;
        calls.push_back({waiter, picture});
        auto answer = answers.find(waiter);
        return answer == answers.end() ? 1 : answer->second;
    }

    bool themed = true;
    std::set<CPaintWindow*> inTree;
    std::map<CPaintWindow*, int> answers;
    std::vector<std::pair<CPaintWindow*, CDibDC*>> calls;
};

Bytes PngFile(int w, int h) {
    return pictures::OpaquePng(w, h, [](int x, int y) {
        // The colour follows the position. The casts would wrap from x = 52 (260) and y = 43
        // (258), but the largest picture here, 50 by 40, stays at 245 and 234.
        return pictures::Rgb{static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 6), 9};
    });
}

Bytes JpegFile() {
    const pictures::Rgb q[4] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {200, 200, 0}};
    return pictures::MakeJpeg(pictures::QuadrantJpeg(16, 16, q));
}

Bytes GifFile() {
    pictures::GifImage image;
    image.width = 4;
    image.height = 2;
    image.minCodeSize = 2;
    // Two rows of four pixels that use each of the four palette colours twice. Four colours need
    // two bits, which is the code size set above.
    image.indices = {0, 1, 2, 3, 3, 2, 1, 0};
    return pictures::MakeGif({{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}, {image});
}

// The payload of an image answer: [type,] width, height, length, file.
Bytes Answer(int w, int h, const Bytes& file, int type = -1, int claimedLength = -1) {
    PayloadWriter payload;
    // With the default of -1 the type field is left out, as in the answers whose file type comes
    // from the name.
    if (type >= 0) payload.Int(type);
    // A claimed length of 0 or more replaces the true one, so the length field can disagree with
    // the bytes that follow.
    payload.Int(w).Int(h).Int(claimedLength >= 0 ? claimedLength : static_cast<int>(file.size()));
    payload.Raw(file.data(), file.size());
    return payload;
}

class GatewayImages : public zvtest::PictureGateway {
protected:
    // The sixth key is fixed at 0 and sent is the last one. When the server is connected the
    // constructor sends the request itself, so the host and the gateway's replies must be set up
    // before this call.
    std::unique_ptr<CZVImage> Make(const char* name, int kind, COLORREF c1 = 0, COLORREF c2 = 0, int sent = 0) {
        return std::make_unique<CZVImage>(server, name, c1, c2, kind, 0, sent);
    }
    // Sends the answer to the image and polls until the request has ended.
    void Deliver(CZVImage& image, uint16_t id, const Bytes& payload) {
        // The image must be pending when this is called. Otherwise the condition holds at once and
        // the answer may not have been read.
        AnswerUntil(image.GetId(), id, payload, [&image] { return !image.IsPending(); });
    }
    // Waits in real time until the gateway's answer can be read.
    bool AnswerWaiting() {
        // Only looks at the socket and reads nothing, so the answer is left for the image to
        // fetch. The wait is real because the blocking fetch counts its timeout on the test clock,
        // which says nothing about when the gateway's bytes arrive.
        pollfd p{server.GetSocket()->GetHandle(), POLLIN, 0};
        return ::poll(&p, 1, 5000) == 1;
    }

    TestHost host;
    // Must come after host: members are destroyed in reverse, so the previous host is back in
    // place before this one goes.
    zvtest::ScopedImageHost m_hostInstalled{&host};
};

TEST_F(GatewayImages, RequestsCarryTheKeysOfTheirKind) {
    Connect();
    struct Case {
        int kind;
        bool themed;
        uint16_t request;
        Bytes payload;
    } cases[] = {
        {CZVImage::kTinted, true, ZVM_IMAGE_GETTINTEDQ,
         PayloadWriter().String("pic").Int(0x11).Int(0x22).Int(0x33).Int(7)},
        {CZVImage::kBlended, true, ZVM_IMAGE_GETBLENDEDQ,
         PayloadWriter().String("pic").Int(0x11).Int(0x22).Int(0x33).Int(1).Int(2).Int(3).Int(7)},
        {CZVImage::kPlain, true, ZVM_IMAGE_GETPLAINQ, PayloadWriter().String("pic")},
        {CZVImage::kSkin, true, ZVM_IMAGE_GETSKINQ, PayloadWriter().String("pic")},
        {CZVImage::kSkin, false, ZVM_IMAGE_GETTINTEDQ, PayloadWriter().String("pic")},
        {CZVImage::kSkin2, true, ZVM_IMAGE_GETSKIN2Q, PayloadWriter().String("pic")},
        {CZVImage::kSkin2, false, ZVM_IMAGE_GETTINTEDQ, PayloadWriter().String("pic")},
    };
    for (const Case& c : cases) {
        // Set before the image is made, because the constructor picks the request. Without a theme
        // both skin kinds fall back to the tinted request, but with the name alone and no colours.
        host.themed = c.themed;
        // A colour keeps red in its lowest byte, so 0x332211 is sent as 0x11, 0x22, 0x33 and
        // 0x030201 as 1, 2, 3. Only the blended kind sends the second colour, and only the tinted
        // and blended kinds send the 7.
        auto image = Make("pic", c.kind, 0x332211, 0x030201, 7);
        EXPECT_TRUE(image->IsPending());
        EXPECT_TRUE(image->IsBusy());
        Frame sent;
        ASSERT_TRUE(gateway.WaitForRequest(c.request, &sent)) << c.kind;
        EXPECT_EQ(sent.sender, image->GetId());
        EXPECT_EQ(sent.payload, c.payload) << "kind " << c.kind << " themed " << c.themed;
    }

    testsupport::AssertCounter asserts;
    // A kind without a request of its own raises one assertion, and the image still counts as
    // pending.
    auto unknown = Make("pic", 3);
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_TRUE(unknown->IsPending());
}

TEST_F(GatewayImages, TheFileTypeComesFromTheTypeFieldOrTheName) {
    Connect();
    struct Case {
        const char* name;
        uint16_t answer;
        Bytes payload;
        int width;  // of the picture; 0 for none
    } cases[] = {
        {"logo.Png", ZVM_IMAGE_GETTINTEDA, Answer(30, 20, PngFile(30, 20)), 30},
        {"photo.jpeg", ZVM_IMAGE_GETBLENDEDA, Answer(16, 16, JpegFile()), 16},
        {"PHOTO.JPG", ZVM_IMAGE_IMAGEDATA, Answer(16, 16, JpegFile()), 16},
        {"photo.jpg2", ZVM_IMAGE_GETTINTEDA, Answer(4, 2, GifFile()), 4},
        {"photo.jpg2", ZVM_IMAGE_GETTINTEDA, Answer(16, 16, JpegFile()), 0},
        {"any", ZVM_IMAGE_GETPLAINA, Answer(30, 20, PngFile(30, 20), CZVImage::kTypePng), 30},
        {"any.png", ZVM_IMAGE_GETSKINA, Answer(16, 16, JpegFile(), CZVImage::kTypeJpeg), 16},
        {"any.png", ZVM_IMAGE_GETSKIN2A, Answer(4, 2, GifFile(), CZVImage::kTypeGif), 4},
        {"any.gif", ZVM_IMAGE_GETPLAINA, Answer(4, 2, GifFile(), 3), 0},
    };
    for (const Case& c : cases) {
        // The kind is the same in each case, so it is the id of the answer that decides whether a
        // type field is expected. Where there is one it outweighs the name: "any.png" with a GIF
        // type is read as a GIF. Otherwise the ending counts, in any case, and "jpg2" is not taken
        // for a JPEG.
        auto image = Make(c.name, CZVImage::kPlain);
        StubWindow waiter;
        host.inTree.insert(&waiter);
        // Passing a window makes the call return at once with nothing and notes the window to be
        // called back. Passing null, as in the blocking fetch below, waits for the answer instead.
        EXPECT_EQ(image->GetDib(&waiter, 0, 0), nullptr);
        // The host is shared by the whole loop, so calls left by the previous case would spoil the
        // count.
        host.calls.clear();
        Deliver(*image, c.answer, c.payload);
        EXPECT_EQ(image->GetWidth(), c.width) << c.name << " " << c.answer;
        EXPECT_FALSE(image->IsBusy());
        EXPECT_FALSE(server.IsRegistered(image.get()));
        EXPECT_EQ(host.calls.size(), c.width ? 1u : 0u) << c.name;
        if (c.width) {
            // The window is handed the very picture that the image keeps, not a copy of it.
            EXPECT_EQ(host.calls[0].second, image->GetDib(nullptr, 0, 0));
        } else {
            EXPECT_EQ(image->GetDib(nullptr, 0, 0), nullptr);
        }
    }
}

TEST_F(GatewayImages, AGifAnswerIsTransparentUnlessTheUserClearedIt) {
    Connect();
    for (int transparency : {1, 0}) {
        auto image = Make("icon", CZVImage::kPlain);
        // Set before the answer is delivered, so that it is in force when the file is decoded.
        // With 0 the picture has no alpha at all.
        image->SetGifTransparency(transparency);
        Deliver(*image, ZVM_IMAGE_GETPLAINA, Answer(4, 2, GifFile(), CZVImage::kTypeGif));
        CDibDC* picture = image->GetDib(nullptr, 0, 0);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetAlpha() != nullptr, transparency == 1);
    }
}

TEST_F(GatewayImages, NoSuchImageEndsTheRequest) {
    Connect();
    for (uint16_t refusal : {ZVM_SESSION_NODATA, ZVM_SESSION_ERROR}) {
        auto image = Make("missing", CZVImage::kPlain);
        StubWindow waiter;
        host.inTree.insert(&waiter);
        image->GetDib(&waiter, 0, 0);
        host.calls.clear();
        Deliver(*image, refusal, {});
        EXPECT_FALSE(server.IsRegistered(image.get()));
        EXPECT_EQ(image->GetDib(nullptr, 0, 0), nullptr);
        // A refusal ends the request without calling the waiting window, as there is no picture to
        // hand over.
        EXPECT_TRUE(host.calls.empty());
    }
}

// A length that claims more than the answer holds is not taken on trust.
TEST_F(GatewayImages, AFileLengthBeyondTheAnswerGivesNoPicture) {
    Connect();
    const Bytes png = PngFile(8, 8);
    auto image = Make("a.png", CZVImage::kPlain);
    // The length field claims 1000 bytes more than follow it. The file itself is intact, so the
    // false length alone must be enough to give no picture.
    Deliver(*image, ZVM_IMAGE_GETTINTEDA, Answer(8, 8, png, -1, static_cast<int>(png.size()) + 1000));
    EXPECT_EQ(image->GetDib(nullptr, 0, 0), nullptr);
    auto hostile = Make("b.jpg", CZVImage::kPlain);
    // Here the file is a good 16 by 16 JPEG and only the stated size is absurd: 100000 by 100000
    // is ten thousand million pixels, more than a 32-bit integer can count.
    Deliver(*hostile, ZVM_IMAGE_GETTINTEDA, Answer(100000, 100000, JpegFile()));
    EXPECT_EQ(hostile->GetDib(nullptr, 0, 0), nullptr);
}

TEST_F(GatewayImages, ASmallPictureIsEnlargedOnceAndTheCopyKept) {
    Connect();
    auto image = Make("pic.png", CZVImage::kPlain);
    Deliver(*image, ZVM_IMAGE_GETTINTEDA, Answer(50, 40, PngFile(50, 40)));
    // The picture arrived as 50 by 40, and asking for 100 by 80 makes the larger copy.
    CDibDC* larger = image->GetDib(nullptr, 100, 80);
    ASSERT_TRUE(larger);
    EXPECT_EQ(larger->GetRequestedWidth(), 100);
    EXPECT_EQ(larger->GetHeight(), 80);
    // The larger copy has taken the place of the original: a request without a size gets it, one
    // for 60 by 40 does not shrink it, and GetWidth reports 100.
    EXPECT_EQ(image->GetDib(nullptr, 0, 0), larger);
    EXPECT_EQ(image->GetDib(nullptr, 60, 40), larger);
    EXPECT_EQ(image->GetWidth(), 100);
}

// A window that declines (one hidden, say) must not keep the picture from
// the windows after it.
TEST_F(GatewayImages, EveryWaiterInTheTreeIsCalledInOrder) {
    Connect();
    auto image = Make("pic.png", CZVImage::kPlain);
    StubWindow gone, first, declines, last;
    // The window named gone is left out on purpose. The host answers -1 for it, as for a window
    // closed while the picture was on its way.
    host.inTree = {&first, &declines, &last};
    host.answers[&declines] = 0;
    // Five asks lead to three calls: gone is outside the tree, and first is called once although
    // it asked twice.
    for (CPaintWindow* w : {&gone, &first, &first, &declines, &last}) EXPECT_EQ(image->GetDib(w, 0, 0), nullptr);
    Deliver(*image, ZVM_IMAGE_GETTINTEDA, Answer(10, 10, PngFile(10, 10)));
    ASSERT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[0].first, &first);
    EXPECT_EQ(host.calls[1].first, &declines);
    EXPECT_EQ(host.calls[2].first, &last);
}

TEST_F(GatewayImages, ABlockingFetchWaitsForTheAnswerOrGivesUp) {
    gateway.On(ZVM_IMAGE_GETPLAINQ, [](const Frame& request) {
        return std::vector<Frame>{
            {request.sender, ZVM_IMAGE_GETPLAINA, Answer(12, 6, PngFile(12, 6), CZVImage::kTypePng)}};
    });
    // The skin request is taken and left unanswered, so the second fetch below has to run into its
    // timeout.
    gateway.On(ZVM_IMAGE_GETSKINQ, [](const Frame&) { return std::vector<Frame>{}; });
    Connect();
    auto answered = Make("x", CZVImage::kPlain);
    // Makes sure the bytes have arrived. Nothing here polls the server, so GetDib has to read the
    // answer itself.
    ASSERT_TRUE(AnswerWaiting());
    CDibDC* picture = answered->GetDib(nullptr, 0, 0);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetRequestedWidth(), 12);

    auto silent = Make("y", CZVImage::kSkin);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETSKINQ));
    const uint32_t start = clock.TickCount();
    EXPECT_EQ(silent->GetDib(nullptr, 0, 0), nullptr);
    // The fetch must last at least the full timeout and end within 100 ms after it.
    EXPECT_GE(clock.TickCount() - start, CZVImage::kFetchTimeout);
    EXPECT_LT(clock.TickCount() - start, CZVImage::kFetchTimeout + 100);
}

TEST_F(GatewayImages, AnImageMadeWhileOfflineAsksOnceConnected) {
    auto image = Make("later.png", CZVImage::kPlain);
    EXPECT_FALSE(image->IsPending());
    EXPECT_FALSE(image->IsBusy());
    // Being registered is what lets the image hear of the connection and send the request it could
    // not send before.
    EXPECT_TRUE(server.IsRegistered(image.get()));
    EXPECT_EQ(image->GetDib(nullptr, 0, 0), nullptr);
    Connect();
    Frame sent;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETPLAINQ, &sent));
    EXPECT_EQ(sent.sender, image->GetId());
    ASSERT_TRUE(gateway.Push(ZVM_IMAGE_GETPLAINA, Answer(5, 5, PngFile(5, 5), CZVImage::kTypePng), image->GetId()));
    // Waits for a width and not for the end of the request, since a refused or undecodable answer
    // would end the request too and leave the width at 0.
    ASSERT_TRUE(testsupport::PollAllUntil(server, [&image] { return image->GetWidth() > 0; }));
}

TEST_F(GatewayImages, LosingTheConnectionEndsThePendingState) {
    Connect();
    auto image = Make("pic.png", CZVImage::kPlain);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETPLAINQ));
    // Only the image is told of the loss. The session stays connected, so the request sent after
    // OnConnect(true) gets through.
    image->OnConnect(false);
    EXPECT_FALSE(image->IsPending());
    // The two states part here: nothing is on its way any more, but the image has asked once and
    // still has no result. An image made offline, which has not asked, is neither pending nor
    // busy.
    EXPECT_TRUE(image->IsBusy());
    // A window that asks while nothing is on its way is not called back.
    StubWindow early, waiter;
    EXPECT_EQ(image->GetDib(&early, 0, 0), nullptr);
    image->OnConnect(true);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETPLAINQ));
    // Asked again, the image is pending: a window that asks now is called
    // back when the answer comes.
    EXPECT_TRUE(image->IsPending());
    // Both windows are in the tree, so the host would accept a call for either. That early gets
    // none shows that its ask was not recorded.
    host.inTree = {&early, &waiter};
    EXPECT_EQ(image->GetDib(&waiter, 0, 0), nullptr);
    Deliver(*image, ZVM_IMAGE_GETPLAINA, Answer(5, 5, PngFile(5, 5), CZVImage::kTypePng));
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].first, &waiter);
}

TEST(GatewayImageKeys, MatchesAllSixKeysWithTheNameInAnyCase) {
    testsupport::VirtualClock clock;
    CZVServer server(ZVVariant::Tablet);
    CZVImage image(server, "Logo.GIF", 1, 2, CZVImage::kBlended, 4, 5);
    EXPECT_TRUE(image.Matches("logo.gif", 1, 2, CZVImage::kBlended, 4, 5));
    // Each refusal differs from the image in one key: first the sixth-place 9 for 4, then the
    // second colour, then a name one letter short, since a mere beginning of the name must not
    // match.
    EXPECT_FALSE(image.Matches("logo.gif", 1, 2, CZVImage::kBlended, 9, 5));
    EXPECT_FALSE(image.Matches("logo.gif", 1, 3, CZVImage::kBlended, 4, 5));
    EXPECT_FALSE(image.Matches("logo.gi", 1, 2, CZVImage::kBlended, 4, 5));
}

}  // namespace
