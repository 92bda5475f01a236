// The whole tablet against the sample house: "Audio" opens on the Living
// Room, with its music source and its rocker column at the gateway's level;
// the column's "Settings" button opens the zone's settings over the page,
// and choosing the Showcase source closes them and shows its layout, whose
// "Pictures" tab shows every picture control with its picture. A style reload
// builds the page anew on the zone it showed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "core/messages/toolkitmessages.h"
#include "platform/tablet/headlesswindow.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/media/volumes.h"
#include "support/golden.h"
#include "support/mainwnd_peer.h"
#include "support/overlay_peer.h"
#include "support/popup_slide.h"
#include "support/present_log.h"
#include "support/presented_frame.h"
#include "support/rregionradio_peer.h"
#include "support/screen_area.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/audio/audio_control_fixture.h"
#include "vistrel/media/audio/audiosettingswnd.h"
#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/audio/sourcelistwnd.h"
#include "vistrel/media/audio/sourceradiownd.h"
#include "vistrel/media/audio/sourceselwnd.h"
#include "vistrel/media/audio/speakerctl.h"
#include "vistrel/media/audio/volumectl.h"
#include "vistrel/media/audio/volumewnd.h"
#include "vistrel/media/audio_fixture.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/music/mediaplayerpage.h"
#include "vistrel/media/music/mediaplayerpage_peer.h"
#include "vistrel/media/music/musicsourcepage.h"
#include "vistrel/media/music/nowplayingpanel.h"
#include "vistrel/media/pictures/picview.h"
#include "vistrel/pages/audiosourcepage.h"
#include "vistrel/pages/customlayoutpage.h"
#include "widgets/compose/overlay.h"
#include "widgets/compose/popupwnd.h"
#include "widgets/regions/rregionradio.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"

namespace {

constexpr int kShowcaseOption = 5;  // after "Off" and four sources

class AudioRun : public vistreltest::SampleHouseRun {
protected:
    // Each run starts as a tablet started anew, on the first zone.
    explicit AudioRun(testsupport::SampleInstallation sample = {}) : SampleHouseRun(std::move(sample)) {
        RegisterMediaPages();
    }
    // Whether the layout shows picture controls and each has its picture.
    static bool PicturesIn(CCustomLayoutPage* layout) {
        int views = 0;
        bool all = true;
        const auto visit = [&](auto&& self, CZVWindow* w) -> void {
            if (auto* view = dynamic_cast<CPicView*>(w)) {
                ++views;
                all = all && view->GetPicture();
            }
            // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): the content and its children are never null
            ForEachChild(w->GetChildren(), [&](CZVWindow* child) { self(self, child); });
        };
        if (layout && layout->GetContent()) visit(visit, layout->GetContent());
        return views > 0 && all;
    }
};

TEST_F(AudioRun, TheLivingRoomWithItsColumnSettingsAndShowcase) {
    testsupport::Image565 zone, settings, showcase, pictures;
    CAudioZonesPage* page = nullptr;
    CAudioSettingsWnd* column = nullptr;
    bool popupClosed = false;
    bool popupWithinPage = false;
    std::vector<CZVRect> speakerIcons;  // where each speaker button of the Showcase draws its icon
    const auto answered = [this](const Pass& pass) { return AnsweredAndStill(pass.window, pass.server, "Audio"); };
    const auto layout = [&] { return testsupport::ChildOf<CCustomLayoutPage>(page); };
    const std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass& pass) {
            page = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
            column = page ? testsupport::FindWindow<CAudioSettingsWnd>(page) : nullptr;
            if (!column || !column->GetVolume() || !testsupport::ChildOf<CAudioSourcePage>(page) || !answered(pass) ||
                column->GetVolume()->GetValue() != samplegateway::kStartZoneLevel)
                return false;
            zone = Picture(pass);
            return true;
        },
        [&](const Pass&) {
            if (!audiotest::SettingsButtonOf(column)) return false;
            Touch(audiotest::SettingsButtonOf(column));
            return true;
        },
        [&](const Pass& pass) {
            // The overlay darkens the page in steps as time passes.
            clock.Advance(50);
            COverlay* overlay = CMainWndTestPeer::Overlay(pass.window);
            if (!overlay || COverlayTestPeer::Frame(*overlay) < COverlay::kDimFrames - 1 || !answered(pass))
                return false;
            settings = Picture(pass);
            // The menu beside the page stays in view.
            const CZVRect shown = pass.window.GetOverlayWindow()->GetRootArea();
            const CZVRect area = page->GetRootArea();
            popupWithinPage =
                area.Contains(shown.x, shown.y) && area.Contains(shown.x + shown.w - 1, shown.y + shown.h - 1);
            return true;
        },
        [&](const Pass&) {
            auto* selector = dynamic_cast<CSourceRadioWnd*>(testsupport::ChildOf<CSourceSelWnd>(page));
            if (!selector) return false;
            return audiotest::TouchSourceOption(clock, selector, kShowcaseOption);
        },
        [&](const Pass& pass) {
            if (!layout() || CMainWndTestPeer::Overlay(pass.window) || !answered(pass)) return false;
            showcase = Picture(pass);
            popupClosed = !column->IsPopupShown();
            if (auto* speakers = testsupport::FindWindow<CSpeakerCtl>(layout()->GetContent()))
                for (int i = 0; i < CSpeakerCtl::kPositions; ++i) {
                    CZVRect icon;
                    speakers->GetButton(i)->GetIconRect(&icon);
                    speakerIcons.push_back(icon);
                }
            return true;
        },
        [&](const Pass&) {
            CZVButton* tab = TabNamed(testsupport::FindWindow<CTabContainer>(layout()), "Pictures");
            if (!tab) return false;
            Touch(tab);
            return true;
        },
        [&](const Pass& pass) {
            if (!PicturesIn(layout()) || !answered(pass)) return false;
            pictures = Picture(pass);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    EXPECT_TRUE(popupClosed);
    EXPECT_TRUE(popupWithinPage);
    EXPECT_TRUE(GatewaySaw(ZVM_AUDIO_GETSETTINGSQ));
    EXPECT_TRUE(testsupport::MatchesGolden(zone, "vistrel_audio_living_room"));
    EXPECT_TRUE(testsupport::MatchesGolden(settings, "vistrel_audio_settings"));
    EXPECT_TRUE(testsupport::MatchesGolden(showcase, "vistrel_audio_showcase"));
    // Each speaker button is wide enough for its gateway icon, 32 pixels wide.
    ASSERT_EQ(speakerIcons.size(), static_cast<size_t>(CSpeakerCtl::kPositions));
    for (const CZVRect& icon : speakerIcons) EXPECT_GE(icon.w, 32);
    for (uint16_t id : {ZVM_PICTURES_GETPICTUREQ, ZVM_PICTURES_GETALBUMPICTUREQ, ZVM_PICTURES_SUBSCRIBEFRAMEQ,
                        ZVM_WEATHER_GETIMAGEQ, ZVM_VIDEO_GETSNAPSHOTQ})
        EXPECT_TRUE(GatewaySaw(id)) << id;
    EXPECT_TRUE(testsupport::MatchesGolden(pictures, "vistrel_audio_showcase_pictures"));
}

// Three rows across the screen (at a quarter, half and three quarters of its height) as the
// frame shows them: enough to tell how far a panel over them reaches, kept for every frame of an
// animation without keeping whole frames.
using ScreenRows = std::vector<uint16_t>;
constexpr int kKeptRows = 3;
int KeptRowY(int row, int height) { return (row + 1) * height / 4; }
ScreenRows RowsOf(const platform::HeadlessWindow& native) {
    const int w = native.GetWidth(), h = native.GetHeight();
    ScreenRows rows;
    for (int r = 0; r < kKeptRows; ++r) {
        const auto row = native.GetFrame().begin() + static_cast<ptrdiff_t>(KeptRowY(r, h)) * w;
        rows.insert(rows.end(), row, row + w);
    }
    return rows;
}

// How far an opening panel has grown in a frame: the columns of the panel's span (x to x + w) in
// which the rows no longer show the screen as it was before it opened. The button touched to open
// it lights and fades meanwhile, so its own rectangle tells nothing of the panel and is left out.
int ColumnsCovered(const ScreenRows& frame, const ScreenRows& before, const platform::HeadlessWindow& native, int x,
                   int w, const CZVRect& touched) {
    const int width = native.GetWidth();
    int covered = 0;
    for (int c = x; c < x + w; ++c) {
        bool changed = false;
        for (int r = 0; r < kKeptRows && !changed; ++r)
            changed =
                !touched.Contains(c, KeptRowY(r, native.GetHeight())) && frame[r * width + c] != before[r * width + c];
        if (changed) ++covered;
    }
    return covered;
}

// The zone's settings pop-up slides out of its "Settings" button as every pop-up does, frame by
// frame: a press of its "+" changes the level in place, "Done" closes it and gives the page back,
// and a touch on the menu while it is open again leaves the page with it. The frame presented
// after each step is what a full repaint draws.
TEST_F(AudioRun, TheSettingsPopUpTakesAPressClosesOnDoneAndGoesWithThePage) {
    CAudioSettingsWnd* column = nullptr;
    bool closedOnDone = false;
    bool closedWithThePage = false;
    std::vector<int> opening;  // how far the panel had grown in each frame of its opening
    int panelWidth = 0;
    // The pop-up open, the page darkened beside it, and every answer in.
    const auto popupShown = [&](const Pass& pass) {
        clock.Advance(50);  // the overlay darkens the page in steps as time passes
        const COverlay* overlay = CMainWndTestPeer::Overlay(pass.window);
        return column->IsPopupShown() && overlay && COverlayTestPeer::Frame(*overlay) >= COverlay::kDimFrames - 1 &&
               Quiet(pass);
    };
    const std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass& pass) {
            auto* page = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
            column = page ? testsupport::FindWindow<CAudioSettingsWnd>(page) : nullptr;
            if (!column || !audiotest::SettingsButtonOf(column) || !Quiet(pass)) return false;
            platform::HeadlessWindow& native = *pass.host.native;
            const ScreenRows before = RowsOf(native);
            std::vector<ScreenRows> frames;
            native.WatchPresents([&] { frames.push_back(RowsOf(native)); });
            CZVButton* settings = audiotest::SettingsButtonOf(column);
            const CZVRect touched(settings->ToRootX(0), settings->ToRootY(0), settings->GetWidth(),
                                  settings->GetHeight());
            Touch(settings);
            native.WatchPresents({});
            CZVWindow* panel = pass.window.GetOverlayWindow();
            if (!panel) return Missing(pass, "the settings pop-up");
            panelWidth = panel->GetWidth();
            for (const ScreenRows& frame : frames)
                opening.push_back(ColumnsCovered(frame, before, native, panel->ToRootX(0), panelWidth, touched));
            return true;
        },
        [&](const Pass& pass) {
            if (!popupShown(pass)) return false;
            CVolumeCtl* level = testsupport::FindWindow<CVolumeCtl>(pass.window.GetOverlayWindow());
            Touch(level ? audiotest::StepButtonOf(level, CVolumeCtl::kPlusId) : nullptr);
            return true;
        },
        [&](const Pass& pass) {
            if (!Quiet(pass)) return false;
            Touch(testsupport::FindWindow<CZVButton>(pass.window.GetOverlayWindow(), [](CZVButton* button) {
                return std::string(button->GetText().GetAnsi()) == "Done";
            }));
            return true;
        },
        [&](const Pass& pass) {
            if (CMainWndTestPeer::Overlay(pass.window) || !Quiet(pass)) return false;
            closedOnDone = !column->IsPopupShown();
            Touch(audiotest::SettingsButtonOf(column));
            return true;
        },
        [&](const Pass& pass) {
            if (!popupShown(pass)) return false;
            column = nullptr;  // goes with the page
            Touch(MenuEntry(pass.window, "Home"));
            return true;
        },
        [&](const Pass& pass) {
            if (!pass.window.IsHomePageShown() || !Quiet(pass)) return false;
            closedWithThePage = !CMainWndTestPeer::Overlay(pass.window);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    // It grew over many frames to the whole panel, never shrinking on the way.
    ASSERT_FALSE(opening.empty());
    EXPECT_TRUE(testsupport::RisesPartWayTo(opening, opening.back(), 10));
    EXPECT_GE(opening.back(), panelWidth * 9 / 10);
    EXPECT_TRUE(closedOnDone);
    EXPECT_TRUE(closedWithThePage);
}

// "Done" takes the zone's settings pop-up away whole: every frame presented while it shrinks back
// into "Settings" shows the pop-up's own picture where it still stands, its "Done" released on it,
// and the page beside it; the next touch on "Settings" opens it again, every frame of its growth
// alike.
TEST_F(AudioRun, TheSettingsPopUpShrinksAndGrowsWhole) {
    vistreltest::PopUpSlideSeen seen;
    std::vector<Step> steps = {TouchEntryStep("Audio")};
    const std::vector<Step> slide = vistreltest::PopUpSlideSteps(
        clock, [this](const Pass& pass) { return Quiet(pass); },
        [](const Pass& pass) {
            auto* page = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
            auto* column = page ? testsupport::FindWindow<CAudioSettingsWnd>(page) : nullptr;
            return vistreltest::ScreenAreaOf(column ? audiotest::SettingsButtonOf(column) : nullptr);
        },
        [](CZVWindow& popUp) -> CZVWindow* { return ButtonWithId(&popUp, kCommandPopupDone); }, seen);
    steps.insert(steps.end(), slide.begin(), slide.end());
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    EXPECT_TRUE(vistreltest::ShrankAndGrewWhole(seen));
}

// The zones that the source pages' requests for the zone's status and queue named, from the
// gateway's request at `first` on.
std::vector<int32_t> ZonesAskedFrom(const testsupport::FakeGateway& gateway, size_t first) {
    const std::vector<testsupport::Frame> requests = gateway.Requests();
    std::vector<int32_t> zones;
    for (size_t i = first; i < requests.size(); ++i) {
        if (requests[i].id != ZVM_AUDIO_GETSOURCESTATUSQ && requests[i].id != ZVM_AUDIO_GETQUEUEQ) continue;
        testsupport::PayloadReader in(requests[i].payload);
        int32_t zone = 0;
        zones.push_back(in.Int(&zone) ? zone : -2);
    }
    return zones;
}

// The artist, album and track that the Now Playing page shows.
std::vector<std::string> NowPlayingTexts(CMediaPlayerPage* player) {
    std::vector<std::string> texts;
    for (int i = 0; i < 3; ++i)
        texts.emplace_back(CMediaPlayerPageTestPeer::ValueLabel(*player, i)->GetText().GetAnsi());
    return texts;
}

// Stop, touched on the Living Room's Now Playing page while a track plays, empties the current
// track's artist, album and track, and the window shows them empty: in the frame the tablet
// presented, each of the three values shows as a repaint of the whole window draws it.
TEST_F(AudioRun, StopShowsTheCurrentTrackEmptied) {
    CMediaPlayerPage* player = nullptr;
    std::vector<std::string> playing, stopped;
    std::vector<testsupport::Image565> presented, repainted;
    const std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass& pass) {
            auto* page = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
            auto* music = page ? testsupport::ChildOf<CMusicSourcePage>(page) : nullptr;
            auto* panel = music ? dynamic_cast<CNowPlayingPanel*>(music->GetCurrentPage()) : nullptr;
            player = panel ? testsupport::ChildOf<CMediaPlayerPage>(panel) : nullptr;
            if (!player || !player->GetButton(CMediaPlayerPage::kPauseId)->IsEnabled() || !Quiet(pass)) return false;
            playing = NowPlayingTexts(player);
            Touch(player->GetButton(CMediaPlayerPage::kStopId));
            return true;
        },
        [&](const Pass& pass) { return !player->GetButton(CMediaPlayerPage::kPauseId)->IsEnabled() && Quiet(pass); },
        // A pass later, what the last answer drew has been presented.
        [&](const Pass& pass) {
            stopped = NowPlayingTexts(player);
            const platform::HeadlessWindow& native = *pass.host.native;
            const testsupport::Image565 frame{native.GetWidth(), native.GetHeight(), native.GetFrame()};
            const testsupport::Image565 whole = Picture(pass);
            for (int i = 0; i < 3; ++i) {
                presented.push_back(testsupport::AreaOf(frame, *CMediaPlayerPageTestPeer::ValueLabel(*player, i)));
                repainted.push_back(testsupport::AreaOf(whole, *CMediaPlayerPageTestPeer::ValueLabel(*player, i)));
            }
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    ASSERT_EQ(playing.size(), 3u);
    for (const std::string& text : playing) EXPECT_NE(text, "");
    EXPECT_EQ(stopped, std::vector<std::string>(3, ""));
    ASSERT_EQ(presented.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(presented[i] == repainted[i]) << "value " << i;
}

// The gateway's settings change while the Audio page shows the Living Room: 5 s later the style
// is reloaded and the page built anew. The new page keeps the zone: the old one closes its own
// subscription as it goes, the new one holds its own, and its source page asks for the Living
// Room. Once the page cache is flushed and the page left, the page goes with its subscription and
// no zone is current.
TEST_F(AudioRun, AStyleReloadKeepsTheZoneAndItsSubscription) {
    constexpr int32_t kLivingRoom = 1;
    int firstSink = -1;
    int secondSink = -1;
    int zoneAfterReload = -1;
    int secondSubscribed = -1;
    int secondSubscribedAtHome = -1;
    size_t reloadedAt = 0;
    const auto audioPage = [](const Pass& pass) {
        return dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
    };
    const std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass& pass) {
            CAudioZonesPage* page = audioPage(pass);
            if (!page || !testsupport::ChildOf<CAudioSourcePage>(page) || !Quiet(pass)) return false;
            firstSink = page->CSocketSink::GetId();
            reloadedAt = gateway.Requests().size();
            gateway.Push(ZVM_SYSCONFIG_SETTINGSCHANGED, {});
            return true;
        },
        [&](const Pass& pass) {
            clock.Advance(100);  // the reload waits for its time
            CAudioZonesPage* page = audioPage(pass);
            if (!page || page->CSocketSink::GetId() == firstSink || !testsupport::ChildOf<CAudioSourcePage>(page) ||
                !Quiet(pass))
                return false;
            secondSink = page->CSocketSink::GetId();
            zoneAfterReload = pass.window.GetGateway().GetAudioZone();
            secondSubscribed = audiotest::Subscribed(gateway, secondSink, kLivingRoom);
            gateway.Push(ZVM_TABLET_FLUSHCACHE, {});
            return true;
        },
        TouchEntryStep("Home"),
        [&](const Pass& pass) {
            if (!pass.window.IsHomePageShown() || !Quiet(pass) || pass.window.GetGateway().GetAudioZone() != -1)
                return false;
            secondSubscribedAtHome = audiotest::Subscribed(gateway, secondSink, kLivingRoom);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    EXPECT_EQ(zoneAfterReload, kLivingRoom);
    EXPECT_EQ(audiotest::Subscribed(gateway, firstSink, kLivingRoom), 0);
    EXPECT_EQ(secondSubscribed, 1);
    EXPECT_EQ(secondSubscribedAtHome, 0);
    const std::vector<int32_t> asked = ZonesAskedFrom(gateway, reloadedAt);
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(asked, std::vector<int32_t>(asked.size(), kLivingRoom));
}

// The style with drop-downs lists the Living Room's five sources in a bar: "Off", the current
// source and an arrow that slides the list of every source in over the bottom of the screen. A
// source chosen there slides the list out and plays; the list opened again and dismissed by a
// touch beside it slides out with nothing chosen; opened once more, it goes at once when the page
// is built anew for the gateway's new settings. The frame presented after each step is what a full
// repaint draws.
class DropDownAudioRun : public AudioRun {
protected:
    DropDownAudioRun() : AudioRun(testsupport::InStyle(samplegateway::Style::kDropDowns)) {}

    // The source bar of the page in front; null while it shows none.
    static CSourceListWnd* SourceBar(const Pass& pass) {
        auto* page = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
        return page ? dynamic_cast<CSourceListWnd*>(testsupport::ChildOf<CSourceSelWnd>(page)) : nullptr;
    }
    // A touch through the window, as a user's, in the middle of the window.
    void TouchThrough(const Pass& pass, CZVWindow* window) {
        testsupport::QueueTouch(clock, *pass.host.native, *window);
    }
    // A touch through the window on the option `index` of the open list.
    void TouchListOption(const Pass& pass, CSourceListWnd* bar, int index) {
        CRRegionRadio* list = audiotest::OpenListOf(bar);
        const CZVRect cell = CRRegionRadioTestPeer::CellOf(*list, index);
        testsupport::QueueTouchAt(clock, *pass.host.native, list->ToRootX(cell.x + cell.w / 2),
                                  list->ToRootY(cell.y + cell.h / 2));
    }
};

TEST_F(DropDownAudioRun, TheSourceListSlidesInAndOutAndGoesWithThePage) {
    constexpr int kFmTuner = 1;  // the list's second source
    constexpr int kFmTunerType = 3100;
    testsupport::Image565 open;
    std::string chosen, afterDismissal;
    CSourceListWnd* bar = nullptr;
    // The bar's list open over the page and every answer in.
    const auto listShown = [&](const Pass& pass) {
        bar = SourceBar(pass);
        return bar && audiotest::OpenListOf(bar) && pass.window.GetOverlayWindow() == audiotest::OpenListOf(bar) &&
               Quiet(pass);
    };
    // The zone plays a source of the type, and the page shows its page.
    const auto playing = [](const Pass& pass, int sourceType) {
        auto* page = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
        return page && testsupport::ChildOf<CAudioSourcePage>(page) &&
               SourceTypeOf(pass.window.GetGateway().GetSourceKindWord()) == sourceType;
    };
    // The bar shows without its list and every answer is in.
    const auto listClosed = [&](const Pass& pass) {
        bar = SourceBar(pass);
        return bar && !audiotest::OpenListOf(bar) && !pass.window.GetOverlayWindow() && Quiet(pass);
    };
    const std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass& pass) {
            if (!listClosed(pass) || !AnsweredAndStill(pass.window, pass.server, "Audio")) return false;
            TouchThrough(pass, audiotest::ArrowOf(bar));
            return true;
        },
        [&](const Pass& pass) {
            if (!listShown(pass)) return false;
            open = Picture(pass);
            TouchListOption(pass, bar, kFmTuner);
            return true;
        },
        [&](const Pass& pass) {
            // The zone plays the source chosen, and its page shows.
            if (!listClosed(pass) || !playing(pass, kFmTunerType)) return false;
            chosen = audiotest::CurrentButtonOf(bar)->GetText().GetAnsi();
            TouchThrough(pass, audiotest::ArrowOf(bar));
            return true;
        },
        [&](const Pass& pass) {
            if (!listShown(pass)) return false;
            // Beside the list, on the bar's "Off": the touch only dismisses the list.
            TouchThrough(pass, audiotest::OffButtonOf(bar));
            return true;
        },
        [&](const Pass& pass) {
            if (!listClosed(pass)) return false;
            afterDismissal = audiotest::CurrentButtonOf(bar)->GetText().GetAnsi();
            TouchThrough(pass, audiotest::ArrowOf(bar));
            return true;
        },
        [&](const Pass& pass) {
            if (!listShown(pass)) return false;
            gateway.Push(ZVM_SYSCONFIG_SETTINGSCHANGED, {});
            return true;
        },
        [&](const Pass& pass) {
            clock.Advance(100);  // the reload waits for its time
            CSourceListWnd* rebuilt = SourceBar(pass);
            return rebuilt && rebuilt != bar && listClosed(pass);
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    EXPECT_EQ(chosen, "FM Tuner");
    EXPECT_EQ(afterDismissal, "FM Tuner");
    EXPECT_TRUE(testsupport::MatchesGolden(open, "vistrel_audio_source_list_open"));
}

}  // namespace
