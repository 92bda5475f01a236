// The sample house's pictures and icons: the home page's logo button picture, a GIF under a name
// without a file type, in both looks; the icons of the pool's heat modes, the web bar and the idle
// screen; and speaker icons that can be told apart at a button's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/coremessages.h"
#include "core/messages/toolkitmessages.h"
#include "gfx/dibdc.h"
#include "gfx/gifdecode.h"
#include "gfx/icon.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/media/pictures.h"
#include "support/gateway_session.h"
#include "support/keeping_sink.h"
#include "widgets/fetch/gatewayicon.h"
#include "widgets/fetch/zvimagehost.h"

namespace {

using samplegateway::Bytes;
using samplegateway::PayloadReader;
using samplegateway::PayloadWriter;

constexpr COLORREF kGrey = MakeColor(128, 128, 128);

// The look the tablet reads icon answers in.
class LookHost : public CZVImageHost {
public:
    explicit LookHost(bool themed) : m_themed(themed) {}
    bool IsThemed() override { return m_themed; }

private:
    bool m_themed;
};

// How many runs of ink the row of an icon drawn on grey crosses: runs of pixels within a quarter of
// the way from the row's darkest green to the grey's, so that the smoothed pixels between two strokes
// part them.
int InkRuns(CDibDC& surface, int row) {
    std::vector<int> greens;
    for (int x = 0; x < surface.GetRequestedWidth(); ++x)
        greens.push_back(((*surface.GetPixelAddress(x, row) >> 5) & 0x3F) * 255 / 63);
    const int grey = ColorGreen(kGrey);
    const int darkest = *std::min_element(greens.begin(), greens.end());
    int runs = 0;
    bool inRun = false;
    for (int green : greens) {
        const bool ink = green <= darkest + (grey - darkest) / 4;
        runs += ink && !inRun;
        inRun = ink;
    }
    return runs;
}

class SamplePictures : public testsupport::GatewaySession, public ::testing::WithParamInterface<bool> {
protected:
    SamplePictures() : m_previousHost(InstallImageHost(&m_host)) {
        samplegateway::ServePictures(gateway.Engine(), GetParam());
    }
    ~SamplePictures() override { InstallImageHost(m_previousHost); }
    void SetUp() override { Connect(); }
    // The last answer of that id to a request of the other id naming the picture or icon.
    Bytes Ask(uint16_t request, uint16_t answer, const std::string& name) {
        sink.received.clear();
        SendAndDrain(sink.GetId(), request, PayloadWriter().String(name));
        const auto answers = sink.Of(answer);
        return answers.empty() ? Bytes() : answers.back().payload;
    }
    // The icon of that name drawn w x h on grey, which no icon uses.
    std::unique_ptr<CDibDC> Icon(const std::string& name, int w, int h) {
        const Bytes answer = Ask(ZVM_IMAGE_GETICONQ, ZVM_IMAGE_GETICONA, name);
        CZVMSG message(0, ZVM_IMAGE_GETICONA);
        message.WriteBytes(answer.data(), static_cast<int32_t>(answer.size()));
        CGatewayIcon icon(server);
        icon.OnMessage(&message);
        auto surface = std::make_unique<CDibDC>(w, h, 0, 0, false);
        surface->FillRect(kGrey, 0, 0, w, h, false);
        icon.Draw(nullptr, surface.get(), kGrey, {0, 0, w, h}, CZVIcon::kNoCache, nullptr);
        return surface;
    }

    LookHost m_host{GetParam()};
    CZVImageHost* m_previousHost;
    testsupport::KeepingSink sink{server};
};

TEST_P(SamplePictures, TheHomeLogoIsAGifPictureInBothLooks) {
    // Unthemed, the tablet asks for a tinted picture and reads the file's type from its name;
    // themed, for a skin picture whose answer names the type first.
    const bool themed = GetParam();
    const Bytes answer = themed ? Ask(ZVM_IMAGE_GETSKINQ, ZVM_IMAGE_GETSKINA, "I_LOGO")
                                : Ask(ZVM_IMAGE_GETTINTEDQ, ZVM_IMAGE_GETTINTEDA, "I_LOGO");
    PayloadReader in(answer);
    int32_t type = 1, width = 0, height = 0, length = 0;
    if (themed) {
        ASSERT_TRUE(in.Int(&type));
    }
    ASSERT_TRUE(in.Int(&width) && in.Int(&height) && in.Int(&length));
    EXPECT_EQ(type, 1);
    const size_t file = themed ? 16 : 12;
    ASSERT_LE(file + static_cast<size_t>(length), answer.size());
    std::unique_ptr<CDibDC> picture(DecodeGif(answer.data() + file, static_cast<size_t>(length), true));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), width);
    EXPECT_EQ(picture->GetHeight(), height);
    const struct {
        int x, y;
        COLORREF colour;
        const char* what;
    } spots[] = {{2, 2, MakeColor(90, 150, 215), "sky"},
                 {width / 2, 20, MakeColor(240, 170, 60), "roof"},
                 {width / 2 - 15, 50, MakeColor(250, 250, 250), "wall"},
                 {width / 2, 55, MakeColor(60, 60, 90), "door"},
                 {2, height - 2, MakeColor(30, 90, 180), "water"}};
    for (const auto& spot : spots)
        EXPECT_EQ(*picture->GetPixelAddress(spot.x, spot.y), ToRgb565(spot.colour)) << spot.what;
    // A picture the house lacks is refused.
    EXPECT_TRUE(Ask(ZVM_IMAGE_GETTINTEDQ, ZVM_IMAGE_GETTINTEDA, "none.gif").empty());
}

TEST_P(SamplePictures, ServesTheHeatModesTheSystemModesTheWebBarsAndTheNewMessagesIcons) {
    for (const char* name : {"POOL_HEATOFF", "POOL_HEATER", "POOL_SOLARPREF", "POOL_SOLAR", "<<HVACDEFAULT>>OFF",
                             "<<HVACDEFAULT>>HEAT", "<<HVACDEFAULT>>COOL", "<<HVACDEFAULT>>AUTO", "WEB_BACK",
                             "WEB_NEXT", "WEB_STOP", "WEB_REFRESH", "WEB_HOME", "WEB_DOWN", "I_MESSAGESNEW"}) {
        const std::unique_ptr<CDibDC> icon = Icon(name, 40, 40);
        int drawn = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) drawn += *icon->GetPixelAddress(x, y) != ToRgb565(kGrey);
        EXPECT_GT(drawn, 100) << name;
    }
}

TEST_P(SamplePictures, SpeakerIconsDifferClearlyAtAButtonsSize) {
    // The speaker selector's buttons give their icons 20 x 14 pixels.
    std::vector<std::unique_ptr<CDibDC>> speakers;
    for (int i = 0; i <= 3; ++i) speakers.push_back(Icon("speaker_" + std::to_string(i), 20, 14));
    for (size_t a = 0; a < speakers.size(); ++a)
        for (size_t b = a + 1; b < speakers.size(); ++b) {
            int differ = 0;
            for (int y = 0; y < 14; ++y)
                for (int x = 0; x < 20; ++x)
                    differ += *speakers[a]->GetPixelAddress(x, y) != *speakers[b]->GetPixelAddress(x, y);
            EXPECT_GE(differ, 12) << "speaker_" << a << " and speaker_" << b;
        }
    // Across the middle row: the speaker, then its bars, each apart from the next.
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(InkRuns(*speakers[static_cast<size_t>(level)], 7), level + 1) << "speaker_" << level;
}

INSTANTIATE_TEST_SUITE_P(Looks, SamplePictures, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Themed" : "Plain"; });

}  // namespace
