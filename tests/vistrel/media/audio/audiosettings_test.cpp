// The settings column of the audio zones page against the sample house: what
// each layout flag makes, the zone's subscription, the rocker's source
// commands and the level it brings back, and the "Settings" pop-up with the
// zone's gateway-defined layout.
#include "vistrel/media/audio/audiosettingswnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/media/volumes.h"
#include "support/control_records.h"
#include "support/golden.h"
#include "support/window_search.h"
#include "vistrel/media/audio/amodewnd.h"
#include "vistrel/media/audio/audio_control_fixture.h"
#include "vistrel/media/audio/audiocontrols.h"
#include "vistrel/media/audio/audiozone.h"
#include "vistrel/media/audio/volume_lines.h"
#include "vistrel/media/audio/volumebarpanel.h"
#include "vistrel/media/audio/volumectl.h"
#include "vistrel/media/audio/volumewnd.h"
#include "vistrel/media/audio_fixture.h"
#include "vistrel/pages/customlayoutpage.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/compose/popupwnd.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/unconfirmedchange.h"

namespace {

using audiotest::Ints;

constexpr int kFlagsLivingRoom =
    CAudioSettingsWnd::kRocker | CAudioSettingsWnd::kMuteButton | CAudioSettingsWnd::kSettingsLayout;

// Living Room's settings: a level control and a mode selector for its audio object 77.
testsupport::Bytes SettingsLayout() {
    testsupport::PayloadWriter out;
    out.Int(40).Int(1).String("Settings").Int(2);
    testsupport::ControlRecord level;
    level.type = kVolumeControlType;
    level.id = 77;
    level.text = "Bass";
    level.y = 500;
    level.width = 10000;
    level.height = 2000;
    testsupport::WriteControl(out, level);
    testsupport::ControlRecord modes = level;
    modes.type = kModeControlType;
    modes.text = "Mode";
    modes.y = 3000;
    modes.height = 4000;
    testsupport::WriteControl(out, modes);
    return testsupport::Bytes(out);
}

class AudioSettings : public audiotest::AudioControlTest {
protected:
    AudioSettings() : AudioControlTest(800, 600) { RegisterAudioControls(); }
    // The column goes before the zone it shows.
    ~AudioSettings() override { CloseAll(); }
    void SetUp() override {
        samplegateway::Serve(gateway.Engine(), testsupport::SampleHouse());
        gateway.Answer(ZVM_LAYOUT_GETCUSTOMPAGESQ, SettingsLayout());
        Connect();
        ASSERT_TRUE(Settle());
        const CZVRect area = window->GetPageArea();
        column =
            Place(new CAudioSettingsWnd(window.get(), CZVRect(area.x + area.w - 90, area.y + 10, 80, 400), server, 0));
    }

    CAudioZone livingRoom{1, "Living Room", 1, 40, 1};
    CAudioSettingsWnd* column = nullptr;
};

TEST_F(AudioSettings, WithoutAZoneOrForKindFourTheColumnStaysEmpty) {
    const struct {
        const CAudioZone* zone;
        int flags;
    } cases[] = {{nullptr, CAudioSettingsWnd::kNoZone},
                 {&livingRoom, CAudioSettingsWnd::kNoColumn},
                 {&livingRoom, CAudioSettingsWnd::kNoColumn | CAudioSettingsWnd::kSettingsLayout}};
    for (const auto& c : cases) {
        column->UpdateZone(c.zone, nullptr, c.flags, true);
        EXPECT_EQ(column->GetChildren().GetCount(), 0) << c.flags;
        EXPECT_EQ(column->GetVolume(), nullptr);
    }
    RoundTrip();
    // Only the subscriptions went out: none for no zone, then one for zone 1 each time.
    EXPECT_EQ(Sent(ZVM_AUDIO_SUBSCRIBEZONE), (std::vector<Ints>{{1, column->GetId(), 0}, {1, column->GetId(), 0}}));
    EXPECT_EQ(Sent(ZVM_AUDIO_GETSETTINGSQ), (std::vector<Ints>{{1}, {1}}));
    EXPECT_EQ(Sent(ZVM_AUDIO_UNSUBSCRIBEZONE), (std::vector<Ints>{{1, column->GetId()}}));
    EXPECT_TRUE(Sent(ZVM_AUDIO_SETSETTING).empty());
    EXPECT_TRUE(Sent(ZVM_AUDIO_SOURCECOMMAND).empty());
}

// The rocker's presses go to the gateway, which ramps the level itself; the level it tells while
// the arrow is held shows at the release.
TEST_F(AudioSettings, TheRockerSendsSourceCommandsAndShowsTheGatewaysLevel) {
    column->UpdateZone(&livingRoom, nullptr, CAudioSettingsWnd::kRocker | CAudioSettingsWnd::kMuteButton, true);
    CVolumeWnd* volume = column->GetVolume();
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(volume->GetMuteButton(), nullptr);
    EXPECT_EQ(testsupport::ChildOf<CVolumeBarPanel>(volume), nullptr);
    ASSERT_TRUE(SettleUntil([&] { return volume->GetValue() == samplegateway::kStartZoneLevel; }));
    volume->OnCommand(CVolumeWnd::kUpPressed);
    RoundTrip();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(volume->GetValue(), samplegateway::kStartZoneLevel + 1);
    volume->OnCommand(CVolumeWnd::kUpReleased);
    // The tap set 31, and the press moved it on by the gateway's step.
    EXPECT_EQ(volume->GetValue(), samplegateway::kStartZoneLevel + 1 + samplegateway::kRockerStep);
    RoundTrip();
    std::vector<Ints> commands = Sent(ZVM_AUDIO_SOURCECOMMAND);
    EXPECT_EQ(commands, (std::vector<Ints>{{1, 5015, 0, 0}, {1, 5017, 0, 0}}));
    // The tap's level went out too, with the mute state.
    EXPECT_EQ(Sent(ZVM_AUDIO_SETSETTING).front(), (Ints{1, samplegateway::kStartZoneLevel + 1, 0}));
    volume->OnCommand(CVolumeWnd::kDownPressed);
    volume->OnCommand(CVolumeWnd::kDownReleased);
    RoundTrip();
    commands = Sent(ZVM_AUDIO_SOURCECOMMAND);
    EXPECT_EQ(commands.back(), (Ints{1, 5018, 0, 0}));
    EXPECT_EQ(commands[commands.size() - 2], (Ints{1, 5016, 0, 0}));
}

TEST_F(AudioSettings, MuteGoesOutWithTheLevel) {
    column->UpdateZone(&livingRoom, nullptr, CAudioSettingsWnd::kMuteButton, true);
    CVolumeWnd* volume = column->GetVolume();
    ASSERT_TRUE(SettleUntil([&] { return volume->GetValue() == samplegateway::kStartZoneLevel; }));
    CZVCheckButton* mute = volume->GetMuteButton();
    clock.Advance(1000);
    mute->OnLButtonDown(mute->ToRootX(5), mute->ToRootY(5), 0);
    mute->OnLButtonUp(mute->ToRootX(5), mute->ToRootY(5), 0);
    ASSERT_TRUE(SettleUntil([&] { return !Sent(ZVM_AUDIO_SETSETTING).empty(); }));
    EXPECT_EQ(Sent(ZVM_AUDIO_SETSETTING).front(), (Ints{1, samplegateway::kStartZoneLevel, 1}));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(volume->IsMuted());
    EXPECT_STREQ(audiotest::ValueLineOf(volume)->GetText().GetAnsi(), "Mute");
}

// A mute sent that no answer or notice confirms within CUnconfirmedChange::kConfirmWait shows the
// gateway's last word again; the gateway's notice in time decides.
TEST_F(AudioSettings, AnUnconfirmedMuteGoesBackToTheGatewaysLastWord) {
    column->UpdateZone(&livingRoom, nullptr, CAudioSettingsWnd::kMuteButton, true);
    CVolumeWnd* volume = column->GetVolume();
    ASSERT_TRUE(SettleUntil([&] { return volume->GetValue() == samplegateway::kStartZoneLevel; }));
    CZVCheckButton* mute = volume->GetMuteButton();
    const auto touchMute = [&](size_t sent) {
        clock.Advance(1000);
        mute->OnLButtonDown(mute->ToRootX(5), mute->ToRootY(5), 0);
        mute->OnLButtonUp(mute->ToRootX(5), mute->ToRootY(5), 0);
        ASSERT_TRUE(SettleUntil([&] { return Sent(ZVM_AUDIO_SETSETTING).size() == sent; }));
    };
    gateway.On(ZVM_AUDIO_SETSETTING, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    touchMute(1);
    EXPECT_TRUE(volume->IsMuted());
    clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
    column->OnIdle(false);
    EXPECT_TRUE(volume->IsMuted());
    clock.Advance(1);
    column->OnIdle(false);
    EXPECT_FALSE(volume->IsMuted());
    EXPECT_EQ(volume->GetValue(), samplegateway::kStartZoneLevel);

    touchMute(2);
    gateway.Push(ZVM_AUDIO_SETTINGSCHANGED, testsupport::PayloadWriter().Int(samplegateway::kStartZoneLevel).Int(1));
    ASSERT_TRUE(Settle());
    clock.Advance(CUnconfirmedChange::kConfirmWait);
    column->OnIdle(false);
    EXPECT_TRUE(volume->IsMuted());
}

TEST_F(AudioSettings, LivingRoomsColumnAndItsSettingsPopup) {
    column->UpdateZone(&livingRoom, nullptr, kFlagsLivingRoom, true);
    ASSERT_NE(audiotest::SettingsButtonOf(column), nullptr);
    EXPECT_STREQ(audiotest::SettingsButtonOf(column)->GetText().GetAnsi(), "Settings");
    ASSERT_TRUE(SettleUntil([&] { return column->GetVolume()->GetValue() == samplegateway::kStartZoneLevel; }));
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(column), "audio_settings_column"));

    // The pop-up shows only once "Settings" is touched, over the main window, with the zone's
    // settings layout as its page.
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
    column->OnCommand(CAudioSettingsWnd::kSettingsId);
    EXPECT_TRUE(column->IsPopupShown());
    auto* popup = dynamic_cast<CPopupWnd*>(window->GetOverlayWindow());
    ASSERT_NE(popup, nullptr);
    CCustomLayoutPage* settings = testsupport::ChildOf<CCustomLayoutPage>(popup);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(testsupport::FindWindow<CTRRegion>(settings), nullptr);  // one page, built straight in
    std::vector<CAModeWnd*> modes;
    std::vector<CVolumeCtl*> levels;
    const auto find = [&](auto&& self, CZVWindow* w) -> void {
        if (auto* m = dynamic_cast<CAModeWnd*>(w)) modes.push_back(m);
        if (auto* l = dynamic_cast<CVolumeCtl*>(w)) levels.push_back(l);
        // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): the popup and its children are never null
        ForEachChild(w->GetChildren(), [&](CZVWindow* child) { self(self, child); });
    };
    find(find, popup);
    ASSERT_EQ(modes.size(), 1u);
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_TRUE(SettleUntil([&] { return modes[0]->GetModeCount() == 3 && audiotest::SliderOf(levels[0]); }));
    for (int i = 0; i < 10; ++i) {  // the overlay's darkening steps
        clock.Advance(50);
        window->OnIdle(false);
    }
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(window.get()), "audio_settings_popup"));

    // "Done" closes it.
    popup->OnCommand(kCommandPopupDone);
    EXPECT_FALSE(column->IsPopupShown());
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
    EXPECT_FALSE(popup->IsShown());
    // A new zone drops the pop-up while it is open: "Settings" shows none afterwards.
    column->OnCommand(CAudioSettingsWnd::kSettingsId);
    column->UpdateZone(nullptr, nullptr, CAudioSettingsWnd::kNoZone, true);
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
    column->OnCommand(CAudioSettingsWnd::kSettingsId);
    EXPECT_FALSE(column->IsPopupShown());
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
}

TEST_F(AudioSettings, AnotherWindowsOverlayStaysOpen) {
    column->UpdateZone(&livingRoom, nullptr, kFlagsLivingRoom, true);
    column->OnCommand(CAudioSettingsWnd::kSettingsId);
    auto made = std::make_unique<CPopupWnd>(window.get(), CZVRect(100, 100, 300, 300), 5);
    CPopupWnd* other = made.get();
    window->ShowOverlay(std::move(made), CZVRect(100, 100, 300, 300), 150, 150, false);
    column->ClosePopup();
    EXPECT_EQ(window->GetOverlayWindow(), other);
    window->CloseOverlay();
}

}  // namespace
