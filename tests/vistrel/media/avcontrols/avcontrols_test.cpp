// The controls that steer an audio/video source: where a touch on the XY pad
// or bar points and what it sends, where the gateway's position is drawn, the
// preset buttons' layouts and the Set button, Low/Med/High following the
// quality of the source's pictures, the -/+ buttons; every command goes out
// with sender 0 and none reaches the page.
#include <gtest/gtest.h>

#include <set>

#include "core/messages/mediamessages.h"
#include "gfx/colour.h"
#include "support/golden.h"
#include "support/read_control.h"
#include "support/window_search.h"
#include "vistrel/media/avcontrols/levelselect.h"
#include "vistrel/media/avcontrols/plusminus.h"
#include "vistrel/media/avcontrols/presetbuttons.h"
#include "vistrel/media/avcontrols/xypadctl.h"
#include "vistrel/media/device_fixture.h"
#include "vistrel/media/video/videownd.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/buttons/zvchkbutton.h"

namespace {

using devicetest::DeviceControlTest;

// The source id that these controls are built with. The requests below carry it as their first
// integer, ahead of the values.
constexpr int kSource = 7;
constexpr COLORREF kMarker = 0x30E0F0;  // yellow
constexpr int kRaisedBevel = 1;         // inset 2

class AvControls : public DeviceControlTest {
protected:
    // The default 204 x 104 with an inset of 2 leaves 200 x 100 inside, so one percent is 2 pixels
    // across and 1 pixel down and the expected numbers come out whole.
    CXYPadCtl* Pad(int type, int yMode, CZVRect rect = CZVRect(10, 10, 204, 104), int bevelType = kRaisedBevel) {
        return Place(new CXYPadCtl(page, kSource, rect, kMarker, bevelType, type, yMode));
    }
    uint16_t ScreenPixel(CXYPadCtl* pad, int x, int y) { return PictureOf(pad).At(x, y); }
    // The button of `control` that reads `caption`.
    static CZVCheckButton* Button(CZVWindow* control, const std::string& caption) {
        // Null when no button has the caption, which the test of a preset control without "Set"
        // relies on. Tests that go on to use the button check it or expect it to be there.
        return testsupport::WindowCaptioned<CZVCheckButton>(control, caption);
    }
    // Captions count from 1, while n and the preset numbers in the messages count from 0: n = 2
    // finds the button reading "3".
    static CZVCheckButton* Preset(CZVWindow* presets, int n) { return Button(presets, std::to_string(n + 1)); }
    // The level indexes the captions directly, so it must be 0, 1 or 2.
    static CZVCheckButton* Level(CZVWindow* levels, int level) {
        static const char* const captions[] = {"Low", "Med", "High"};
        return Button(levels, captions[level]);
    }
    // The requests of these ids, in order, once all are in.
    std::vector<testsupport::Frame> SentOf(const std::set<uint16_t>& ids) {
        // Requests still on their way would be missed without settling first. The check is an
        // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(Settle());
        std::vector<testsupport::Frame> frames;
        // Walks the gateway's whole log, which nothing here clears, so the result also holds
        // commands from earlier steps of the same test. Callers look at the last frame or expect
        // none at all.
        for (const testsupport::Frame& frame : gateway.Requests())
            if (ids.count(frame.id)) frames.push_back(frame);
        return frames;
    }
};

TEST_F(AvControls, APressOnThePadSendsItsPercentagesAndTheMappedY) {
    struct Case {
        int type;
        int yMode;
        int dx, dy;
        uint16_t id;
        std::vector<int32_t> sent;
    };
    // 204 x 104 with an inset of 2 on each side: 200 x 100 to point into.
    const Case cases[] = {
        {CXYPadCtl::kPadType, CXYPadCtl::kFullRange, 100, 50, ZVM_AV_SETXY, {kSource, 50, 50}},
        {CXYPadCtl::kPadType, CXYPadCtl::kLowerHalf, 100, 50, ZVM_AV_SETXY, {kSource, 50, 25}},
        {CXYPadCtl::kPadType, CXYPadCtl::kUpperHalf, 100, 50, ZVM_AV_SETXY, {kSource, 50, 75}},
        {CXYPadCtl::kPadType, CXYPadCtl::kFullRange, 204, 104, ZVM_AV_SETXY, {kSource, 100, 100}},
        {CXYPadCtl::kPadType, CXYPadCtl::kFullRange, 0, 0, ZVM_AV_SETXY, {kSource, 0, 0}},
        {CXYPadCtl::kBarType, CXYPadCtl::kFullRange, 100, 50, ZVM_AV_SETAXIS, {kSource, 50}},
        {CXYPadCtl::kBarType, CXYPadCtl::kFullRange, 204, 10, ZVM_AV_SETAXIS, {kSource, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " mode " << c.yMode << " at " << c.dx << "," << c.dy);
        CXYPadCtl* pad = Pad(c.type, c.yMode);
        // The log keeps the commands of earlier cases, so the last frame alone could be a leftover
        // with the right values. Its growth shows that something arrived after this point.
        const size_t before = gateway.Requests().size();
        Press(pad, c.dx, c.dy);
        const std::vector<testsupport::Frame> sent = SentOf({ZVM_AV_SETXY, ZVM_AV_SETAXIS});
        ASSERT_FALSE(sent.empty());
        EXPECT_GT(gateway.Requests().size(), before);
        EXPECT_EQ(sent.back().id, c.id);
        EXPECT_EQ(sent.back().sender, 0);
        EXPECT_EQ(IntsOf(sent.back()), c.sent);
        // The next case places its pad on the same rectangle, so this one has to go first.
        Drop(pad);
    }
    EXPECT_EQ(CommandsAtThePage(), 0u);
}

TEST_F(AvControls, APadNoLargerThanItsFrameIgnoresTouches) {
    // Bevel type 2: an inset of 3 on each side leaves nothing of 6 x 40 or 40 x 5.
    for (CZVRect rect : {CZVRect(10, 10, 6, 40), CZVRect(10, 10, 40, 5)}) {
        for (int type : {CXYPadCtl::kPadType, CXYPadCtl::kBarType}) {
            CXYPadCtl* pad = Pad(type, CXYPadCtl::kFullRange, rect, 2);
            Press(pad, 2, 2);
            Drop(pad);
        }
    }
    // One check covers all four pads, since a command from any of them would still be in the log.
    EXPECT_TRUE(SentOf({ZVM_AV_SETXY, ZVM_AV_SETAXIS}).empty());
    // A press beside the pad is not the pad's.
    CXYPadCtl* pad = Pad(CXYPadCtl::kPadType, CXYPadCtl::kFullRange);
    // x 210 lies past the right edge at 204 while y 50 is within the pad. Calling the handler
    // directly makes the pad itself turn the touch down.
    pad->OnLButtonDown(pad->ToRootX(210), pad->ToRootY(50), 0);
    EXPECT_TRUE(SentOf({ZVM_AV_SETXY, ZVM_AV_SETAXIS}).empty());
}

TEST_F(AvControls, TheCrosshairAndTheBarShowTheGatewaysPosition) {
    // The picture holds 16-bit pixels, so the marker is converted once before it is compared.
    const uint16_t marker = ToRgb565(kMarker);
    CXYPadCtl* pad = Pad(CXYPadCtl::kPadType, CXYPadCtl::kLowerHalf);
    CXYPadCtl* bar = Pad(CXYPadCtl::kBarType, CXYPadCtl::kFullRange, CZVRect(10, 120, 204, 104));
    ASSERT_TRUE(Settle());
    // Before the gateway told anything: the crosshair in the top-left corner inside the frame, the bar empty.
    EXPECT_EQ(ScreenPixel(pad, 4, 60), marker);
    EXPECT_EQ(ScreenPixel(pad, 150, 4), marker);
    EXPECT_NE(ScreenPixel(bar, 30, 50), marker);
    // y mode 2 draws y 25 at half the height: (100, 50).
    NotifyVideoCaps(kSource, 50, 25, 30, 0);
    // Each line of the crosshair is sampled away from the crossing, so that neither can pass for
    // the other: the vertical one at y 20, the horizontal one at x 30. The pixel at x 101 shows
    // that the vertical line ends at its own column.
    EXPECT_EQ(ScreenPixel(pad, 100, 20), marker);
    EXPECT_EQ(ScreenPixel(pad, 30, 50), marker);
    EXPECT_NE(ScreenPixel(pad, 101, 20), marker);
    EXPECT_NE(ScreenPixel(pad, 4, 60), marker);
    // The bar takes the third value: 30 % of 200 reaches x = 60.
    EXPECT_EQ(ScreenPixel(bar, 30, 50), marker);
    // 58 and 62 stand on either side of the bar's end at 60, which leaves the exact edge pixel
    // open.
    EXPECT_EQ(ScreenPixel(bar, 58, 50), marker);
    EXPECT_NE(ScreenPixel(bar, 62, 50), marker);
    // Other sources' positions are not these controls'.
    NotifyVideoCaps(kSource + 1, 10, 10, 10, 0);
    EXPECT_EQ(ScreenPixel(pad, 100, 20), marker);
    EXPECT_EQ(ScreenPixel(bar, 58, 50), marker);
    // Far-out values keep the crosshair inside the frame.
    NotifyVideoCaps(kSource, 2000000000, -2000000000, 0, 0);
    // The lines stop 4 pixels from the control's edges: x at 204 - 4 = 200, y at 4. Two thousand
    // million times 200 pixels does not fit in 32 bits, so the values have to be limited before
    // they are scaled.
    EXPECT_EQ(ScreenPixel(pad, 200, 60), marker);
    EXPECT_EQ(ScreenPixel(pad, 60, 4), marker);
}

TEST_F(AvControls, ThePadAndTheBarLookRight) {
    CXYPadCtl* pad = Pad(CXYPadCtl::kPadType, CXYPadCtl::kFullRange, CZVRect(10, 10, 204, 104), 3);
    CXYPadCtl* bar = Pad(CXYPadCtl::kBarType, CXYPadCtl::kFullRange, CZVRect(10, 130, 204, 40), 3);
    // One notification feeds both controls: the pad takes 70 and 30, the bar takes 45.
    NotifyVideoCaps(kSource, 70, 30, 45, 0);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(pad), "vistrel_xypad"));
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(bar), "vistrel_xypad_bar"));
}

TEST_F(AvControls, PresetsLieInRowsOrColumnsByTheShapeWithTheSetStripBesideThem) {
    struct Case {
        CZVRect rect;
        size_t columns, rows;
        bool setAtRight;
    };
    // Three times as wide as high gives 4 columns in 2 rows with "Set" at the right; twice as wide
    // gives 2 columns in 4 rows with "Set" below.
    const Case cases[] = {{CZVRect(0, 0, 300, 100), 4, 2, true}, {CZVRect(0, 0, 200, 100), 2, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.w);
        auto* presets = Place(new CPresetButtonsCtl(page, kSource, c.rect, true));
        // Equal coordinates collapse in a set, so the sizes count columns and rows. This holds
        // only while the buttons of a column share their exact x and those of a row their exact y.
        std::set<int> xs, ys;
        int right = 0, bottom = 0;
        for (int n = 0; n < CPresetButtonsCtl::kPresetCount; ++n) {
            CZVCheckButton* button = Preset(presets, n);
            ASSERT_NE(button, nullptr) << n;
            xs.insert(button->GetX());
            ys.insert(button->GetY());
            right = std::max(right, button->GetRight());
            bottom = std::max(bottom, button->GetBottom());
        }
        EXPECT_EQ(xs.size(), c.columns);
        EXPECT_EQ(ys.size(), c.rows);
        // Filled row by row.
        EXPECT_LT(Preset(presets, 0)->GetX(), Preset(presets, 1)->GetX());
        CZVCheckButton* set = Button(presets, "Set");
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(std::string(set->GetText().GetAnsi()), "Set");
        if (c.setAtRight) {
            EXPECT_GT(set->GetX(), right);
            // A sixth of the side, less 2: 300 / 6 - 2 = 48 here, and 100 / 6 - 2 = 14 for the
            // height below, as the division drops the remainder.
            EXPECT_EQ(set->GetWidth(), c.rect.w / 6 - 2);
        } else {
            EXPECT_GT(set->GetY(), bottom);
            EXPECT_EQ(set->GetHeight(), c.rect.h / 6 - 2);
        }
        Drop(presets);
    }
    auto* plain = Place(new CPresetButtonsCtl(page, kSource, CZVRect(0, 0, 300, 100), false));
    EXPECT_EQ(Button(plain, "Set"), nullptr);
    // Without the strip the presets take the whole width, less the gap after the last column.
    EXPECT_EQ(Preset(plain, 3)->GetRight(), 297);
}

TEST_F(AvControls, SetGoesWithTheNextPresetAndTheGatewaysPresetIsLit) {
    auto* presets = Place(new CPresetButtonsCtl(page, kSource, CZVRect(0, 0, 300, 100), true));
    ASSERT_TRUE(Settle());
    Tap(Button(presets, "Set"));
    EXPECT_EQ(Button(presets, "Set")->GetCheck(), 1);
    Tap(Preset(presets, 2));
    // After the source come the state of "Set" and the preset counted from 0.
    EXPECT_EQ(Last(ZVM_AV_SETPRESET), (std::vector<int32_t>{kSource, 1, 2}));
    // "Set" serves one preset only. It goes out with the tap, which is why the second tap on the
    // same preset sends 0 in its place.
    EXPECT_EQ(Button(presets, "Set")->GetCheck(), 0);
    for (int n = 0; n < CPresetButtonsCtl::kPresetCount; ++n) EXPECT_EQ(Preset(presets, n)->GetCheck(), n == 2);
    Tap(Preset(presets, 2));
    EXPECT_EQ(Last(ZVM_AV_SETPRESET), (std::vector<int32_t>{kSource, 0, 2}));
    EXPECT_EQ(Preset(presets, 2)->GetCheck(), 1);  // stays lit when tapped again
    EXPECT_EQ(Sent(ZVM_AV_SETPRESET).back().sender, 0);
    // No tap here: the gateway's report alone moves the light from preset 2 to preset 5.
    NotifyVideoCaps(kSource, 0, 0, 0, 5);
    for (int n = 0; n < CPresetButtonsCtl::kPresetCount; ++n) EXPECT_EQ(Preset(presets, n)->GetCheck(), n == 5);
    EXPECT_EQ(CommandsAtThePage(), 0u);
}

TEST_F(AvControls, LowMedHighAsksForTheQualityAndFollowsTheSourcesPictures) {
    auto* levels = Place(new CLevelSelectCtl(page, 3, CZVRect(10, 10, 240, 40)));
    // The window shares source 3 with the selector. It reads the quality out of the stream, and
    // the selector lights the level reported for its own source.
    auto* video = Place(new CVideoWnd(page, CZVRect(10, 60, 160, 120), 160, 120, nullptr, 0, 3, -1, false));
    ASSERT_TRUE(Settle());
    for (int k = 0; k < CLevelSelectCtl::kLevels; ++k) {
        ASSERT_NE(Level(levels, k), nullptr) << k;
        EXPECT_EQ(Level(levels, k)->GetCheck(), 0);  // nothing lit before the first level
    }
    EXPECT_EQ(Level(levels, 0)->GetFontSize(), Level(levels, 2)->GetFontSize());
    Tap(Level(levels, 1));
    EXPECT_EQ(Last(ZVM_VIDEO_SETQUALITY), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(Sent(ZVM_VIDEO_SETQUALITY).back().sender, 0);
    EXPECT_EQ(CommandsAtThePage(), 0u);
    // The quality of the source's MPEG-2 stream rides in the flags' second byte.
    struct Case {
        int32_t flags;
        int lit;  // -1: as before
    };
    // The second byte of each value decides: 2 << 8 gives 2, and (1 << 8) | 1 still gives 1
    // because the lowest byte does not count. 5 and the 255 of -1 << 8 are no levels, so the light
    // stays where it was.
    const Case cases[] = {{2 << 8, 2}, {0, 0}, {(1 << 8) | 1, 1}, {5 << 8, -1}, {-1 << 8, -1}};
    // Starts at Med, tapped above, and carries over from case to case, so the lit levels run 2, 0,
    // 1, 1, 1.
    int lit = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        CZVMSG chunk(0, ZVM_VIDEO_MPEGDATA);
        for (int32_t value : {0, 0, c.flags}) chunk.WriteInt(value);
        // Back to the first value, since reading would otherwise begin behind the flags just
        // written.
        chunk.ResetPosition();
        video->OnMessage(&chunk);
        if (c.lit >= 0) lit = c.lit;
        for (int k = 0; k < CLevelSelectCtl::kLevels; ++k) EXPECT_EQ(Level(levels, k)->GetCheck(), k == lit);
    }
    // Another source's level is not this selector's.
    NotifyVideoQuality(4, 2);
    // Med is lit by now, so taking over the other source's level 2 would show.
    EXPECT_EQ(Level(levels, lit)->GetCheck(), 1);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(levels), "vistrel_level_select"));
}

TEST_F(AvControls, MinusAndPlusStepTheSourceAndTheResetButtonComesWithZoomRectangles) {
    auto* two = Place(new CPlusMinusCtl(page, kSource, CZVRect(0, 0, 120, 40), 0));
    // Without the zoom capability two buttons share the width, 120 / 2 - 2 = 58 each; with it
    // three do, 150 / 3 - 2 = 48.
    ASSERT_EQ(two->GetChildren().GetCount(), 2);
    ForEachChild(two->GetChildren(), [](CZVWindow* button) { EXPECT_EQ(button->GetWidth(), 58); });
    auto* three = Place(new CPlusMinusCtl(page, kSource, CZVRect(0, 50, 150, 40), CVideoWnd::kCapZoomRect));
    ASSERT_EQ(three->GetChildren().GetCount(), 3);
    struct Case {
        CZVWindow* button;
        uint16_t id;
        std::vector<int32_t> sent;
    };
    auto child = [three](int i) {
        return static_cast<CZVWindow*>(three->GetChildren().GetAt(three->GetChildren().FindIndex(i)));
    };
    // The order of the children is part of the check. The first sends the bar's command with 0,
    // the other two send steps that differ only in their last value.
    const Case cases[] = {{child(0), ZVM_AV_SETAXIS, {kSource, 0}},
                          {child(1), ZVM_AV_STEP, {kSource, 1}},
                          {child(2), ZVM_AV_STEP, {kSource, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.button->GetWidth(), 48);
        Tap(c.button);
        EXPECT_EQ(Last(c.id), c.sent);
        EXPECT_EQ(Sent(c.id).back().sender, 0);
    }
    EXPECT_EQ(CommandsAtThePage(), 0u);
}

TEST_F(AvControls, TheFactoryBuildsThePadsAndTheSelectorFromTheirDefinitions) {
    testsupport::ControlRecord record;
    record.type = CXYPadCtl::kBarType;
    record.id = 12;
    record.textColor = testsupport::RgbOf(kMarker);
    record.attributes[kAttrBevelType] = 3;
    CPageControlDesc desc = testsupport::ReadControl(record);
    std::unique_ptr<CZVWindow> madeBar = CreatePageControl(page, page, CZVRect(0, 0, 200, 40), desc, nullptr, 0);
    // Checked while the unique_ptr still owns the control, so a failed ASSERT leaves the test
    // without leaking it. Only then does release() hand it to Place.
    ASSERT_NE(dynamic_cast<CXYPadCtl*>(madeBar.get()), nullptr);
    CZVWindow* bar = Place(madeBar.release());
    EXPECT_EQ(bar->GetTextColor(), kMarker);
    EXPECT_EQ(bar->GetBevelType(), 3);
    // 100 * 100 / 196 is 51 after rounding down. The 12 sent with it is the record's id, which
    // thus serves as the source.
    bar->OnLButtonDown(bar->ToRootX(100), bar->ToRootY(20), 0);
    // Bevel type 3 insets 2 on each side: 100 of 196 pixels.
    EXPECT_EQ(Last(ZVM_AV_SETAXIS), (std::vector<int32_t>{12, 51}));
    record.type = 132;
    // Read again because desc still describes the bar. The record keeps its id of 12, so the
    // selector belongs to the same source.
    desc = testsupport::ReadControl(record);
    std::unique_ptr<CZVWindow> madeLevels = CreatePageControl(page, page, CZVRect(0, 50, 200, 40), desc, nullptr, 0);
    ASSERT_NE(dynamic_cast<CLevelSelectCtl*>(madeLevels.get()), nullptr);
    CZVWindow* levels = Place(madeLevels.release());
    // Low lights up only if the selector took 12 from its definition as its source.
    NotifyVideoQuality(12, 0);
    EXPECT_EQ(Level(levels, 0)->GetCheck(), 1);
}

}  // namespace
