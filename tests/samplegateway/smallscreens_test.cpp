// What the sample house serves each screen: a tablet of a small layout type (240 x 320, 320 x 240,
// 240 x 240, 320 x 320) gets a home page laid out for it, a few large controls within the page,
// and a short menu; the 800 x 600 and 800 x 480 tablets get the full home page and menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/messages/shellmessages.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/gateway_session.h"
#include "support/keeping_sink.h"
#include "support/sample_installation.h"

namespace {

using samplegateway::Bytes;
using samplegateway::PayloadReader;
using samplegateway::PayloadWriter;

// Where a home page's control stands, in page units (0..9999), and what it is.
struct PlacedControl {
    int32_t type = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// The controls of a home page's controls answer; fails the test on an unreadable one.
std::vector<PlacedControl> ControlsOf(const Bytes& answer) {
    PayloadReader in(answer);
    int32_t count = 0, id = 0, parameter = 0, value = 0;
    std::string text, second;
    EXPECT_TRUE(in.Int(&count));
    std::vector<PlacedControl> controls;
    for (int32_t i = 0; i < count; ++i) {
        PlacedControl c;
        int32_t colours[6] = {};
        uint8_t looks[8] = {};
        const bool read = in.Int(&c.type) && in.Int(&id) && in.String(&text) && in.Int(&c.x) && in.Int(&c.y) &&
                          in.Int(&c.width) && in.Int(&c.height);
        bool rest = read;
        for (int32_t& colour : colours) rest = rest && in.Int(&colour);
        rest = rest && in.Raw(looks, sizeof looks) && in.Int(&parameter) && in.String(&second) && in.Int(&value);
        EXPECT_TRUE(rest) << "control " << i;
        if (!rest) break;
        controls.push_back(c);
    }
    return controls;
}

std::vector<std::string> MenuCaptions(const Bytes& answer) {
    PayloadReader in(answer);
    int32_t unused = 0, count = 0, type = 0;
    std::vector<std::string> captions;
    EXPECT_TRUE(in.Int(&unused) && in.Int(&count));
    for (std::string caption; captions.size() < static_cast<size_t>(count) && in.Int(&type) && in.String(&caption);)
        captions.push_back(caption);
    return captions;
}

// Every band of a home page's bands answer lies within the page; fails the test on an unreadable one.
size_t BandsWithinThePage(const Bytes& answer) {
    PayloadReader in(answer);
    int32_t count = 0;
    EXPECT_TRUE(in.Int(&count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t top = 0, bottom = 0, colour[3] = {};
        EXPECT_TRUE(in.Int(&top) && in.Int(&bottom) && in.Int(&colour[0]) && in.Int(&colour[1]) && in.Int(&colour[2]));
        EXPECT_TRUE(top >= 0 && top < bottom && bottom <= 9999) << "band " << i;
    }
    return static_cast<size_t>(count);
}

struct Screen {
    const char* name;
    int32_t layoutType;
    int32_t clientType;  // the tablet's login for that layout
};

// A tablet of the screen logged in to the sample house, and the menu and home page it was given.
class ScreenHouse : public testsupport::GatewaySession, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        testsupport::ServeSampleInstallation(gateway);
        server.SetDefaultClientType(GetParam().clientType);
        ASSERT_NO_FATAL_FAILURE(Connect());
        menu = Ask(ZVM_SYSCONFIG_GETMENUQ, {});
        sections = Ask(ZVM_LAYOUT_GETSECTIONSQ, PayloadWriter().Int(GetParam().layoutType));
        controls = Ask(ZVM_LAYOUT_GETCONTROLSQ, PayloadWriter().Int(GetParam().layoutType));
    }
    Bytes Ask(uint16_t id, const Bytes& payload) {
        SendAndDrain(sink.GetId(), id, payload);
        const auto answers = sink.Of(static_cast<uint16_t>(id + 1));
        return answers.empty() ? Bytes() : answers.back().payload;
    }
    // The house file's own answers, as every large tablet has them.
    static Bytes FullAnswer(uint16_t id) { return testsupport::SampleHouse().Payload(id); }

    testsupport::KeepingSink sink{server};
    Bytes menu, sections, controls;
};

class SmallScreenHouse : public ScreenHouse {};
class LargeScreenHouse : public ScreenHouse {};

TEST_P(SmallScreenHouse, GetsItsOwnHomePageAndAShortMenu) {
    EXPECT_EQ(MenuCaptions(menu),
              (std::vector<std::string>{"Home", "Pool & Spa", "Lighting", "Security", "Climate", "Irrigation"}));
    EXPECT_GT(BandsWithinThePage(sections), 0u);
    // The name, the date, the time, the three house modes and the pool's status, each within the page.
    std::vector<int32_t> types;
    for (const PlacedControl& c : ControlsOf(controls)) {
        types.push_back(c.type);
        EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.width > 0 && c.height > 0 && c.x + c.width <= 9999 &&
                    c.y + c.height <= 9999)
            << "control " << c.type << " lies outside the page";
    }
    EXPECT_EQ(types, (std::vector<int32_t>{100, 108, 109, 101, 102, 103, 117}));
}

TEST_P(LargeScreenHouse, GetsTheFullHomePageAndMenu) {
    EXPECT_EQ(menu, FullAnswer(ZVM_SYSCONFIG_GETMENUQ));
    EXPECT_EQ(MenuCaptions(menu).size(), 14u);
    EXPECT_EQ(sections, FullAnswer(ZVM_LAYOUT_GETSECTIONSQ));
    EXPECT_EQ(controls, FullAnswer(ZVM_LAYOUT_GETCONTROLSQ));
    EXPECT_GT(ControlsOf(controls).size(), 20u);
}

std::string NameOf(const ::testing::TestParamInfo<Screen>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenHouse,
                         ::testing::Values(Screen{"Portrait240x320", 1, 1}, Screen{"Landscape320x240", 3, 7},
                                           Screen{"Square240", 4, 8}, Screen{"Square320", 5, 10}),
                         NameOf);
INSTANTIATE_TEST_SUITE_P(Screens, LargeScreenHouse,
                         ::testing::Values(Screen{"Screen800x600", 0, 0}, Screen{"Screen800x480", 2, 6}), NameOf);

}  // namespace
