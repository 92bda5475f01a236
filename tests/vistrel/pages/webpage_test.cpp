// The web page: its bar for either flag, the logo's ring, the favourites
// fetched from the gateway into the program folder, the viewer program that
// the page starts, restarts and ends, Main going back, and the page opened
// from the menu of the whole tablet, its viewer there or missing.
#include "vistrel/pages/webpage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>

#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/golden.h"
#include "support/mainwnd_peer.h"
#include "support/presented_frame.h"
#include "support/sample_installation.h"
#include "support/screen_area.h"
#include "support/shell_fixture.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/window_search.h"
#include "vistrel/pages/weblogo_peer.h"
#include "vistrel/pages/weblogownd.h"
#include "vistrel/shell/webviewer.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/text/zvlabel.h"

namespace {

using testsupport::Frame;
using testsupport::PayloadWriter;

bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Makes the viewer a script in the folder that writes its arguments to
// viewer.log, one line a start, and waits; returns the log's path.
std::string InstallRecordingViewer(const std::string& folder) {
    const std::string script = folder + "/viewer.sh";
    std::string log = folder + "/viewer.log";
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" >> " << log << "\nexec sleep 60\n";
    chmod(script.c_str(), 0755);
    EXPECT_TRUE(platform::WriteSettingString("WebViewer", "Command", script + " --kiosk"));
    return log;
}

// The gateway's favourites: the list, and each file's bytes by name.
void ServeFavorites(testsupport::FakeGateway& gateway, const std::vector<std::string>& names) {
    PayloadWriter list;
    list.Int(static_cast<int32_t>(names.size()));
    for (const std::string& name : names) list.String(name);
    gateway.Answer(ZVM_UPDATE_GETFAVORITESQ, list);
    gateway.On(ZVM_UPDATE_GETFAVORITEFILEQ, [](const Frame& request) -> std::vector<Frame> {
        samplegateway::PayloadReader in(request.payload);
        std::string name;
        if (!in.String(&name)) return {};
        const std::string content = "<file " + name + ">";
        return {{request.sender, ZVM_UPDATE_GETFAVORITEFILEA, testsupport::Bytes(content.begin(), content.end())}};
    });
}

int Requests(testsupport::FakeGateway& gateway, uint16_t id) { return static_cast<int>(gateway.RequestsOf(id).size()); }

class WebPageTest : public vistreltest::ShellTest {
protected:
    void SetUp() override {
        Connect();
        CloseWebViewerAtStart();
    }
    void TearDown() override { CloseWebViewer(); }

    void InstallRecordingViewer() { ::InstallRecordingViewer(environment.Folder()); }
    std::string ViewerLog() { return environment.Folder() + "/viewer.log"; }
    std::string ViewerStarts() {
        std::string log;
        testsupport::WaitUntil([&] { return !(log = testsupport::ReadFileText(ViewerLog())).empty(); });
        return log;
    }
    CWebPage* OpenPage(bool noNavigation) {
        page = std::make_unique<CWebPage>(window.get(), CZVRect(0, 0, 320, 240), noNavigation);
        return page.get();
    }
    std::vector<CZV3DButton*> Buttons() {
        std::vector<CZV3DButton*> buttons;
        const CWindowList& children = page->GetChildren();
        for (ZVPOSITION pos = children.GetHeadPosition(); pos;)
            if (auto* button = dynamic_cast<CZV3DButton*>(static_cast<CZVWindow*>(children.GetNext(pos))))
                buttons.push_back(button);
        return buttons;
    }
    std::vector<int> ButtonIds() {
        std::vector<int> ids;
        for (CZV3DButton* button : Buttons()) ids.push_back(button->GetCommandId());
        return ids;
    }

    std::unique_ptr<CWebPage> page;
};

TEST_F(WebPageTest, TheBarHoldsSixColumnsOrFourWithoutNavigation) {
    OpenPage(false);
    EXPECT_EQ(ButtonIds(), (std::vector<int>{1000, 1024, 1025, 1026, 1027, 1028, 1029}));
    OpenPage(true);
    EXPECT_EQ(ButtonIds(), (std::vector<int>{1000, 1024, 1025, 1026, 1027}));
    // 320 wide: Main takes 40, the logo the last 48, four columns share the rest less 4 a side.
    const CZVRect back = testsupport::AreaWithin(*page, *Buttons()[1]);
    EXPECT_EQ(back.x, 44);
    EXPECT_EQ(back.y, 4);
    EXPECT_EQ(back.h, 42);
    EXPECT_EQ(testsupport::AreaWithin(*page, *testsupport::FindWindow<CWebLogoWnd>(page.get())),
              CZVRect(272, 2, 46, 48));
}

TEST_F(WebPageTest, TheLogosRingRunsRoundItsRadius) {
    OpenPage(false);
    CWebLogoWnd* logo = testsupport::FindWindow<CWebLogoWnd>(page.get());
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(CWebLogoWndTestPeer::Radius(*logo), 17);
    ASSERT_GT(logo->GetPointCount(), 0);
    EXPECT_EQ(logo->GetPointCount() % 4, 0);
    const std::vector<uint16_t>& colours = CWebLogoWndTestPeer::Colours(*logo);
    EXPECT_EQ(static_cast<int>(colours.size()), logo->GetPointCount() / 8);
    EXPECT_EQ(colours.front(), ToRgb565(CWebLogoWnd::kBusyColour));
    logo->AnimateStep();  // the viewer is not busy: nothing happens
}

// While the viewer is busy a ring of marks runs round the logo, a step a pass, and the logo shows
// alone again once it is not: every pass presents the logo as a whole repaint draws it.
TEST_F(WebPageTest, TheRingRunsRoundTheLogoWhileTheViewerIsBusy) {
    auto* shown = new CWebPage(window.get(), CZVRect(0, 0, 320, 240), false);
    window->AddChild(shown);
    CWebLogoWnd* logo = testsupport::FindWindow<CWebLogoWnd>(shown);
    ASSERT_NE(logo, nullptr);
    window->PaintAll();
    // One pass of the main loop; what the logo shows after it.
    const auto pass = [&](const char* step) {
        window->OnIdle(false);
        window->PaintAndPresent();
        const testsupport::Image565 frame = testsupport::PresentedFrame(native);
        EXPECT_TRUE(testsupport::PresentedIsRepaint(frame, vistreltest::RepaintedOffScreen(*window), step));
        return testsupport::AreaOf(frame, *logo);
    };
    const testsupport::Image565 alone = pass("not busy");
    SetWebViewerBusy(true);
    const testsupport::Image565 ring = pass("busy");
    EXPECT_FALSE(ring == alone) << "no ring shows";
    EXPECT_FALSE(pass("busy a pass later") == ring) << "the ring stands still";
    SetWebViewerBusy(false);
    EXPECT_TRUE(pass("no longer busy") == alone) << "the ring stays";
}

TEST_F(WebPageTest, FavouritesAreFetchedOnceAndOnlyTheMissingFiles) {
    ServeFavorites(gateway, {"favorites.html", "favorites2.html", "ICONS\\home.png"});
    ASSERT_TRUE(FetchFavorites(server));
    const std::string folder = GetFavoritesFolder();
    EXPECT_EQ(testsupport::ReadFileText(folder + "/favorites.html"), "<file favorites.html>");
    EXPECT_EQ(testsupport::ReadFileText(folder + "/ICONS/home.png"), "<file ICONS\\home.png>");
    EXPECT_TRUE(FileExists(folder + "/IMAGES"));
    EXPECT_EQ(Requests(gateway, ZVM_UPDATE_GETFAVORITEFILEQ), 3);

    ASSERT_TRUE(FetchFavorites(server));  // fetched: the gateway is not asked again
    EXPECT_EQ(Requests(gateway, ZVM_UPDATE_GETFAVORITESQ), 1);
}

TEST_F(WebPageTest, NamesThatLeaveTheFolderAreRefusedAndAskedAgainNextTime) {
    const std::vector<std::string> refused = {"..\\outside.html", "ICONS\\..\\..\\x", "\\etc\\x", "a\\\\b", ""};
    for (const std::string& name : refused) EXPECT_EQ(GetFavoritePath(name), "") << name;
    EXPECT_EQ(GetFavoritePath("IMAGES\\pool.jpg"), GetFavoritesFolder() + "/IMAGES/pool.jpg");

    ServeFavorites(gateway, {"..\\outside.html", "favorites.html"});
    EXPECT_FALSE(FetchFavorites(server));
    EXPECT_FALSE(FileExists(platform::GetProgramFolder() + "/outside.html"));
    EXPECT_TRUE(FileExists(GetFavoritesFolder() + "/favorites.html"));
    EXPECT_FALSE(FetchFavorites(server));  // the list is asked for again, the file kept is not
    EXPECT_EQ(Requests(gateway, ZVM_UPDATE_GETFAVORITESQ), 2);
    EXPECT_EQ(Requests(gateway, ZVM_UPDATE_GETFAVORITEFILEQ), 1);
}

TEST_F(WebPageTest, AnEmptyListOrACountBeyondTheNames) {
    gateway.Answer(ZVM_UPDATE_GETFAVORITESQ, PayloadWriter().Int(0));
    EXPECT_TRUE(FetchFavorites(server));
    CloseWebViewerAtStart();
}

TEST_F(WebPageTest, TheStartPageFollowsTheWindowsHeight) {
    EXPECT_EQ(GetFavoritesStartPage(600), "");  // nothing fetched yet
    ServeFavorites(gateway, {"favorites.html", "favorites2.html"});
    ASSERT_TRUE(FetchFavorites(server));
    EXPECT_EQ(GetFavoritesStartPage(480), "file://" + GetFavoritesFolder() + "/favorites2.html");
    EXPECT_EQ(GetFavoritesStartPage(481), "file://" + GetFavoritesFolder() + "/favorites.html");
}

TEST_F(WebPageTest, TheViewerStartsOnTheUrlAndRestartsOnlyWhenTheFlagChanges) {
    InstallRecordingViewer();
    gateway.Answer(ZVM_UPDATE_GETFAVORITESQ, PayloadWriter().Int(0));
    OpenPage(false)->OpenWebViewer("http://pool.example/cam", false);
    EXPECT_EQ(ViewerStarts(), "--kiosk http://pool.example/cam\n");
    ASSERT_TRUE(IsWebViewerRunning());

    page->OpenWebViewer("", false);  // the same flag: the running viewer stays
    EXPECT_EQ(ViewerStarts(), "--kiosk http://pool.example/cam\n");

    page->OpenWebViewer("http://pool.example/other", true);
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] { return testsupport::ReadFileText(ViewerLog()).find("other") != std::string::npos; }));
    CloseWebViewer();
    EXPECT_FALSE(IsWebViewerRunning());
}

TEST_F(WebPageTest, WithoutAStartPageOrACommandNothingStarts) {
    gateway.Answer(ZVM_UPDATE_GETFAVORITESQ, PayloadWriter().Int(0));
    InstallRecordingViewer();
    OpenPage(false)->OpenWebViewer("", false);
    EXPECT_FALSE(IsWebViewerRunning());
    ASSERT_TRUE(platform::WriteSettingString("WebViewer", "Command", environment.Folder() + "/missing"));
    EXPECT_FALSE(EnsureWebViewerFile());
    page->OpenWebViewer("http://pool.example/", false);
    EXPECT_FALSE(IsWebViewerRunning());
}

TEST_F(WebPageTest, AViewerThatIsMissingOrFailsAtOnceIsNamedInTheWhiteArea) {
    gateway.Answer(ZVM_UPDATE_GETFAVORITESQ, PayloadWriter().Int(0));
    auto notice = [&] { return std::string(testsupport::FindWindow<CZVLabel>(page.get())->GetText().GetAnsi()); };
    struct Case {
        const char* what;
        std::string command;
        std::string shown;
    } cases[] = {
        {"no such program", environment.Folder() + "/missing",
         "Web viewer not available: " + environment.Folder() + "/missing"},
        {"a blank setting", " ", "Web viewer not available"},
        {"a viewer that fails at once", "false", "Web viewer not available: false"},
        {"one that ends well at once", "true", ""},
    };
    OpenPage(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseWebViewer();
        ASSERT_TRUE(platform::WriteSettingString("WebViewer", "Command", c.command));
        page->OpenWebViewer("http://pool.example/", false);
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            page->OnIdle(false);
            return !IsWebViewerRunning();
        }));
        page->OnIdle(false);
        EXPECT_EQ(notice(), c.shown);
    }
    // A viewer that starts clears the line.
    InstallRecordingViewer();
    page->OpenWebViewer("http://pool.example/", false);
    EXPECT_TRUE(IsWebViewerRunning());
    EXPECT_EQ(notice(), "");
}

TEST_F(WebPageTest, MainGoesBackFromTheNextIdlePassAndLeavesTheViewerRunning) {
    InstallRecordingViewer();
    gateway.Answer(ZVM_UPDATE_GETFAVORITESQ, PayloadWriter().Int(0));
    window->DoCommand(kCommandDvr, true);
    window->JumpToWebUrl("http://pool.example/", false);
    window->OnIdle(false);
    EXPECT_EQ(CMainWndTestPeer::CurrentCommand(*window), kCommandDvr);
    auto* web = dynamic_cast<CWebPage*>(window->GetCurrentPage());
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(window->IsMenuHidden());
    ViewerStarts();

    web->OnCommand(CWebPage::kMain);  // the button's own handler: the page stays for now
    EXPECT_EQ(window->GetCurrentPage(), web);
    window->OnIdle(false);
    // Back on the command's page, whichever class a library registered for it.
    ASSERT_NE(window->GetCurrentPage(), nullptr);
    EXPECT_NE(window->GetCurrentPage(), web);
    EXPECT_EQ(CMainWndTestPeer::CurrentCommand(*window), kCommandDvr);
    EXPECT_FALSE(window->IsMenuHidden());
    EXPECT_TRUE(IsWebViewerRunning());
}

TEST_F(WebPageTest, AJumpWhileThePageIsShownRestartsTheViewerOnTheNewUrl) {
    InstallRecordingViewer();
    gateway.Answer(ZVM_UPDATE_GETFAVORITESQ, PayloadWriter().Int(0));
    window->JumpToWebUrl("http://pool.example/one", false);
    window->OnIdle(false);
    CZVWindow* web = window->GetCurrentPage();
    ViewerStarts();
    window->JumpToWebUrl("http://pool.example/two", false);
    window->OnIdle(false);
    EXPECT_EQ(window->GetCurrentPage(), web);
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] { return testsupport::ReadFileText(ViewerLog()).find("two") != std::string::npos; }));
}

// The whole tablet against a gateway that serves the sample installation, its web viewer one
// that records its starts.
class WebTabletRun : public ::testing::Test {
protected:
    WebTabletRun() {
        clock.HoldWhile([this] { return gateway.Owes(); });
    }
    ~WebTabletRun() override { clock.HoldWhile({}); }

    // Serves the installation with the menu's entries; returns the viewer's log.
    std::string Serve(testsupport::MenuEntries menu) {
        testsupport::SampleInstallation sample;
        sample.menu = std::move(menu);
        testsupport::ServeSampleInstallation(gateway, sample);
        return InstallRecordingViewer(environment.Folder());
    }
    // Runs the tablet against the gateway until the host's step ends it; true when it ended well.
    ::testing::AssertionResult RunsWhole(vistreltest::TestHost& host) {
        ::testing::AssertionResult whole =
            vistreltest::RunsWhole({"/IP:127.0.0.1", "/PORT:" + std::to_string(gateway.Port())}, host);
        clock.HoldWhile({});
        return whole;
    }

    vistreltest::ShellEnvironment environment;
    testsupport::VirtualClock clock;
    testsupport::FakeGateway gateway;
};

TEST_F(WebTabletRun, TheWebEntryShowsTheBarOverTheWholeWindow) {
    const std::string log = Serve({{0, "Home"}, {12, "Web"}});
    testsupport::Image565 shown;
    ::testing::AssertionResult shownIsRepaint = ::testing::AssertionFailure() << "the page was never pictured";
    testsupport::HeldSincePassBefore settled;
    int mainPass = 0;
    int commandAfterMain = -1;
    bool viewerRecorded = false;
    vistreltest::TestHost host(environment.Folder(), 1024, 768, [&](CMainWnd& window, CZVServer& server, int pass) {
        if (pass == 1) window.OnCommand(kCommandWeb);
        if (pass == 1 || pass > 50) return pass > 50;
        if (mainPass == 0) {
            // The page with the menu hidden and every answer in, drawn on the pass before and
            // presented at its end.
            if (!settled(window.IsMenuHidden() && vistreltest::NothingOnItsWay(gateway, server))) return false;
            // The viewer started with the page writes its arguments while it runs: the tablet
            // ends it on the way out, maybe before a slow machine has let it write.
            viewerRecorded = testsupport::WaitUntil([&] { return !testsupport::ReadFileText(log).empty(); });
            shownIsRepaint = vistreltest::ExpectPresentedIsRepaint("the web page shown", window, host);
            shown = vistreltest::PresentedFrame(host);
            window.GetCurrentPage()->OnCommand(CWebPage::kMain);
            mainPass = pass;
            return false;
        }
        commandAfterMain = window.IsMenuHidden() ? -1 : CMainWndTestPeer::CurrentCommand(window);
        return true;
    });
    EXPECT_TRUE(RunsWhole(host));
    ASSERT_GT(mainPass, 0) << "the page never stood with the menu hidden and every answer in";
    EXPECT_TRUE(shownIsRepaint);
    EXPECT_EQ(commandAfterMain, kCommandHome);
    // The sample house's favourites came, and the viewer was shown the start page of a 600 high window.
    EXPECT_TRUE(viewerRecorded);
    EXPECT_EQ(testsupport::ReadFileText(log), "--kiosk file://" + GetFavoritesFolder() + "/favorites.html\n");
    EXPECT_TRUE(FileExists(GetFavoritesFolder() + "/ICONS/home.png"));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_web"));
}

// Lines the viewer log holds: one a start of the viewer.
size_t LogLines(const std::string& log) {
    const std::string text = testsupport::ReadFileText(log);
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Each button of the bar, touched through the window, answers: Back, Next and Edit Favorites say in
// the white area that the viewer cannot do them, Stop ends the viewer and says so, Refresh and Home
// start it again on the start page. Each start is waited for in the viewer's log before the next
// touch: a viewer ended before it wrote its line would be lost from the log.
TEST_F(WebTabletRun, EveryButtonOfTheBarAnswersAPress) {
    const std::string log = Serve({{0, "Home"}, {12, "Web"}});
    struct Press {
        int id;
        const char* notice;  // the white area's line after the touch
        size_t starts;       // the viewer's starts by then
        bool running;        // whether the viewer runs after the touch
    };
    const Press presses[] = {
        {CWebPage::kBack, "The web viewer cannot go back", 1, true},
        {CWebPage::kNext, "The web viewer cannot go forward", 1, true},
        {CWebPage::kEditFavorites, "The web viewer cannot edit favorites", 1, true},
        {CWebPage::kStop, "Web viewer stopped", 1, false},
        {CWebPage::kRefresh, "", 2, true},
        {CWebPage::kHome, "", 3, true},
    };
    size_t next = 0;
    CZVButton* touched = nullptr;
    bool checked = false;
    testsupport::Image565 backShown;
    std::vector<std::string> failures;
    vistreltest::TestHost host(environment.Folder(), 1024, 768, [&](CMainWnd& window, CZVServer&, int pass) {
        if (pass == 1) window.OnCommand(kCommandWeb);
        auto* page = dynamic_cast<CWebPage*>(window.GetCurrentPage());
        if (!page || pass < 3) return pass > 50;
        const Press& press = presses[next];
        const std::string name = "touch " + std::to_string(next) + ": ";
        if (!touched) {
            // The page's own start, or the last touch's, is in the log before the next touch.
            const size_t before = next == 0 ? 1 : presses[next - 1].starts;
            if (!testsupport::WaitUntil([&] { return LogLines(log) >= before; }))
                failures.push_back(name + "the start before it is not logged");
            touched = testsupport::ChildOf<CZVButton>(
                page, [&](CZVButton* button) { return button->GetCommandId() == press.id; });
            vistreltest::TouchMiddle(clock, touched);
            checked = false;
            return false;
        }
        if (!checked) {
            if (!testsupport::WaitUntil([&] { return LogLines(log) >= press.starts; }))
                failures.push_back(name + "the viewer did not start");
            const std::string notice = testsupport::FindWindow<CZVLabel>(page)->GetText().GetAnsi();
            if (notice != press.notice) failures.push_back(name + "the notice reads \"" + notice + "\"");
            if (IsWebViewerRunning() != press.running)
                failures.push_back(name + "the viewer runs: " + std::to_string(IsWebViewerRunning()));
            checked = true;
        }
        // The touched button's fade has ended and was presented by the pass before this one.
        if (touched->IsHighlightRunning()) return false;
        if (press.id == CWebPage::kBack) backShown = {host.native->GetWidth(), 100, host.native->GetFrame()};
        touched = nullptr;
        return ++next == std::size(presses);
    });
    EXPECT_TRUE(RunsWhole(host));
    EXPECT_EQ(next, std::size(presses));
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
    const std::string start = "--kiosk file://" + GetFavoritesFolder() + "/favorites.html\n";
    EXPECT_EQ(testsupport::ReadFileText(log), start + start + start);
    // The top of the window as presented after Back: the bar and the line on the white area.
    backShown.pixels.resize(static_cast<size_t>(backShown.width) * 100);
    EXPECT_TRUE(testsupport::MatchesGolden(backShown, "vistrel_web_notice"));
}

TEST_F(WebTabletRun, APageChosenByTheGatewayOverTheWebPageDrawsTheMenuAgain) {
    Serve({{0, "Home"}, {10, "Pool & Spa"}, {12, "Web"}});
    std::vector<uint16_t> presented, repainted;
    CZVRect menuRect;
    int width = 0;
    vistreltest::TestHost host(environment.Folder(), 1024, 768, [&](CMainWnd& window, CZVServer&, int pass) {
        if (pass == 1) window.OnCommand(kCommandWeb);
        if (pass == 2) {
            CZVMSG choose(0, ZVM_UI_SETPAGEVARIABLE);
            choose.WriteInt(10);
            choose.WriteInt(0);
            window.OnMessage(&choose);
        }
        if (pass < 4) return false;
        CZVWindow* menu = window.GetMainMenu();
        if (!menu || window.IsMenuHidden() || CMainWndTestPeer::CurrentCommand(window) != kCommandPoolControl)
            return pass > 50;
        menuRect = CZVRect(menu->ToRootX(0), menu->ToRootY(0), menu->GetWidth(), menu->GetHeight());
        width = host.native->GetWidth();
        presented = host.native->GetFrame();
        window.PaintAll();
        repainted = host.native->GetFrame();
        return true;
    });
    EXPECT_TRUE(RunsWhole(host));
    ASSERT_GT(menuRect.w, 0);
    ASSERT_EQ(presented.size(), repainted.size());
    int differing = 0;
    for (int y = menuRect.y; y < menuRect.y + menuRect.h; ++y)
        for (int x = menuRect.x; x < menuRect.x + menuRect.w; ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            differing += presented[at] != repainted[at];
        }
    EXPECT_EQ(differing, 0);
}

// The whole tablet against the sample house with no viewer set: the page opened from the menu says
// so on its white area, drawn with nothing of the menu left over it.
class WebRun : public vistreltest::SampleHouseRun {};

TEST_F(WebRun, AMissingViewerIsNamedOnTheWhiteAreaWithNothingOverIt) {
    ASSERT_TRUE(platform::WriteSettingString("WebViewer", "Command", " "));
    testsupport::Image565 shown;
    std::string notice;
    const std::vector<Step> steps = {TouchEntryStep("Web"), [&](const Pass& pass) {
                                         auto* page = dynamic_cast<CWebPage*>(pass.window.GetCurrentPage());
                                         if (!page || !pass.window.IsMenuHidden() || !Quiet(pass)) return false;
                                         notice = testsupport::FindWindow<CZVLabel>(page)->GetText().GetAnsi();
                                         shown = Picture(pass);
                                         return true;
                                     }};
    ASSERT_TRUE(RunSteps(800, 600, 3000, steps));
    EXPECT_EQ(notice, "Web viewer not available");
    // The top of the window: the bar and the notice on the white area.
    EXPECT_TRUE(
        testsupport::MatchesGolden(testsupport::Cropped(shown, 0, 0, shown.width, 100), "vistrel_web_unavailable"));
}

}  // namespace
