// The main window against a fake gateway: what it asks on connect, the
// messages it handles, the loss of the connection, and its layout tables.
#include "vistrel/shell/mainwnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "av/soundclip.h"
#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "core/zvtime.h"
#include "gfx/colour.h"
#include "platform/tablet/keys.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/assert_counter.h"
#include "support/mainwnd_peer.h"
#include "support/present_log.h"
#include "support/shell_fixture.h"
#include "support/soundclip_peer.h"
#include "vistrel/pages/updatepage.h"
#include "vistrel/shell/mainmenu.h"
#include "vistrel/shell/programversion.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/buttonicon.h"
#include "widgets/buttons/buttoniconsource.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/compose/overlayhost.h"
#include "widgets/compose/popupwnd.h"
#include "widgets/style/setserver.h"
#include "widgets/window/styleclass.h"

namespace {

using testsupport::Frame;
using testsupport::PayloadWriter;

TEST(LayoutTables, LayoutTypeOfTheWindowSize) {
    struct Case {
        int width, height, layout;
    } cases[] = {
        {240, 240, 4},
        {240, 320, 1},
        {320, 240, 3},
        {320, 320, 5},
        {800, 480, 2},
        {800, 600, 0},
        {640, 480, 2},
        {1024, 768, 0},
        {1280, 800, 2},
        {1920, 1080, 2},
        {1000, 700, 2},  // 0.7 lies exactly between:
                         // the tie gives 2
        {240, 700, 0},   // a narrow, tall window falls through to the ratio
    };
    for (const Case& c : cases) EXPECT_EQ(LayoutTypeOf(c.width, c.height), c.layout) << c.width << "x" << c.height;
}

TEST(LayoutTables, ClientTypeOfTheLayout) {
    const int expected[] = {0, 1, 6, 7, 8, 10, 0};
    for (int layout = 0; layout <= 6; ++layout) EXPECT_EQ(ClientTypeOf(layout), expected[layout]) << layout;
    EXPECT_EQ(ClientTypeOf(-1), 0);
}

TEST(LayoutTables, RemoteKeys) {
    struct Case {
        int code, key;
    } cases[] = {{0, platform::VK_UP},
                 {1, platform::VK_DOWN},
                 {2, platform::VK_LEFT},
                 {3, platform::VK_RIGHT},
                 {4, platform::VK_RETURN},
                 {100, 'P'},
                 {101, 'A'},
                 {102, platform::VK_PRIOR},
                 {103, platform::VK_NEXT},
                 {104, platform::VK_ESCAPE},
                 {110, '0'},
                 {119, '9'},
                 {122, 'M'},
                 {0x41, 0x41}};
    for (const Case& c : cases) EXPECT_EQ(RemoteKeyToVirtualKey(c.code), c.key) << c.code;
}

class MainWndMessages : public vistreltest::ShellTest {
protected:
    void SetUp() override {
        Connect();
        ASSERT_TRUE(QACacheInit(server));
        ASSERT_TRUE(PollUntil([this] { return gateway.WaitForRequest(ZVM_TABLET_IDLE, nullptr, 0); }));
    }
    void TearDown() override {
        QACacheShutdown(server);
        g_nClockOffsetMinutes = 0;
    }
    // One answer in the cache, as a cached query would have left it.
    void FillCache() {
        QACacheInsert(server, std::make_unique<CZVMSG>(0, 0x1234), std::make_unique<CZVMSG>(0, 0x1235));
        ASSERT_EQ(server.GetAnswerCache()->GetCount(), 1);
    }
    int CachedAnswers() { return server.GetAnswerCache()->GetCount(); }
    void Push(uint16_t id, const testsupport::Bytes& payload) { ASSERT_TRUE(gateway.Push(id, payload)); }
    // Pushes a message, then a marker, and polls until the marker came.
    void Deliver(uint16_t id, const testsupport::Bytes& payload) {
        Push(id, payload);
        const int before = window->GetNewMessageCount();
        Push(ZVM_MESSAGES_GETNEWCOUNTA, PayloadWriter().Int(before + 1));
        ASSERT_TRUE(PollUntil([&] { return window->GetNewMessageCount() == before + 1; }));
    }
};

TEST_F(MainWndMessages, ConnectAsksForSettingsMenuClockAndSystemInformation) {
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_SYSCONFIG_GETSYSTEMINFOQ));
    std::vector<uint16_t> asked;
    for (const Frame& frame : gateway.Requests())
        if (frame.sender == window->GetId()) asked.push_back(frame.id);
    // The house mode, asked before the connection stood, is not among them.
    EXPECT_EQ(asked, (std::vector<uint16_t>{ZVM_TABLET_GETPOWERSETTINGSQ, ZVM_SYSCONFIG_GETMENUQ,
                                            ZVM_SYSCONFIG_GETCLOCKQ, ZVM_TABLET_IDLE, ZVM_SYSCONFIG_GETSYSTEMINFOQ}));
    // Between them the menu subscribes to its entries' icons and texts on this connection.
    const std::vector<Frame> requests = gateway.Requests();
    const auto idle =
        std::find_if(requests.begin(), requests.end(), [](const Frame& f) { return f.id == ZVM_TABLET_IDLE; });
    ASSERT_NE(idle, requests.end());
    ASSERT_NE(idle + 1, requests.end());
    EXPECT_EQ(idle[1].id, ZVM_UI_SUBSCRIBEMENUSTATUS);
    EXPECT_EQ(idle[1].sender, window->GetMenu()->GetId());
}

TEST_F(MainWndMessages, FlushCachesClearsTheAnswerCacheAndAsksForTheHouseModeAgain) {
    FillCache();
    Deliver(ZVM_TABLET_FLUSHCACHE, {});
    EXPECT_EQ(CachedAnswers(), 0);
    EXPECT_TRUE(gateway.WaitForRequest(ZVM_HOUSE_GETMODEQ));
}

TEST_F(MainWndMessages, ClockAnswerSetsTheOffsetInWholeMinutes) {
    // The virtual clock's local time: Friday 1 January 2010, 0:00.
    struct Case {
        uint16_t fields[8];
        int32_t offset;
    } cases[] = {
        {{2010, 1, 4, 1, 1, 30, 59, 0}, 90},     // ahead: 90 minutes and some seconds
        {{2009, 12, 3, 31, 23, 30, 0, 0}, -30},  // behind, across the year
        {{2010, 2, 0, 30, 0, 0, 0, 0}, -30},     // no such date: the offset stays
    };
    for (const Case& c : cases) {
        PayloadWriter payload;
        for (uint16_t field : c.fields) payload.Short(field);
        payload.Int(0);
        ASSERT_TRUE(gateway.Push(ZVM_SYSCONFIG_GETCLOCKA, payload, window->GetId()));
        Deliver(ZVM_MESSAGES_GETNEWCOUNTA, {});
        EXPECT_EQ(g_nClockOffsetMinutes.load(), c.offset) << c.fields[0];
    }
    Deliver(ZVM_SYSCONFIG_GETCLOCKA, PayloadWriter().Short(2011));  // cut short: nothing changes
    EXPECT_EQ(g_nClockOffsetMinutes.load(), -30);
}

TEST_F(MainWndMessages, ConnectionLossClearsTheAnswerCache) {
    FillCache();
    gateway.Drop();
    ASSERT_TRUE(PollUntil([this] { return !server.IsConnected(); }));
    ASSERT_TRUE(PollUntil([this] { return CachedAnswers() == 0; }));
    EXPECT_EQ(CMainWndTestPeer::IsExitRequested(*window), 0);
    SetPageVariable(5, 0);
}

TEST_F(MainWndMessages, ConnectionLossInRemoteModeEndsTheProgram) {
    FillCache();
    server.SetRemoteMode(true);
    gateway.Drop();
    ASSERT_TRUE(PollUntil([this] { return CMainWndTestPeer::IsExitRequested(*window) != 0; }));
    EXPECT_EQ(CachedAnswers(), 1);
    window->OnIdle(false);
    EXPECT_TRUE(window->IsDestroyRequested());
}

TEST_F(MainWndMessages, PageVariableAndWebUrl) {
    Deliver(ZVM_UI_SETPAGEVARIABLE, PayloadWriter().Int(2).Int(4));
    EXPECT_EQ(GetPageVariable(2), 4);
    EXPECT_EQ(CMainWndTestPeer::PendingCommand(*window), kCommandClimate);

    window->SetPendingCommand(0);
    Deliver(ZVM_UI_SETPAGEVARIABLE, PayloadWriter().Int(6));  // the value is missing: nothing at all
    EXPECT_EQ(CMainWndTestPeer::PendingCommand(*window), 0);
    Deliver(ZVM_UI_SETPAGEVARIABLE, PayloadWriter().Int(12).Int(0).String("http://pool/cam"));  // no flag
    EXPECT_EQ(CMainWndTestPeer::PendingCommand(*window), 0);

    Deliver(ZVM_UI_SETPAGEVARIABLE, PayloadWriter().Int(12).Int(0).String("http://pool/cam").Int(1));
    EXPECT_EQ(CMainWndTestPeer::PendingCommand(*window), kCommandWeb);
    SetPageVariable(2, 0);
}

TEST_F(MainWndMessages, OnlyTheIndexesOfPagesSelectAPage) {
    struct Case {
        int32_t index;
        int command;  // 0: ignored
    } cases[] = {{13, kCommandDvr}, {14, 0}, {-2997, 0}, {0x7FFF, 0}, {5, kCommandHome + 5}};
    for (const Case& c : cases) {
        window->SetPendingCommand(0);
        Deliver(ZVM_UI_SETPAGEVARIABLE, PayloadWriter().Int(c.index).Int(1));
        EXPECT_EQ(CMainWndTestPeer::PendingCommand(*window), c.command) << c.index;
    }
    EXPECT_EQ(CMainWndTestPeer::IsExitRequested(*window), 0);
}

// A command that bubbles up from a page unconsumed, as a gateway command button passes its
// gateway's id up once it has sent it, shows no page and breaks no consistency check; the window's
// own commands still show their pages.
TEST_F(MainWndMessages, OnlyTheWindowsOwnCommandsReachingItShowAPage) {
    window->StartPages();
    CZVWindow* shown = window->GetCurrentPage();
    ASSERT_NE(shown, nullptr);
    testsupport::AssertCounter asserts;
    for (int id : {4200, 1000, kCommandClimateTabLast + 1, kCommandDvr + 2, kNoCommand}) {
        window->OnCommand(id);
        EXPECT_EQ(window->GetCurrentPage(), shown) << id;
    }
    EXPECT_EQ(asserts.Count(), 0);
    EXPECT_EQ(CMainWndTestPeer::IsExitRequested(*window), 0);
    window->OnCommand(kCommandExit);
    EXPECT_EQ(CMainWndTestPeer::IsExitRequested(*window), 1);
}

// A window of a page that counts the overlay closings the tree hears.
class OverlayCloseCounter : public CZVWindow {
public:
    explicit OverlayCloseCounter(CZVWindow* page) : CZVWindow(page, CZVRect(0, 0, 10, 10), 0) {}
    int OnCommand(int id) override {
        if (id == kCommandOverlayClosedId) ++closings;
        return CZVWindow::OnCommand(id);
    }
    int closings = 0;
};

// An overlay opened over a page (a pop-up, a drop-down, a full-screen view) goes when the page is
// left, whatever leaves it, and the page hears that it closed while it is still in the tree.
TEST_F(MainWndMessages, AnOverlayGoesWithThePageItWasOpenedOver) {
    window->StartPages();
    CZVWindow* page = window->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    auto& counter = page->AddChild<OverlayCloseCounter>();
    const CZVRect panel(200, 100, 300, 200);
    window->ShowOverlay(std::make_unique<CZVWindow>(window.get(), panel, 0), panel, 0, 0, false);
    ASSERT_NE(window->GetOverlayWindow(), nullptr);
    window->OnCommand(kCommandHome);  // the page leaves, back to its slot, and comes out again
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
    EXPECT_EQ(counter.closings, 1);
}

TEST_F(MainWndMessages, OnlyTheIndexesOfPagesShowAPageWhileIdle) {
    Deliver(ZVM_TABLET_SHOWPAGE, PayloadWriter().Int(13).Int(0));  // active: ignored
    EXPECT_NE(CMainWndTestPeer::CurrentCommand(*window), kCommandDvr);
    Deliver(ZVM_TABLET_SETDISPLAYPOWER, PayloadWriter().Int(0));
    for (int32_t index : {12, 14, -2997, 0x7FFF}) {
        Deliver(ZVM_TABLET_SHOWPAGE, PayloadWriter().Int(index).Int(0));
        EXPECT_NE(CMainWndTestPeer::CurrentCommand(*window), kCommandHome + index) << index;
    }
    EXPECT_EQ(CMainWndTestPeer::IsExitRequested(*window), 0);
    Deliver(ZVM_TABLET_SHOWPAGE, PayloadWriter().Int(13).Int(0));
    EXPECT_EQ(CMainWndTestPeer::CurrentCommand(*window), kCommandDvr);
    EXPECT_EQ(CMainWndTestPeer::IdleState(*window), kIdleDisplayOff);  // the page waits underneath
}

TEST_F(MainWndMessages, HouseModeSystemNameAndUpdateNotice) {
    Deliver(ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(3).Int(0));
    EXPECT_EQ(CMainWndTestPeer::HouseMode(*window), 3);
    Deliver(ZVM_SYSCONFIG_GETSYSTEMINFOA, PayloadWriter().Int(1).Int(2).String("Backyard"));
    EXPECT_EQ(CMainWndTestPeer::WindowTitle(*window), "Backyard: Zavoro Viewer");
    EXPECT_EQ(native.GetTitle(), "Backyard: Zavoro Viewer");
    Deliver(ZVM_SYSCONFIG_PREPAREUPDATE, {});
    EXPECT_EQ(CMainWndTestPeer::IsUpdateForced(*window), 1);
}

// Records the names of the gateway icons that buttons ask for.
class NamedIconRecorder : public CButtonIconSource {
public:
    NamedIconRecorder() : m_inner(ButtonIcons()), m_previous(InstallButtonIconSource(this)) {}
    ~NamedIconRecorder() override { InstallButtonIconSource(m_previous); }
    NamedIconRecorder(const NamedIconRecorder&) = delete;
    NamedIconRecorder& operator=(const NamedIconRecorder&) = delete;
    std::unique_ptr<CButtonIcon> MakeStock(int kind, COLORREF colour) override {
        return m_inner.MakeStock(kind, colour);
    }
    std::unique_ptr<CButtonIcon> MakeNamed(const CZVString& name) override {
        names.push_back(CZVString(name).GetAnsi());
        return m_inner.MakeNamed(name);
    }
    std::vector<std::string> names;

private:
    CButtonIconSource& m_inner;
    CButtonIconSource* m_previous;
};

testsupport::Bytes MenuOf(const std::vector<std::pair<int, std::string>>& entries) {
    PayloadWriter menu;
    menu.Int(0).Int(static_cast<int32_t>(entries.size()));
    for (const auto& [type, caption] : entries) menu.Int(type).String(caption);
    return menu;
}

std::string CaptionOf(CMainMenu* menu, int id) {
    CTabButton* entry = menu->FindEntry(id);
    return entry ? entry->GetText().GetAnsi() : "";
}

TEST_F(MainWndMessages, AMenuNoticeRebuildsTheColumnOnlyForANewNumberOfEntries) {
    Deliver(ZVM_SYSCONFIG_GETMENUA, MenuOf({{0, "Home"}, {5, "Lighting"}}));
    ASSERT_EQ(CMainWndTestPeer::IsMenuLoadFailed(*window), 0);
    CTabButton* lighting = window->GetMenu()->FindEntry(5005);
    ASSERT_NE(lighting, nullptr);

    Deliver(ZVM_SYSCONFIG_GETMENUA, MenuOf({{0, "Home"}, {2, "Climate"}}));
    EXPECT_EQ(window->GetMenu()->FindEntry(5005), lighting);
    EXPECT_EQ(window->GetMenu()->FindEntry(5002), nullptr);

    Deliver(ZVM_SYSCONFIG_GETMENUA, MenuOf({{0, "Home"}, {2, "Climate"}, {5, "Lighting"}}));
    EXPECT_EQ(CaptionOf(window->GetMenu(), 5002), "Climate");
}

TEST_F(MainWndMessages, TheDefaultMenuGivesWayToTheGatewaysMenuOfTheSameSize) {
    Deliver(ZVM_SYSCONFIG_GETMENUA, MenuOf({}));
    ASSERT_EQ(CMainWndTestPeer::IsMenuLoadFailed(*window), 1);
    const int defaultEntries = window->GetMenu()->GetTabCount();
    std::vector<std::pair<int, std::string>> entries{{0, "Home"}, {5, "Lighting"}, {2, "Climate"}};
    entries.resize(static_cast<size_t>(defaultEntries));
    Deliver(ZVM_SYSCONFIG_GETMENUA, MenuOf(entries));
    EXPECT_EQ(CMainWndTestPeer::IsMenuLoadFailed(*window), 0);
    EXPECT_EQ(CaptionOf(window->GetMenu(), 5000), "Home");
}

TEST_F(MainWndMessages, TheHomeEntryWearsTheHouseModesIconAlsoAfterARebuild) {
    gateway.Answer(ZVM_HOUSE_GETMODENAMESQ,
                   PayloadWriter().Int(2).String("Home").String("I_HOME").String("Away").String("I_AWAY"));
    Deliver(ZVM_TABLET_FLUSHCACHE, {});  // reloads the house modes
    Deliver(ZVM_SYSCONFIG_GETMENUA, MenuOf({{0, "Home"}}));
    const std::string icon = "I_AWAY";
    NamedIconRecorder icons;
    Deliver(ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(1).Int(0));
    EXPECT_EQ(std::count(icons.names.begin(), icons.names.end(), icon), 1);
    Deliver(ZVM_SYSCONFIG_GETMENUA, MenuOf({{0, "Home"}, {5, "Lighting"}}));
    EXPECT_EQ(std::count(icons.names.begin(), icons.names.end(), icon), 2);
}

// A mode outside the gateway's list has no icon: the home entry keeps the one it wears, also
// through the rebuilds of the menu that follow (each reconnection makes one).
TEST_F(MainWndMessages, TheHomeEntryKeepsItsIconThroughAModeOutsideTheList) {
    gateway.Answer(ZVM_HOUSE_GETMODENAMESQ,
                   PayloadWriter().Int(2).String("Home").String("I_HOME").String("Away").String("I_AWAY"));
    Deliver(ZVM_TABLET_FLUSHCACHE, {});  // reloads the house modes
    Deliver(ZVM_SYSCONFIG_GETMENUA, MenuOf({{0, "Home"}}));
    Deliver(ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(1).Int(0));
    const auto homeIcon = [&] { return window->GetMenu()->FindEntry(kCommandHome)->GetIcon(); };
    ASSERT_NE(homeIcon(), nullptr);
    for (int32_t mode : {99, -1, 2}) {
        Deliver(ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(mode).Int(0));
        EXPECT_NE(homeIcon(), nullptr) << mode;
    }
    Deliver(ZVM_SYSCONFIG_GETMENUA, MenuOf({{0, "Home"}, {5, "Lighting"}}));
    EXPECT_NE(homeIcon(), nullptr);
}

TEST_F(MainWndMessages, AlertSoundRepeatsAtItsIntervalUntilTheConnectionChanges) {
    Deliver(ZVM_SECURITY_PLAYSOUND, PayloadWriter().String("alarm.wav").Int(2).Int(3000));
    CSoundClip* clip = CSetServer::Get()->GetSound("alarm.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(CSoundClipTestPeer::PlayRequests(*clip), 1);  // the first play comes at once
    window->OnIdle(false);
    EXPECT_EQ(CSoundClipTestPeer::PlayRequests(*clip), 1);
    clock.Advance(3001);
    window->OnIdle(false);
    EXPECT_EQ(CSoundClipTestPeer::PlayRequests(*clip), 2);
    clock.Advance(3001);
    window->OnIdle(false);
    clock.Advance(3001);
    window->OnIdle(false);
    EXPECT_EQ(CSoundClipTestPeer::PlayRequests(*clip), 3);  // two repeats, no more

    Deliver(ZVM_SECURITY_PLAYSOUND, PayloadWriter().String("alarm.wav").Int(2).Int(3000));
    EXPECT_EQ(CSoundClipTestPeer::PlayRequests(*clip), 4);
    window->OnConnect(true);
    clock.Advance(3001);
    window->OnIdle(false);
    EXPECT_EQ(CSoundClipTestPeer::PlayRequests(*clip), 4);
}

TEST_F(MainWndMessages, DisplayPowerBlanksTheWindowAndBlocksInputUntilATouch) {
    window->PaintAll();
    const int shown = native.GetFramesShown();
    Deliver(ZVM_TABLET_SETDISPLAYPOWER, PayloadWriter().Int(0));
    EXPECT_EQ(CMainWndTestPeer::IdleState(*window), kIdleDisplayOff);
    EXPECT_TRUE(window->IsInputBlocked(nullptr));
    EXPECT_EQ(native.GetFrame()[0], 0);
    window->Present();  // nothing shows while the display is off
    EXPECT_EQ(native.GetFramesShown(), shown + 1);

    platform::WindowEvent touch;
    touch.message = platform::kWmLButtonDown;
    window->OnWindowEvent(touch);
    EXPECT_EQ(CMainWndTestPeer::IdleState(*window), kIdleActive);
    EXPECT_FALSE(window->IsInputBlocked(nullptr));
    window->PaintAndPresent();  // the end of the pass shows the screen again
    EXPECT_EQ(native.GetFramesShown(), shown + 2);
}

// An identify notice shows its name in white on black for the hold, then the screen as it was.
// One whose field does not read as text (a number where the name belongs) is dropped: nothing
// shows and the tablet goes on at once.
TEST_F(MainWndMessages, IdentifyShowsItsNameForTheHoldAndAMalformedOneNothing) {
    window->PaintAll();
    const std::vector<uint16_t> before = native.GetFrame();
    const CZVRect screen(0, 0, native.GetWidth(), native.GetHeight());
    const auto held = [&](const auto& deliver) {
        const uint64_t slept = clock.TotalSlept();
        deliver();
        return clock.TotalSlept() - slept;
    };
    {
        const testsupport::PresentLog log(native);
        EXPECT_LT(held([&] { Deliver(ZVM_TABLET_IDENTIFY, PayloadWriter().Int(12345)); }), CMainWnd::kIdentifyHold);
        EXPECT_TRUE(log.Frames().empty());
    }
    const testsupport::PresentLog log(native);
    EXPECT_GE(held([&] { Deliver(ZVM_TABLET_IDENTIFY, PayloadWriter().String("Kitchen")); }), CMainWnd::kIdentifyHold);
    window->PaintAndPresent();
    ASSERT_EQ(log.Frames().size(), 2u);  // the name, then, at the end of the pass, the screen again
    const testsupport::Image565& name = log.Frames().front();
    const int white = testsupport::CountColour(name, screen, 0xFFFF);
    EXPECT_GT(white, 0);
    EXPECT_GT(testsupport::CountColour(name, screen, 0), screen.w * screen.h / 2);
    EXPECT_EQ(log.Frames().back().pixels, before);
}

// ---- the shell's answers to the drawing engine

TEST_F(MainWndMessages, StatusReportCarriesMemoryAndBatteryWhenConnectedAndThemed) {
    ASSERT_EQ(CSetServer::Get()->IsThemed(), 1);
    window->SendStatus();
    Frame sent;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_SESSION_CLIENTSTATUS, &sent));
    EXPECT_EQ(sent.sender, 0);
    testsupport::PayloadReader reader(sent.payload);
    int32_t memory = 0, battery = 0, last = 0;
    ASSERT_TRUE(reader.Int(&memory) && reader.Int(&battery) && reader.Int(&last));
    EXPECT_GT(memory, 0);
    EXPECT_GE(battery, 0);
    EXPECT_LE(battery, 100);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(reader.Left(), 0u);
}

TEST_F(MainWndMessages, NoStatusReportUnthemedOrOffline) {
    constexpr uint16_t kMarker = 0x1234;
    const auto sendMarker = [this] {
        CZVMSG marker(0, kMarker);
        server.Send(&marker);
    };
    CZVMSG unthemed(0, 0);
    unthemed.WriteInt(2);
    unthemed.ResetPosition();
    ASSERT_EQ(CSetServer::Get()->ParseSettings(&unthemed), 1);
    window->SendStatus();
    sendMarker();
    ASSERT_TRUE(gateway.WaitForRequest(kMarker));
    EXPECT_TRUE(gateway.RequestsOf(ZVM_SESSION_CLIENTSTATUS).empty());

    server.Disconnect();
    window->SendStatus();  // offline: nothing to send to, and nothing breaks
    EXPECT_FALSE(server.IsConnected());
}

// What the slide show's zoom and its picture decoding ask of the window to end on a touch.
TEST_F(MainWndMessages, TakesOnlyAPendingPressFromTheWindow) {
    native.QueueKey('A', 'a');
    native.QueueMouse(platform::kWmLButtonDown, 5, 5, 1);
    native.QueueMouse(platform::kWmLButtonUp, 5, 5, 0);
    EXPECT_TRUE(window->TakePendingPress());

    std::vector<int> left;
    platform::WindowEvent event;
    while (native.PollEvent(&event)) left.push_back(event.message);
    EXPECT_EQ(left,
              (std::vector<int>{platform::kWmKeyDown, platform::kWmChar, platform::kWmKeyUp, platform::kWmLButtonUp}));

    native.QueueKey('B', 'b');
    EXPECT_FALSE(window->TakePendingPress());  // no press: nothing is taken
    EXPECT_EQ(native.PendingEvents(), 3);
}

// A window that says when it is gone.
class Watched : public CZVWindow {
public:
    Watched(CZVWindow* parent, bool* gone) : CZVWindow(parent, CZVRect(20, 20, 100, 80), 0), m_gone(gone) {}
    ~Watched() override { *m_gone = true; }

private:
    bool* m_gone;
};

using DeferredDeletion = vistreltest::ShellTest;

TEST_F(DeferredDeletion, AClosedOverlayDeletesItsWindowInTheNextIdlePass) {
    bool gone = false;
    auto made = std::make_unique<Watched>(window.get(), &gone);
    Watched* panel = made.get();
    window->ShowOverlay(std::move(made), CZVRect(20, 20, 100, 80), 0, 0, false);
    ASSERT_EQ(window->GetOverlayWindow(), panel);
    window->CloseOverlay();
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
    EXPECT_FALSE(gone);  // code running on the panel may still use it
    EXPECT_FALSE(window->GetChildren().Contains(panel));
    window->OnIdle(false);
    EXPECT_TRUE(gone);
}

TEST_F(DeferredDeletion, AnyWindowGoesInTheNextIdlePassAndAnOverlayWindowThatDiesEndsTheOverlay) {
    bool gone = false;
    window->DeleteLater(std::make_unique<Watched>(window.get(), &gone));
    EXPECT_FALSE(gone);
    window->OnIdle(false);
    EXPECT_TRUE(gone);

    bool panelGone = false;
    auto panel = std::make_unique<Watched>(window.get(), &panelGone);
    window->ShowOverlay(*panel, CZVRect(20, 20, 100, 80), 0, 0, false);
    panel.reset();
    EXPECT_TRUE(panelGone);
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
    EXPECT_FALSE(window->IsInputBlocked(window.get()));
    window->CloseOverlay();  // nothing left to close
}

// A window that takes a press inside it and then the release, wherever it is, as a button does.
class Pressable : public CZVWindow {
public:
    Pressable(CZVWindow* parent, CZVRect rect, std::string name, std::vector<std::string>* log)
        : CZVWindow(parent, rect, 0), m_name(std::move(name)), m_log(log) {}
    int OnLButtonDown(int x, int y, int) override {
        if (!HitTest(x, y)) return 0;
        m_pressed = true;
        m_log->push_back(m_name + ":down");
        return 1;
    }
    int OnLButtonUp(int, int, int) override {
        if (!m_pressed) return 0;
        m_pressed = false;
        m_log->push_back(m_name + ":up");
        return 1;
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
    bool m_pressed = false;
};

using OverlayInput = vistreltest::ShellTest;

// A touch through the window: the finger goes down at (x, y) and lifts there.
void TouchAt(CMainWnd& window, int x, int y) {
    platform::WindowEvent event;
    event.x = x;
    event.y = y;
    event.message = platform::kWmLButtonDown;
    window.OnWindowEvent(event);
    event.message = platform::kWmLButtonUp;
    window.OnWindowEvent(event);
}

TEST_F(OverlayInput, AReleaseGoesWhereThePressWent) {
    std::vector<std::string> log;
    auto* button = new Pressable(window.get(), CZVRect(200, 150, 60, 40), "page", &log);
    window->AddChild(button);
    auto made = std::make_unique<Pressable>(window.get(), CZVRect(20, 20, 100, 80), "overlay", &log);
    Pressable* panel = made.get();
    window->ShowOverlay(std::move(made), CZVRect(20, 20, 100, 80), 0, 0, false);
    ASSERT_EQ(window->GetOverlayWindow(), panel);
    TouchAt(*window, 220, 160);  // outside the overlay, on the page
    TouchAt(*window, 40, 40);    // on the overlay
    EXPECT_EQ(log, (std::vector<std::string>{"page:down", "page:up", "overlay:down", "overlay:up"}));
    window->CloseOverlay();
}

// A pop-up whose tab row opens its panel and closes it again is still the pop-up in front: a touch
// outside it closes it, as any touch outside a pop-up does, and reaches nothing beneath it.
TEST_F(OverlayInput, APopUpStaysInFrontAfterItsTabRowsPanelCloses) {
    std::vector<std::string> log;
    window->AddChild(new Pressable(window.get(), CZVRect(200, 180, 60, 40), "page", &log));
    const CZVRect area(10, 10, 300, 130);
    auto made = std::make_unique<CPopupWnd>(window.get(), area, kClassDefault);
    CPopupWnd* popUp = made.get();
    auto& row =
        popUp->AddChild<CPopTabRow>(CZVRect(0, 80, 300, 40), kClassTabRow, popUp, 0x202020, 4, 12, CZVString(), true);
    for (int i = 0; i < 12; ++i) row.AddTab("Tab", 300 + i);
    window->ShowOverlay(std::move(made), area, 0, 0, false);
    window->PaintAll();
    const std::vector<uint16_t> before = native.GetFrame();
    row.OnCommand(CPopTabRow::kDropDown);
    CZVWindow* panel = window->GetOverlayWindow();
    ASSERT_TRUE(panel && row.IsDescendant(panel)) << "the panel is in front while open";
    row.OnCommand(CPopTabRow::kPanelClosed);
    EXPECT_EQ(window->GetOverlayWindow(), popUp) << "the pop-up is in front again";
    window->OnIdle(false);
    window->PaintAndPresent();
    const std::vector<uint16_t> shown = native.GetFrame();
    int changed = 0;
    for (int y = area.y; y < area.y + 80; ++y)  // the pop-up above its row
        for (int x = area.x; x < area.x + area.w; ++x) changed += shown[y * 320 + x] != before[y * 320 + x] ? 1 : 0;
    EXPECT_EQ(changed, 0) << "the pop-up shows whole";
    TouchAt(*window, 220, 190);  // outside the pop-up, on the page
    EXPECT_TRUE(log.empty()) << "the page beneath took the touch";
    EXPECT_EQ(window->GetOverlayWindow(), nullptr) << "the pop-up closed";
}

// A window that fills itself with its colour and counts its paints.
class Filled : public CZVWindow {
public:
    Filled(CZVWindow* parent, CZVRect rect, COLORREF colour) : CZVWindow(parent, rect, 0), m_colour(colour) {}
    void OnPaint(CZVDC* dc) override {
        ++paints;
        dc->FillRect(m_colour, 0, 0, m_width, m_height, false);
    }
    int paints = 0;

private:
    COLORREF m_colour;
};

using OverlayPaint = MainWndMessages;

// A window beneath the open overlay that draws itself straight on the screen (as a value update
// does) draws over it: before the present the overlay is painted again there, so the frame shows it
// in front as a whole repaint does. What the overlay draws itself (a button it holds pressed) and
// what is drawn beside it leave it be.
TEST_F(OverlayPaint, TheOverlayIsPaintedAgainOnlyOverWhatAWindowBeneathItDrew) {
    // Beside the menu, over the page area, beneath the overlay.
    auto& beneath = window->AddChildFirst<Filled>(CZVRect(150, 10, 160, 150), 0x00A000);
    auto& beside = window->AddChildFirst<Filled>(CZVRect(160, 180, 40, 40), 0xA00000);
    const CZVRect covered(170, 30, 100, 80);
    auto made = std::make_unique<Filled>(window.get(), covered, 0x0000A0);
    Filled* panel = made.get();
    window->ShowOverlay(std::move(made), covered, 0, 0, false);
    window->PaintAll();
    struct Case {
        const char* drawer;
        CZVWindow* window;
        int overlayPaints;  // its own, if it is the drawer, and the one before the present
    };
    const Case cases[] = {
        {"a window beneath it", &beneath, 1},
        {"the overlay itself", panel, 1},
        {"a window beside it", &beside, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawer);
        const int before = panel->paints;
        {
            CZVDC dc(c.window);
            c.window->Paint(&dc, CZVWindow::Backdrop::kKeep);
        }
        window->PaintAndPresent();
        EXPECT_EQ(panel->paints - before, c.overlayPaints);
        const std::vector<uint16_t> shown = native.GetFrame();
        window->PaintAll();
        EXPECT_EQ(shown, native.GetFrame()) << "the presented frame differs from a whole repaint";
    }
    window->CloseOverlay();
}

// A window beneath the open overlay that presents what it drew at once (a video frame, a step of
// its animation) shows the overlay in front in that very frame.
TEST_F(OverlayPaint, AWindowBeneathThatPresentsAtOnceLeavesTheOverlayInFront) {
    auto& beneath = window->AddChildFirst<Filled>(CZVRect(150, 10, 160, 150), 0x00A000);
    const CZVRect covered(170, 30, 100, 80);
    window->ShowOverlay(std::make_unique<Filled>(window.get(), covered, 0x0000A0), covered, 0, 0, false);
    window->PaintAll();
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        {
            CZVDC dc(&beneath);
            beneath.OnPaint(&dc);
            dc.PresentNow(CZVRect(0, 0, beneath.GetWidth(), beneath.GetHeight()));
        }
        const std::vector<uint16_t> shown = native.GetFrame();
        window->PaintAll();
        EXPECT_EQ(shown, native.GetFrame()) << "the presented frame differs from a whole repaint";
    }
    window->CloseOverlay();
}

// A window shown beneath the open overlay in place of a larger one (a page's new tab window) gives
// back what the one before drew: the frame presented then shows the overlay in front there, as a
// whole repaint does.
TEST_F(OverlayPaint, WhatAWindowLeftBeneathTheOverlayShowsItInFront) {
    auto& gone = window->AddChildFirst<Filled>(CZVRect(150, 10, 160, 150), 0x00A000);
    auto& shown = window->AddChildFirst<Filled>(CZVRect(150, 120, 40, 40), 0xA00000);
    shown.Show(false, false);
    const CZVRect covered(170, 30, 100, 80);
    window->ShowOverlay(std::make_unique<Filled>(window.get(), covered, 0x0000A0), covered, 0, 0, false);
    window->PaintAll();
    const CZVRect before = gone.GetPaintedReach();
    gone.Show(false, false);
    shown.Show(true, false);
    shown.Redraw();
    window->RepaintLeftBehind(before, shown);
    window->PaintAndPresent();
    const std::vector<uint16_t> presented = native.GetFrame();
    EXPECT_EQ(presented[(covered.y + covered.h / 2) * window->GetWidth() + covered.x + covered.w / 2],
              ToRgb565(0x0000A0))
        << "the overlay is drawn over";
    window->PaintAll();
    EXPECT_EQ(presented, native.GetFrame()) << "the presented frame differs from a whole repaint";
    window->CloseOverlay();
}

// A button that opens a panel sliding in over the page beside it when it is released, as a scene
// button or a music list's entry does.
class SlidingPanelOpener : public CZVWindow {
public:
    SlidingPanelOpener(CZVWindow* parent, CZVRect rect, CZVRect panel)
        : CZVWindow(parent, rect, 0), m_main(parent), m_panel(panel) {}
    int OnLButtonDown(int x, int y, int) override { return HitTest(x, y) ? 1 : 0; }
    int OnLButtonUp(int, int, int) override {
        CWindowHost* host = GetHost();
        if (!host) return 0;
        host->ShowOverlay(std::make_unique<Filled>(m_main, m_panel, 0x0000A0), m_panel, ToRootX(GetWidth() / 2),
                          ToRootY(GetHeight() / 2), true);
        return 1;
    }

private:
    CZVWindow* m_main;
    CZVRect m_panel;
};

// While a sliding panel is open the page on both sides of it stays dimmed: the menu answer that
// marks the whole screen repaints the tree, and the frame the pass presents then shows the sides as
// dim as the frame before it did.
TEST_F(OverlayPaint, TheSidesOfASlidingPanelStayDimmedThroughAWholeRepaint) {
    const auto pass = [this] {  // a pass of the main loop
        window->OnIdle(false);
        window->PaintAndPresent();
    };
    Deliver(ZVM_SYSCONFIG_GETMENUA, MenuOf({{0, "Home"}, {5, "Lighting"}}));
    const CZVRect page(150, 0, 170, 240);  // beside the menu
    window->AddChildFirst<Filled>(page, 0x00A000);
    window->AddChildFirst<SlidingPanelOpener>(CZVRect(160, 20, 40, 40), CZVRect(0, 80, 320, 60));
    pass();
    TouchAt(*window, 180, 40);
    ASSERT_NE(window->GetOverlayWindow(), nullptr) << "the panel opened";
    for (int tick = 0; tick <= COverlay::kDimTime; tick += 10) {  // the sides darken
        clock.Advance(10);
        pass();
    }
    const std::vector<uint16_t> dimmed = native.GetFrame();
    ASSERT_NE(dimmed[200 * 320 + 300], ToRgb565(0x00A000)) << "the page beside the panel is dimmed";
    Deliver(ZVM_SYSCONFIG_GETMENUA, MenuOf({{0, "Home"}, {5, "Lighting"}, {2, "Climate"}}));  // a new menu
    pass();
    const std::vector<uint16_t> shown = native.GetFrame();
    int undimmed = 0;
    for (int y = page.y; y < page.y + page.h; ++y)
        for (int x = page.x; x < page.x + page.w; ++x) undimmed += shown[y * 320 + x] != dimmed[y * 320 + x] ? 1 : 0;
    EXPECT_EQ(undimmed, 0) << "the whole repaint showed the page beside the panel undimmed";
    window->CloseOverlay();
}

// The frame shows the screen `before` slid `slid` columns away from the side the screen `after`
// comes in from, with the first columns of `after` in the space it left.
bool ShowsSlidBy(const testsupport::Image565& frame, const testsupport::Image565& before,
                 const testsupport::Image565& after, testsupport::SlideFrom from, int slid) {
    const int w = frame.width;
    const bool fromRight = from == testsupport::SlideFrom::kRight;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < w; ++x) {
            const bool incoming = fromRight ? x >= w - slid : x < slid;
            const uint16_t expected = incoming ? (fromRight ? after.At(x - (w - slid), y) : after.At(x + w - slid, y))
                                               : (fromRight ? before.At(x + slid, y) : before.At(x - slid, y));
            if (frame.At(x, y) != expected) return false;
        }
    return true;
}

// Every frame shows a step of a slide from the screen `before` to the last frame.
::testing::AssertionResult EveryFrameSlidesFrom(const std::vector<testsupport::Image565>& frames,
                                                const testsupport::Image565& before, testsupport::SlideFrom from) {
    if (frames.empty()) return ::testing::AssertionFailure() << "no frame was presented";
    for (size_t i = 0; i < frames.size(); ++i) {
        bool shown = false;
        for (int slid = 0; slid <= frames[i].width && !shown; ++slid)
            shown = ShowsSlidBy(frames[i], before, frames.back(), from, slid);
        if (!shown) return ::testing::AssertionFailure() << "frame " << i << " shows no step of the slide";
    }
    return ::testing::AssertionSuccess();
}

// A window of a page that keeps what a whole repaint of the tree draws as a command of a button on
// it begins (in `tree`, which outlives the page), then passes the command on.
class TreeAtCommand : public CZVWindow {
public:
    TreeAtCommand(CZVWindow* page, CZVRect rect, CMainWnd& root, testsupport::Image565& tree)
        : CZVWindow(page, rect, 0), m_root(root), m_tree(tree) {}
    int OnCommand(int id) override {
        m_tree = vistreltest::RepaintedOffScreen(m_root);
        return CZVWindow::OnCommand(id);
    }

private:
    CMainWnd& m_root;
    testsupport::Image565& m_tree;
};

using WebPageSlide = MainWndMessages;

// The web page slides in when a button of the page opens it, and out when its Main button is
// released: every frame shows the screen as a whole repaint drew the tree when the command began
// (the button released) moving away, never the pressed face, nor a piece of the page that comes in
// drawn before the slide.
TEST_F(WebPageSlide, EveryFrameShowsTheTreeAsTheCommandLeftItSliding) {
    // The web page's question answered: it stays, never built anew for want of an answer.
    gateway.Answer(ZVM_UPDATE_GETFAVORITESQ, PayloadWriter().Int(0));
    window->StartPages();
    // The fake gateway sends no menu: the idle pass tries the style again every few seconds, which
    // shows the page anew. That try is made first, so that none falls between the touches.
    clock.Advance(CMainWnd::kStyleRetryInterval + 1);
    window->OnIdle(false);
    window->PaintAll();
    testsupport::Image565 pageTree;
    auto& holder = window->GetCurrentPage()->AddChild<TreeAtCommand>(CZVRect(150, 100, 120, 80), *window, pageTree);
    CZVButton* open = AddButton(&holder, CZVRect(0, 0, 120, 80), kCommandWeb, kClassLargeButton, "Web");
    window->PaintAll();
    const auto touch = [&](CZVButton* button, const std::function<void()>& afterRelease,
                           const testsupport::Image565& tree, testsupport::SlideFrom from) {
        const int x = button->ToRootX(button->GetWidth() / 2), y = button->ToRootY(button->GetHeight() / 2);
        clock.Advance(1000);
        window->OnLButtonDown(x, y, 0);
        window->PaintAndPresent();
        ASSERT_TRUE(button->IsPressed());
        const testsupport::PresentLog log(native);
        window->OnLButtonUp(x, y, 0);
        afterRelease();
        EXPECT_TRUE(EveryFrameSlidesFrom(log.Frames(), tree, from));
    };
    touch(
        open, [] {}, pageTree, testsupport::SlideFrom::kRight);
    auto* web = testsupport::WindowCaptioned<CZV3DButton>(window->GetCurrentPage(), "Main");
    ASSERT_NE(web, nullptr);
    window->PaintAll();
    testsupport::Image565 webTree;
    touch(
        web,
        [&] {
            webTree = vistreltest::RepaintedOffScreen(*window);
            window->OnIdle(false);
        },
        webTree, testsupport::SlideFrom::kLeft);
}

// The idle pass checks the program's version while connected, without waiting for the answer:
// the same version ends the check, another opens the update page, and a question left unanswered
// (a gateway without updates may not answer it) is asked again every five seconds.
class ProgramVersionCheck : public MainWndMessages {
protected:
    int VersionQueries() { return static_cast<int>(gateway.RequestsOf(ZVM_SYSCONFIG_CHECKVERSIONQ).size()); }
    bool CheckEnded() {
        return PollUntil([&] { return CMainWndTestPeer::IsUpdatePending(*window) == 0; });
    }
};

TEST_F(ProgramVersionCheck, SameVersionEndsTheCheckAnotherOpensTheUpdatePage) {
    ASSERT_EQ(CMainWndTestPeer::IsUpdatePending(*window), 1);
    ASSERT_EQ(CSetServer::Get()->IsThemed(), 1);
    Deliver(ZVM_SYSCONFIG_GETMENUA, PayloadWriter().Int(0).Int(1).Int(0).String("Home"));
    gateway.Answer(ZVM_SYSCONFIG_CHECKVERSIONQ, PayloadWriter().String(ProgramVersionText()));
    window->OnIdle(false);
    ASSERT_TRUE(CheckEnded());
    EXPECT_EQ(dynamic_cast<CUpdatePage*>(window->GetCurrentPage()), nullptr);
    Frame asked;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_SYSCONFIG_CHECKVERSIONQ, &asked));
    EXPECT_EQ(asked.sender, window->GetId());
    testsupport::PayloadReader reader(asked.payload);
    int32_t layout = 0, kind = 0;
    ASSERT_TRUE(reader.Int(&layout) && reader.Int(&kind));
    EXPECT_EQ(layout, window->GetLayoutType());
    EXPECT_EQ(kind, 2);

    window->OnConnect(true);  // a new connection checks again
    gateway.Answer(ZVM_SYSCONFIG_CHECKVERSIONQ, PayloadWriter().String("4.0.1500.0"));
    window->OnIdle(false);
    ASSERT_TRUE(CheckEnded());
    EXPECT_NE(dynamic_cast<CUpdatePage*>(window->GetCurrentPage()), nullptr);
}

TEST_F(ProgramVersionCheck, AnUnansweredCheckHoldsNoPassAndIsAskedAgainEveryFiveSeconds) {
    // A menu in place, so that no retry of the menu's queries takes time of its own.
    Deliver(ZVM_SYSCONFIG_GETMENUA, PayloadWriter().Int(0).Int(1).Int(0).String("Home"));
    ASSERT_EQ(CMainWndTestPeer::IsMenuLoadFailed(*window), 0);
    const auto asked = [&] {
        EXPECT_TRUE(PollUntil([&] { return !testsupport::RequestsOnTheirWay(server) && !gateway.Owes(); }));
        return VersionQueries();
    };
    const uint32_t start = clock.TickCount();
    window->OnIdle(false);  // the sample engine has no answer for the check
    EXPECT_EQ(clock.TickCount(), start) << "the pass waited for the answer";
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(CMainWndTestPeer::IsUpdatePending(*window), 1);
    clock.Advance(CUpdateCheck::kAskAgainInterval - 1);
    window->OnIdle(false);
    EXPECT_EQ(asked(), 1);
    clock.Advance(1);
    window->OnIdle(false);
    EXPECT_EQ(asked(), 2);
    EXPECT_EQ(CMainWndTestPeer::IsUpdatePending(*window), 1);
}

}  // namespace
