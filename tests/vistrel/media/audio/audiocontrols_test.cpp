// The audio controls of gateway pages against the sample house: the level
// control's sends while a button is held or the slider moves, the mode
// selector's grid and gateway modes, the speaker selector, and the factory
// rows that make them.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "av/audioplayer.h"
#include "core/messages/mediamessages.h"
#include "support/cover_cases.h"
#include "support/golden.h"
#include "support/read_control.h"
#include "support/zv3dbutton_peer.h"
#include "vistrel/media/audio/amodewnd.h"
#include "vistrel/media/audio/audio_control_fixture.h"
#include "vistrel/media/audio/audiocontrols.h"
#include "vistrel/media/audio/speakerctl.h"
#include "vistrel/media/audio/volumectl.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/gauges/slider.h"
#include "widgets/window/unconfirmedchange.h"

namespace {

using audiotest::Ints;

constexpr int32_t kObject = 77;  // Living Room's audio object in the sample house

// The mode whose button shows checked, by its place among the buttons; -1 none.
int CheckedMode(const CAModeWnd& modes) {
    for (int i = 0; i < modes.GetModeCount(); ++i)
        if (modes.GetModeButton(i)->GetCheck()) return i;
    return -1;
}

class AudioControls : public audiotest::AudioControlTest {
protected:
    AudioControls() : AudioControlTest(800, 600) {
        CreateVideoRegistries();
        RegisterAudioControls();
    }
    ~AudioControls() override {
        CloseAll();
        DestroyVideoRegistries();
    }
    void SetUp() override {
        samplegateway::Serve(gateway.Engine(), testsupport::SampleHouse());
        Connect();
        ASSERT_TRUE(Settle());
    }
    // Keeps the control on the window, shown and painted at once.
    template <class W>
    W* Keep(W* w) {
        return PageTest::Keep(w, true);
    }
    // A rectangle in the page area, clear of the menu.
    CZVRect InPage(int y, int w, int h) {
        const CZVRect area = window->GetPageArea();
        return CZVRect(area.x + 20, area.y + y, w, h);
    }
    CVolumeCtl* Level(int w = 300, int h = 60) {
        return Keep(new CVolumeCtl(window.get(), InPage(20, w, h), server, 0, "Treble", 0, 0, 0, kObject));
    }
    void Deliver(CSocketSink* sink, uint16_t id, const Ints& values) {
        CZVMSG message(0, id);
        for (int32_t value : values) message.WriteInt(value);
        message.ResetPosition();
        sink->OnMessage(&message);
    }
};

// ---- the level control

TEST_F(AudioControls, LevelButtonsAreAsTallAsTheControlUpToAQuarterOfItsWidth) {
    const struct { int w, h, button; } cases[] = {{300, 60, 60}, {200, 90, 50}, {600, 120, 80}};
    for (const auto& c : cases) {
        CVolumeCtl* level = Level(c.w, c.h);
        EXPECT_EQ(audiotest::StepButtonOf(level, CVolumeCtl::kMinusId)->GetWidth(), c.button) << c.w;
        EXPECT_EQ(audiotest::StepButtonOf(level, CVolumeCtl::kPlusId)->GetWidth(), c.button) << c.w;
        EXPECT_EQ(audiotest::StepButtonOf(level, CVolumeCtl::kPlusId)->GetRight(), c.w - 1) << c.w;
    }
}

TEST_F(AudioControls, LevelShowsTheGatewaysValueAndPicture) {
    CVolumeCtl* level = Level();
    ASSERT_TRUE(SettleUntil([&] { return audiotest::SliderOf(level)->GetLevel() == 40; }));
    EXPECT_EQ(Sent(ZVM_AUDIO_GETCONTROLQ).front(), (Ints{kObject}));
    // Another object's answer, and a pair of another level index, move nothing.
    Deliver(level, ZVM_AUDIO_CONTROLCHANGED, {78, 1, 0, 90});
    Deliver(level, ZVM_AUDIO_CONTROLCHANGED, {kObject, 1, 5, 90});
    EXPECT_EQ(audiotest::SliderOf(level)->GetLevel(), 40);
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(level), "audio_level_control"));
}

// Held for a second from 95, plus sends at most once every 100 ms and ends on 100.
TEST_F(AudioControls, AHeldButtonSendsAtMostEveryTenthOfASecondAndTheLastLevel) {
    CVolumeCtl* level = Level();
    ASSERT_TRUE(SettleUntil([&] { return audiotest::SliderOf(level)->GetLevel() == 40; }));
    Deliver(level, ZVM_AUDIO_GETCONTROLA, {kObject, 1, 0, 95});
    clock.Advance(1000);
    std::vector<uint32_t> sentAt;
    for (uint32_t t = 0; t <= 1000; t += 20) {
        // What goes out goes in the step, at this tick; the round trip may move the clock on.
        const uint32_t now = clock.TickCount();
        level->OnChildCommand(CVolumeCtl::kPlusId, 1);
        level->OnIdle(false);
        RoundTrip();
        if (Sent(ZVM_AUDIO_SETCONTROL).size() > sentAt.size()) sentAt.push_back(now);
        clock.Advance(20);
    }
    ASSERT_FALSE(sentAt.empty());
    for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_GT(sentAt[i] - sentAt[i - 1], CVolumeCtl::kSendGapMs);
    EXPECT_EQ(audiotest::SliderOf(level)->GetLevel(), 100);
    // The last change goes out once, 250 ms after it.
    const size_t held = sentAt.size();
    clock.Advance(CVolumeCtl::kSettleMs + 1);
    level->OnIdle(false);
    level->OnIdle(false);
    RoundTrip();
    const std::vector<Ints> sent = Sent(ZVM_AUDIO_SETCONTROL);
    ASSERT_LE(sent.size(), held + 1);
    EXPECT_EQ(sent.back(), (Ints{kObject, 0, 100}));
}

// A level or a mode sent that no answer or notice confirms within CUnconfirmedChange::kConfirmWait
// goes back to what the gateway last gave; a notice in time decides.
TEST_F(AudioControls, AnUnconfirmedLevelOrModeGoesBackToTheGatewaysLastWord) {
    CVolumeCtl* level = Level();
    auto* modes = Keep(new CAModeWnd(window.get(), InPage(150, 300, 120), server, 0, "Mode", 0, 0, 0, kObject));
    ASSERT_TRUE(SettleUntil([&] {
        return audiotest::SliderOf(level)->GetLevel() == 40 && modes->GetModeCount() == 3 && CheckedMode(*modes) == 0;
    }));
    gateway.On(ZVM_AUDIO_SETCONTROL, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    struct Case {
        const char* name;
        CZVWindow* control;
        CSocketSink* sink;
        std::function<void()> change;
        std::function<int()> shown;
        int changed;
        int last;
        Ints notice;  // the gateway's notice of the change
    };
    const Case cases[] = {
        {"level",
         level,
         level,
         [&] { level->OnChildCommand(CVolumeCtl::kPlusId, 5); },
         [&] { return audiotest::SliderOf(level)->GetLevel(); },
         45,
         40,
         {kObject, 1, 0, 45}},
        {"mode",
         modes,
         modes,
         [&] { modes->OnChildCommand(CAModeWnd::kFirstCommand + 2, 1); },
         [&] { return CheckedMode(*modes); },
         2,
         0,
         {kObject, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Advance(1000);
        c.change();
        RoundTrip();
        EXPECT_EQ(c.shown(), c.changed);
        clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
        c.control->OnIdle(false);
        EXPECT_EQ(c.shown(), c.changed);
        clock.Advance(1);
        c.control->OnIdle(false);
        EXPECT_EQ(c.shown(), c.last);

        clock.Advance(1000);
        c.change();
        Deliver(c.sink, ZVM_AUDIO_CONTROLCHANGED, c.notice);
        clock.Advance(CUnconfirmedChange::kConfirmWait);
        c.control->OnIdle(false);
        EXPECT_EQ(c.shown(), c.changed);
    }
}

// The gateway's word that comes while the page is covered (a pop-up open over it, the idle screen
// up) moves the level's slider and the mode's checks, which show it once uncovered.
TEST_F(AudioControls, AWordThatComesWhileCoveredShowsOnceUncovered) {
    CVolumeCtl* level = Level();
    auto* modes = Keep(new CAModeWnd(window.get(), InPage(150, 300, 120), server, 0, "Mode", 0, 0, 0, kObject));
    ASSERT_TRUE(SettleUntil([&] {
        return audiotest::SliderOf(level)->GetLevel() == 40 && modes->GetModeCount() == 3 && CheckedMode(*modes) == 0;
    }));
    window->PaintAll();  // the page on the screen before it is covered
    // Each cover brings a level and a mode of its own.
    const std::pair<int32_t, int32_t> words[] = {{70, 2}, {25, 1}};
    for (size_t k = 0; k < std::size(vistreltest::kCoverCases); ++k) {
        const vistreltest::CoverCase& c = vistreltest::kCoverCases[k];
        SCOPED_TRACE(c.cover);
        const auto [value, mode] = words[k];
        c.set(*window, true);
        Deliver(level, ZVM_AUDIO_CONTROLCHANGED, {kObject, 1, 0, value});
        Deliver(modes, ZVM_AUDIO_CONTROLCHANGED, {kObject, 1, 2, mode});
        RunLoopPass();  // the main loop's pass while covered
        c.set(*window, false);
        RunLoopPass();
        EXPECT_EQ(audiotest::SliderOf(level)->GetLevel(), value);
        EXPECT_EQ(CheckedMode(*modes), mode);
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *level));
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *modes));
    }
}

TEST_F(AudioControls, ADraggedSliderSendsOnce250MsAfterItsLastMove) {
    CVolumeCtl* level = Level();
    ASSERT_TRUE(SettleUntil([&] { return audiotest::SliderOf(level)->GetLevel() == 40; }));
    for (int value : {50, 60, 70}) {
        audiotest::SliderOf(level)->SetPosition(value, false);
        level->OnChildCommand(CVolumeCtl::kSliderId, 1);
        clock.Advance(100);
        level->OnIdle(false);
    }
    // An answer while the control is dirty does not move the slider.
    Deliver(level, ZVM_AUDIO_CONTROLCHANGED, {kObject, 1, 0, 10});
    EXPECT_EQ(audiotest::SliderOf(level)->GetLevel(), 70);
    clock.Advance(150);
    level->OnIdle(false);
    RoundTrip();
    EXPECT_TRUE(Sent(ZVM_AUDIO_SETCONTROL).empty());
    clock.Advance(1);
    level->OnIdle(false);
    RoundTrip();
    EXPECT_EQ(Sent(ZVM_AUDIO_SETCONTROL), (std::vector<Ints>{{kObject, 0, 70}}));
    // Settled: the gateway's word moves the slider again.
    Deliver(level, ZVM_AUDIO_CONTROLCHANGED, {kObject, 1, 0, 10});
    EXPECT_EQ(audiotest::SliderOf(level)->GetLevel(), 10);
}

// ---- the mode selector

TEST(ModeGrid, ButtonsStayNearTenToOne) {
    const struct {
        int n, w, h;
        CModeGrid grid;
    } cases[] = {
        {3, 300, 100, {1, 3}},                           // 900: one column
        {4, 300, 100, {2, 2}},                           // 1200: two columns of two
        {5, 1000, 100, {3, 2}}, {2, 3000, 100, {2, 1}},  // never more columns than modes
        {0, 300, 100, {0, 0}},  {3, 300, 0, {3, 1}},     // no height: one row
    };
    for (const auto& c : cases) {
        const CModeGrid grid = ModeGridOf(c.n, c.w, c.h);
        EXPECT_EQ(grid.columns, c.grid.columns) << c.n << " " << c.w;
        EXPECT_EQ(grid.rows, c.grid.rows) << c.n << " " << c.w;
    }
}

TEST_F(AudioControls, ModesComeFromTheGatewayAndAChoiceIsSentAndShown) {
    auto* modes = Keep(new CAModeWnd(window.get(), InPage(20, 300, 120), server, 0, "Mode", 0, 0, 0, kObject));
    ASSERT_TRUE(SettleUntil([&] { return modes->GetModeCount() == 3 && CheckedMode(*modes) == 0; }));
    EXPECT_EQ(Sent(ZVM_AUDIO_GETMODESQ).front(), (Ints{kObject, 0}));
    const char* names[] = {"Stereo", "Mono", "Party"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_STREQ(modes->GetModeButton(k)->GetText().GetAnsi(), names[k]);
        EXPECT_EQ(modes->GetModeButton(k)->GetCommandId(), CAModeWnd::kFirstCommand + k);
        // One column: every button at the left.
        EXPECT_EQ(modes->GetModeButton(k)->GetX(), 0);
    }
    EXPECT_EQ(CZV3DButtonTestPeer::LookSource(*modes->GetModeButton(1)), modes->GetModeButton(0));
    // The choice fades in; once the fade has run, the screen shows it.
    clock.Advance(CZVCheckButton::kAnimationMs);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(modes), "audio_mode_selector"));
    modes->OnChildCommand(CAModeWnd::kFirstCommand + 2, 1);
    EXPECT_EQ(CheckedMode(*modes), 2);
    RoundTrip();
    EXPECT_EQ(Sent(ZVM_AUDIO_SETCONTROL), (std::vector<Ints>{{kObject, 2, 2}}));
    // The gateway tells every sink; the choice stays.
    ASSERT_TRUE(SettleUntil([] { return true; }));
    EXPECT_EQ(CheckedMode(*modes), 2);
}

// A mode index that names no button clears them all.
TEST_F(AudioControls, AModeOutsideTheListClearsEveryButton) {
    auto* modes = Keep(new CAModeWnd(window.get(), InPage(20, 300, 120), server, 0, "Mode", 0, 0, 0, kObject));
    ASSERT_TRUE(SettleUntil([&] { return modes->GetModeCount() == 3 && CheckedMode(*modes) == 0; }));
    for (int32_t index : {3, -1, 1000}) {
        Deliver(modes, ZVM_AUDIO_CONTROLCHANGED, {kObject, 1, 2, 1});
        EXPECT_EQ(CheckedMode(*modes), 1);
        Deliver(modes, ZVM_AUDIO_CONTROLCHANGED, {kObject, 1, 2, index});
        EXPECT_EQ(CheckedMode(*modes), -1) << index;
    }
    // Another group's list or another object's index changes nothing.
    Deliver(modes, ZVM_AUDIO_CONTROLCHANGED, {kObject, 1, 3, 1});
    Deliver(modes, ZVM_AUDIO_CONTROLCHANGED, {78, 1, 2, 1});
    EXPECT_EQ(CheckedMode(*modes), -1);
}

TEST_F(AudioControls, ASecondModeListReplacesTheButtons) {
    auto* modes = Keep(new CAModeWnd(window.get(), InPage(20, 300, 100), server, 0, "Mode", 0, 0, 0, kObject));
    ASSERT_TRUE(SettleUntil([&] { return modes->GetModeCount() == 3; }));
    CZVMSG message(0, ZVM_AUDIO_GETMODESA);
    message.WriteInt(kObject);
    message.WriteInt(0);
    message.WriteInt(4);
    for (const char* name : {"A", "B", "C", "D"}) message.WriteString(name);
    message.ResetPosition();
    modes->OnMessage(&message);
    ASSERT_EQ(modes->GetModeCount(), 4);
    EXPECT_EQ(modes->GetChildren().GetCount(), 4);
    // 4 modes at ratio 300: two columns, the first holding modes 0 and 1.
    EXPECT_EQ(modes->GetModeButton(1)->GetX(), 0);
    EXPECT_GT(modes->GetModeButton(2)->GetX(), 0);
    EXPECT_EQ(modes->GetModeButton(2)->GetY(), 0);
}

// ---- the speaker selector

TEST_F(AudioControls, SpeakerPositionsSetTheOutputAndSilenceOtherSources) {
    CGatewayAudioPlayer& player = CMainWndTestPeer::AudioPlayer(*window);
    auto* first = Keep(new CSpeakerCtl(window.get(), 1, InPage(20, 240, 60)));
    auto* second = Keep(new CSpeakerCtl(window.get(), 2, InPage(100, 240, 60)));
    EXPECT_EQ(first->GetButton(0)->GetCheck(), 1);
    EXPECT_EQ(CZV3DButtonTestPeer::LookSource(*first->GetButton(3)), first->GetButton(0));
    second->OnCommand(CSpeakerCtl::kFirstCommand + 3);
    EXPECT_EQ(player.GetVolume(), 100);
    first->OnCommand(CSpeakerCtl::kFirstCommand + 2);
    EXPECT_EQ(player.GetVolume(), 67);
    for (int i = 0; i < CSpeakerCtl::kPositions; ++i) {
        EXPECT_EQ(first->GetButton(i)->GetCheck(), i == 2 ? 1 : 0) << i;
        EXPECT_EQ(second->GetButton(i)->GetCheck(), i == 0 ? 1 : 0) << i;
    }
    first->OnCommand(CSpeakerCtl::kFirstCommand);
    EXPECT_EQ(player.GetVolume(), 67);
    EXPECT_EQ(first->GetButton(0)->GetCheck(), 1);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(first), "audio_speaker_selector"));
}

// ---- the factory

TEST_F(AudioControls, TheFactoryMakesTheAudioControls) {
    const struct {
        int type;
        bool (*is)(CZVWindow*);
    } cases[] = {
        {kSpeakerControlType, [](CZVWindow* w) { return dynamic_cast<CSpeakerCtl*>(w) != nullptr; }},
        {kVolumeControlType, [](CZVWindow* w) { return dynamic_cast<CVolumeCtl*>(w) != nullptr; }},
        {kModeControlType, [](CZVWindow* w) { return dynamic_cast<CAModeWnd*>(w) != nullptr; }},
    };
    for (const auto& c : cases) {
        CPageControlDesc desc = testsupport::ReadControl({.type = c.type, .id = kObject});
        const std::unique_ptr<CZVWindow> made =
            CreatePageControl(window.get(), window.get(), CZVRect(20, 20, 300, 80), desc, nullptr, 0);
        ASSERT_NE(made, nullptr) << c.type;
        EXPECT_TRUE(c.is(made.get())) << c.type;
    }
}

}  // namespace
