// The main menu against the sample gateway: the entries of its answer, the
// answers it refuses, the pages its entries open, the icon and text pushes
// and the long press that shuts the program down.
#include "vistrel/shell/mainmenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/messages/shellmessages.h"
#include "core/zvmsg.h"
#include "gfx/dibdc.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/golden.h"
#include "support/mainwnd_peer.h"
#include "support/sample_installation.h"
#include "support/screen_area.h"
#include "support/shell_fixture.h"
#include "vistrel/shell/menuanswer.h"
#include "vistrel/shell/menuloader.h"
#include "vistrel/shell/pagebase_peer.h"
#include "vistrel/shell/pbase.h"
#include "widgets/style/setserver.h"
#include "widgets/text/syllables.h"

namespace {

using testsupport::Frame;
using testsupport::PayloadWriter;

std::unique_ptr<CZVMSG> MenuMessage(const PayloadWriter& payload) {
    auto message = std::make_unique<CZVMSG>(0, ZVM_SYSCONFIG_GETMENUA);
    for (uint8_t byte : testsupport::Bytes(payload)) message->WriteByte(byte);
    return message;
}

std::string EntryText(CZVWindow* window) { return window->GetText().GetAnsi(); }

TEST(MenuAnswer, ReadsWholeAnswersAndRefusesTheRest) {
    struct Case {
        const char* what;
        PayloadWriter payload;
        CMenuAnswer::Result result;
    } cases[] = {
        {"two entries", PayloadWriter().Int(0).Int(2).Int(0).String("Home").Int(14).String("Exit"), CMenuAnswer::kRead},
        {"no entries", PayloadWriter().Int(0).Int(0), CMenuAnswer::kEmpty},
        {"negative count", PayloadWriter().Int(0).Int(-5), CMenuAnswer::kEmpty},
        {"no count", PayloadWriter().Int(0), CMenuAnswer::kEmpty},
        {"101 entries", PayloadWriter().Int(0).Int(101), CMenuAnswer::kTooMany},
        {"huge count, nothing behind it", PayloadWriter().Int(0).Int(0x7FFFFFFF), CMenuAnswer::kTooMany},
        {"count beyond the entries", PayloadWriter().Int(0).Int(3).Int(0).String("Home"), CMenuAnswer::kBroken},
        {"caption cut short", PayloadWriter().Int(0).Int(1).Int(0).Int(40), CMenuAnswer::kBroken},
        {"type 15", PayloadWriter().Int(0).Int(1).Int(15).String("x"), CMenuAnswer::kBroken},
        {"negative type", PayloadWriter().Int(0).Int(1).Int(-1).String("x"), CMenuAnswer::kBroken},
    };
    for (Case& c : cases) {
        auto message = MenuMessage(c.payload);
        CMenuAnswer answer;
        EXPECT_EQ(answer.Read(message.get()), c.result) << c.what;
        if (c.result != CMenuAnswer::kRead) {
            EXPECT_TRUE(answer.types.empty()) << c.what;
        }
    }
    CMenuAnswer none;
    EXPECT_EQ(none.Read(nullptr), CMenuAnswer::kEmpty);
}

class MainMenuTest : public vistreltest::ShellTest {
protected:
    void ServeMenu(std::vector<std::pair<int32_t, std::string>> entries) {
        testsupport::SampleInstallation sample;
        sample.menu = std::move(entries);
        testsupport::ServeSampleInstallation(gateway, sample);
    }
    // A main window made anew with these window flags, connected.
    void Reopen(int windowFlags) {
        window.reset();
        window = std::make_unique<CMainWnd>(server, CZVRect(0, 0, 320, 240), windowFlags, &native);
    }
    // Connects and waits for the menu the main window asks for on connect.
    void ConnectWithMenu(int entries) {
        Connect();
        ASSERT_TRUE(PollUntil([&] { return Menu()->GetTabCount() == entries; }));
    }
    CMainMenu* Menu() { return window->GetMenu(); }
    std::vector<int> Commands() {
        std::vector<int> ids;
        for (int i = 0; i < Menu()->GetTabCount(); ++i)
            ids.push_back(static_cast<CTabButton*>(Menu()->GetTab(i))->GetCommandId());
        return ids;
    }
    void Touch(CZVWindow* target) {
        const int x = target->ToRootX(target->GetWidth() / 2), y = target->ToRootY(target->GetHeight() / 2);
        clock.Advance(1000);  // not a double touch
        window->OnLButtonDown(x, y, 1);
        window->OnLButtonUp(x, y, 0);
    }
    // The page-shown reports the gateway received, as {page, tab} pairs.
    std::vector<std::pair<int32_t, int32_t>> PagesShown() {
        std::vector<std::pair<int32_t, int32_t>> shown;
        for (const Frame& frame : gateway.RequestsOf(ZVM_UI_PAGESELECTED)) {
            testsupport::PayloadReader reader(frame.payload);
            int32_t page = 0, tab = 0;
            if (reader.Int(&page) && reader.Int(&tab)) shown.emplace_back(page, tab);
        }
        return shown;
    }
    static int Style(int styleClass, int index) { return CSetServer::Get()->GetStyle(styleClass, index); }
};

TEST_F(MainMenuTest, WithoutAnAnswerTheMenuLeadsHomeAndCountsAsFailed) {
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Commands(), std::vector<int>{5000});
    EXPECT_EQ(EntryText(Menu()->GetTab(0)), "Zavoro");
    EXPECT_EQ(CMainWndTestPeer::IsMenuLoadFailed(*window), 1);
    EXPECT_EQ(window->GetPageArea().x, Style(2, 0));
}

// A menu the gateway leaves unanswered is asked for again every five seconds; once a question of
// the tablet went unanswered the gateway counts as silent, and it is asked again only after the
// gateway has spoken since.
TEST_F(MainMenuTest, AMenuTheGatewayLeavesUnansweredIsAskedAgainOnceTheGatewaySpeaks) {
    // The sample house answers all else, the gateway's time (the tablet's probe of a silent
    // gateway) aside.
    testsupport::ServeSampleInstallation(gateway);
    const auto none = [](const Frame&) { return std::vector<Frame>{}; };
    gateway.On(ZVM_SYSCONFIG_GETMENUQ, none);
    gateway.On(ZVM_SYSCONFIG_GETCLOCKQ, none);
    Connect();
    const auto asked = [&] { return gateway.RequestsOf(ZVM_SYSCONFIG_GETMENUQ).size(); };
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_SYSCONFIG_GETMENUQ));  // on connect, not answered
    server.StartAction();                                         // as each pass of the tablet's main loop does
    clock.Advance(CMainWnd::kStyleRetryInterval + 1);
    window->OnIdle(false);  // the retry of a failed menu, left unanswered too
    EXPECT_EQ(asked(), 2u);
    ASSERT_TRUE(server.IsSilent());
    for (int pass = 0; pass < 3; ++pass) {
        server.StartAction();
        clock.Advance(CMainWnd::kStyleRetryInterval + 1);
        window->OnIdle(false);
    }
    EXPECT_EQ(asked(), 2u);
    ASSERT_TRUE(gateway.Push(ZVM_MESSAGES_GETNEWCOUNTA, PayloadWriter().Int(1)));
    ASSERT_TRUE(PollUntil([&] { return !server.IsSilent(); }));
    server.StartAction();
    clock.Advance(CMainWnd::kStyleRetryInterval + 1);
    window->OnIdle(false);
    EXPECT_EQ(asked(), 3u);
    EXPECT_EQ(CMainWndTestPeer::IsMenuLoadFailed(*window), 1);
}

TEST_F(MainMenuTest, ConnectBuildsTheSampleGatewaysMenu) {
    testsupport::ServeSampleInstallation(gateway);
    ConnectWithMenu(14);
    EXPECT_EQ(Commands(),
              (std::vector<int>{5000, 5010, 5005, 5001, 5002, 5003, 5004, 5008, 5006, 5007, 5011, 5009, 5013, 5012}));
    EXPECT_EQ(EntryText(Menu()->GetTab(1)), "Pool & Spa");
    EXPECT_EQ(CMainWndTestPeer::IsMenuLoadFailed(*window), 0);
    // The web entry comes last: the entries fill the column.
    EXPECT_EQ(Menu()->FillsColumn(), 1);
    CZVWindow* last = Menu()->GetTab(13);
    EXPECT_EQ(last->GetY() + last->GetHeight(), 240);
    // The first paint subscribes the menu to its entries' icons.
    window->PaintAll();
    EXPECT_TRUE(PollUntil([&] {
        const std::vector<Frame> requests = gateway.RequestsOf(ZVM_UI_SUBSCRIBEMENUSTATUS);
        return std::any_of(requests.begin(), requests.end(),
                           [&](const Frame& f) { return f.sender == Menu()->GetId(); });
    }));
}

TEST_F(MainMenuTest, EntriesShareTheHeightAndTheFirstTakesTheRemainder) {
    Reopen(kWindowExitEntry);
    ServeMenu({{0, "Home"}, {10, "Pool"}, {5, "Lights"}});
    ConnectWithMenu(4);
    EXPECT_EQ(Commands(), (std::vector<int>{5000, 5010, 5005, 5014}));
    EXPECT_EQ(EntryText(Menu()->GetTab(3)), "Exit");
    // The gateway's last entry, lighting, leaves a tail below the exit entry.
    EXPECT_EQ(Menu()->FillsColumn(), 0);
    const int available = 240 + Style(3, 5) - Style(3, 1);
    const int height = available / 4;
    EXPECT_EQ(Menu()->GetTab(0)->GetHeight(), available - 3 * height);
    EXPECT_EQ(Menu()->GetTab(1)->GetHeight(), height);
    EXPECT_EQ(Menu()->GetTab(3)->GetY() + Menu()->GetTab(3)->GetHeight(), available);

    ServeMenu({{0, "Home"}, {10, "Pool"}, {5, "Lights"}, {2, "Climate"}, {6, "Audio"}, {8, "Garden"}, {12, "Web"}});
    Reopen(0);  // connected: the new window asks at once
    EXPECT_EQ(CMainWndTestPeer::IsMenuLoadFailed(*window), 0);
    EXPECT_EQ(Menu()->FillsColumn(), 1);  // the web entry last fills the column
    const int each = 240 / 7;
    EXPECT_EQ(Menu()->GetTab(0)->GetHeight(), 240 - 6 * each);
    EXPECT_EQ(Menu()->GetTab(6)->GetY() + Menu()->GetTab(6)->GetHeight(), 240);
}

// Every way of breaking a caption is measured at every size: the longest caption a gateway can
// send, of thousands of words, is still fitted in a moment, and its entry keeps every word.
TEST_F(MainMenuTest, ACaptionOfThousandsOfWordsIsFitted) {
    std::string caption = "Pool";
    while (caption.size() + 8 <= static_cast<size_t>(CZVMSG::kMaxStringLength)) caption += " and spa";
    ServeMenu({{0, "Home"}, {10, caption}});
    ConnectWithMenu(2);
    EXPECT_EQ(vistreltest::CaptionWords(EntryText(Menu()->GetTab(1))), caption);
}

TEST_F(MainMenuTest, RefusedAnswersGiveTheDefaultMenuAndTooManyEntriesAnEmptyColumn) {
    Connect();
    auto empty = MenuMessage(PayloadWriter().Int(0).Int(0));
    EXPECT_FALSE(CMainWndTestPeer::LoadMainMenu(*window, empty.get()));
    EXPECT_EQ(Commands(), std::vector<int>{5000});
    auto tooMany = MenuMessage(PayloadWriter().Int(0).Int(101));
    EXPECT_TRUE(CMainWndTestPeer::LoadMainMenu(*window, tooMany.get()));
    EXPECT_TRUE(Commands().empty());
    auto outside = MenuMessage(PayloadWriter().Int(0).Int(2).Int(0).String("Home").Int(-3).String("Odd"));
    EXPECT_FALSE(CMainWndTestPeer::LoadMainMenu(*window, outside.get()));
    EXPECT_EQ(Commands(), std::vector<int>{5000});
}

TEST_F(MainMenuTest, CheckMenuComparesTheShownEntriesWithTheGateway) {
    testsupport::ServeSampleInstallation(gateway);
    ConnectWithMenu(14);
    EXPECT_TRUE(Menu()->CheckMenu());
    ServeMenu({{0, "Home"}, {10, "Pool"}});
    EXPECT_FALSE(Menu()->CheckMenu());
}

TEST_F(MainMenuTest, TouchedEntriesOpenTheirPagesAndTheCacheKeepsThem) {
    testsupport::ServeSampleInstallation(gateway);
    ConnectWithMenu(14);
    window->StartPages();
    auto* home = dynamic_cast<CPageBase*>(window->GetCurrentPage());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(CPageBaseTestPeer::PageId(*home), 5000);

    Touch(Menu()->FindEntry(5005));
    auto* lighting = dynamic_cast<CPageBase*>(window->GetCurrentPage());
    ASSERT_NE(lighting, nullptr);
    EXPECT_EQ(CPageBaseTestPeer::PageId(*lighting), 5005);
    EXPECT_EQ(CMainWndTestPeer::CurrentCommand(*window), 5005);
    EXPECT_EQ(Menu()->GetSelectedTab(), Menu()->FindEntry(5005));
    EXPECT_EQ(lighting->GetX(), Menu()->GetWidth());
    EXPECT_FALSE(home->IsShown());

    Touch(Menu()->FindEntry(5010));  // the pool page is not cached
    EXPECT_EQ(CMainWndTestPeer::CurrentCommand(*window), 5010);
    Touch(Menu()->FindEntry(5005));
    EXPECT_EQ(window->GetCurrentPage(), lighting);  // the same page, from the cache

    // The home page reports itself once as it is built and again as it is shown.
    ASSERT_TRUE(PollUntil([this] { return PagesShown().size() >= 5; }));
    EXPECT_EQ(PagesShown(), (std::vector<std::pair<int32_t, int32_t>>{{0, -1}, {0, -1}, {5, -1}, {10, -1}, {5, -1}}));
}

// An entry's text the gateway pushes is shown nowhere: the captions stay the menu's answer, and
// pushes for entries the menu does not have change nothing either.
TEST_F(MainMenuTest, PushedTextsAndStrayPushesLeaveTheEntriesAsShown) {
    testsupport::ServeSampleInstallation(gateway);
    ConnectWithMenu(14);
    ASSERT_TRUE(Settle());
    const auto captions = [this] {
        std::vector<std::string> texts;
        for (int i = 0; i < Menu()->GetTabCount(); ++i) texts.push_back(EntryText(Menu()->GetTab(i)));
        return texts;
    };
    const std::vector<std::string> before = captions();
    const testsupport::Image565 shown = PictureOf(Menu());
    // The exit entry's type: this window has no exit entry.
    ASSERT_TRUE(gateway.Push(ZVM_UI_MENUTEXTCHANGED, PayloadWriter().Int(14).String("3 new")));
    ASSERT_TRUE(gateway.Push(ZVM_UI_MENUICONCHANGED, PayloadWriter().Int(99).String("MAIN\\POOL")));
    ASSERT_TRUE(gateway.Push(ZVM_UI_MENUTEXTCHANGED, PayloadWriter().Int(10).String("Heating")));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(captions(), before);
    EXPECT_TRUE(ShownOf(Menu()) == shown);
}

TEST_F(MainMenuTest, HoldingTheFirstEntryFiveSecondsShutsDown) {
    CTabButton* first = Menu()->FindEntry(5000);
    const int x = first->ToRootX(5), y = first->ToRootY(5);
    clock.Advance(1000);
    window->OnLButtonDown(x, y, 1);
    for (int i = 0; i < 49; ++i) {
        clock.Advance(100);
        window->OnIdle(false);
    }
    EXPECT_EQ(Menu()->GetPressState(), 2);
    EXPECT_EQ(CMainWndTestPeer::IsExitRequested(*window), 0);  // 4.9 s
    for (int i = 0; i < 11; ++i) {
        clock.Advance(100);
        window->OnIdle(false);
    }
    EXPECT_EQ(CMainWndTestPeer::IsExitRequested(*window), 1);
}

TEST_F(MainMenuTest, ReleasingEarlyKeepsTheProgramRunning) {
    CTabButton* first = Menu()->FindEntry(5000);
    const int x = first->ToRootX(5), y = first->ToRootY(5);
    clock.Advance(1000);
    window->OnLButtonDown(x, y, 1);
    clock.Advance(3000);
    window->OnIdle(false);
    window->OnLButtonUp(x, y, 0);
    for (int i = 0; i < 10; ++i) {
        clock.Advance(1000);
        window->OnIdle(false);
    }
    EXPECT_EQ(CMainWndTestPeer::IsExitRequested(*window), 0);
}

TEST_F(MainMenuTest, TheToolkitFindsTheMenuAndItsShadedTail) {
    ServeMenu({{0, "Home"}, {10, "Pool"}, {5, "Lights"}});
    ConnectWithMenu(3);
    ASSERT_EQ(FindMenuColumn(*window), static_cast<CMenuColumn*>(Menu()));
    EXPECT_EQ(FindMenuColumn(*window)->FillsColumn(), 0);
    EXPECT_FALSE(FindMenuColumn(*window)->IsLastEntrySelected());
    Menu()->Select(2, 0);
    EXPECT_TRUE(FindMenuColumn(*window)->IsLastEntrySelected());
    Menu()->Select(0, 0);
    // The entries' icons are in before the picture, however fast they came.
    ASSERT_TRUE(Settle());

    window->PaintAll();
    CZVDC dc(Menu());
    Menu()->DrawTail(&dc, true);
    CDibDC& screen = *window->GetScreen();
    const int w = Menu()->GetWidth();
    testsupport::Image565 tail{w, 240, {}};
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < w; ++x) tail.pixels.push_back(*screen.GetPixelAddress(x, y));
    EXPECT_TRUE(testsupport::MatchesGolden(tail, "menu_shaded_tail"));
}

TEST_F(MainMenuTest, AStyleReloadWhoseMenuLacksTheShownPageShowsTheSelectedEntrysPage) {
    ServeMenu({{0, "Home"}, {10, "Pool"}, {5, "Lights"}});
    ConnectWithMenu(3);
    window->StartPages();
    window->DoCommand(kCommandHome + 5, true);
    ASSERT_EQ(CMainWndTestPeer::CurrentCommand(*window), kCommandHome + 5);
    ServeMenu({{0, "Home"}, {10, "Pool"}});
    CMainWndTestPeer::ReloadStyle(*window);
    EXPECT_EQ(Commands(), (std::vector<int>{5000, 5010}));
    EXPECT_EQ(CMainWndTestPeer::CurrentCommand(*window), kCommandHome);
    ASSERT_NE(window->GetCurrentPage(), nullptr);
    EXPECT_EQ(window->GetCurrentPage()->GetParent(), window.get());
    // A page the new menu keeps stays shown.
    window->DoCommand(kCommandPoolControl, true);
    CMainWndTestPeer::ReloadStyle(*window);
    EXPECT_EQ(CMainWndTestPeer::CurrentCommand(*window), kCommandPoolControl);
}

TEST_F(MainMenuTest, TheLoadedMenuStandsForAnAnswerOfAsManyEntriesUnlessItFellBack) {
    Connect();
    const int children = window->GetChildren().GetCount();
    CHouseMode houseMode;
    CMenuLoader loader(*window, houseMode);
    auto two = MenuMessage(PayloadWriter().Int(0).Int(2).Int(0).String("Home").Int(10).String("Pool"));
    ASSERT_EQ(loader.Load(server, two.get(), 0), 1);
    EXPECT_EQ(loader.GetWidth(), Style(2, 0));
    struct Case {
        const char* what;
        PayloadWriter payload;
        bool current;
    } cases[] = {
        {"as many entries", PayloadWriter().Int(0).Int(2), true},
        {"one more", PayloadWriter().Int(0).Int(3), false},
        {"no count", PayloadWriter().Int(0), false},
        {"no fields", PayloadWriter(), false},
    };
    for (Case& c : cases) {
        auto answer = MenuMessage(c.payload);
        answer->ResetPosition();  // read from the start, as the window reads what arrives
        EXPECT_EQ(loader.IsCurrent(answer.get()), c.current) << c.what;
    }
    // The default menu's one entry does not stand for the gateway's one entry: that is built.
    auto empty = MenuMessage(PayloadWriter().Int(0).Int(0));
    EXPECT_EQ(loader.Load(server, empty.get(), 0), 0);
    EXPECT_EQ(loader.IsFailed(), 1);
    ASSERT_EQ(loader.Get()->GetTabCount(), 1);
    auto one = MenuMessage(PayloadWriter().Int(0).Int(1));
    one->ResetPosition();
    EXPECT_FALSE(loader.IsCurrent(one.get()));
    EXPECT_EQ(window->GetChildren().GetCount(), children + 1);
    loader.Remove();
    EXPECT_EQ(loader.Get(), nullptr);
    EXPECT_EQ(window->GetChildren().GetCount(), children);
}

// The sample house's whole menu with the exit entry on a screen 240 pixels high (640 wide, so that
// the tablet logs in as a large one and the gateway serves it the whole menu): fifteen entries of
// 16 pixels, lower than the style's icons. Each entry draws its icon within itself, so that the frame the
// tablet presents once the menu is built and once an entry is touched is what a repaint draws, and
// every caption shows whole. (The home page beside it is laid out for larger screens and cuts texts
// of its own here: only the menu's are judged.)
class LowScreenMenuRun : public vistreltest::SampleHouseRun {
protected:
    Step MenuBuilt() {
        return [this](const Pass& pass) {
            CMainMenu* menu = pass.window.GetMenu();
            return menu && menu->GetTabCount() == 15 && AnsweredAndStill(pass.window, pass.server, "Exit");
        };
    }
};

TEST_F(LowScreenMenuRun, EachEntryDrawsItsIconWithinItselfAsARepaintDraws) {
    std::vector<std::string> arguments = Arguments();
    arguments.insert(arguments.end(), {"/WNDDX:640", "/WNDDY:240", "/EXIT"});
    testsupport::Image565 column;
    std::set<std::string> captionLines;
    const Step pictureOfTheColumn = [&](const Pass& pass) {
        if (!Quiet(pass)) return false;
        CMainMenu* menu = pass.window.GetMenu();
        column = testsupport::AreaOf(Picture(pass), *menu);
        for (int i = 0; i < menu->GetTabCount(); ++i) {
            std::stringstream lines(EntryText(menu->GetTab(i)));
            for (std::string line; std::getline(lines, line);) captionLines.insert(line);
        }
        return true;
    };
    EXPECT_TRUE(RunStepsLeavingCutTexts(arguments, 640, 240, 2000,
                                        {MenuBuilt(), TouchEntryStep("Lighting"), pictureOfTheColumn}));
    EXPECT_TRUE(testsupport::MatchesGolden(column, "menu_low_screen"));
    EXPECT_EQ(captionLines.size(), 15u);
    for (const vistreltest::CutTextSeen& seen : CutTexts())
        EXPECT_EQ(captionLines.count(seen.cut.text), 0u) << seen.Describe();
}

// The sample house's menu on the tablet's screens: the captions take one size, on one line where
// that size is readable, else broken at their spaces, and only then with words split between their
// syllables; every caption shows whole.
struct MenuCaptionCase {
    samplegateway::Style style;
    int height;                                // of the 800-pixel-wide screen
    std::map<std::string, std::string> lines;  // caption -> its lines
};

void PrintTo(const MenuCaptionCase& c, std::ostream* os) {
    *os << "style " << static_cast<int>(c.style) << " at 800 x " << c.height;
}

const MenuCaptionCase kMenuCaptionCases[] = {
    {samplegateway::Style::kStandard, 600, {{"Pool & Spa", "Pool & Spa"}, {"Schedules", "Schedules"}}},
    {samplegateway::Style::kStandard, 480, {{"Pool & Spa", "Pool & Spa"}, {"Irrigation", "Irrigation"}}},
    {samplegateway::Style::kThemed, 480, {{"Pool & Spa", "Pool & Spa"}, {"Messages", "Messages"}}},
    // Upright captions along the plain style's entries, beside their icons: an entry of 14 gives a
    // caption 33 pixels along it on a 600-line screen and 25 on a 480-line one, where "Home" needs
    // the upright font's 10 pixels and every longer word is split between its syllables.
    {samplegateway::Style::kPlain,
     600,
     {{"Home", "Home"},
      {"Pool & Spa", "Pool\n& Spa"},
      {"Lighting", "Light-\ning"},
      {"Security", "Secu-\nrity"},
      {"Climate", "Cli-\nmate"},
      {"Sensors", "Sen-\nsors"},
      {"Schedules", "Sche-\ndules"},
      {"Irrigation", "Irriga-\ntion"},
      {"Audio", "Audio"},
      {"Messages", "Mes-\nsages"},
      {"Pictures", "Pic-\ntures"},
      {"DVR", "DVR"}}},
    {samplegateway::Style::kPlain,
     480,
     {{"Home", "Home"},
      {"Pool & Spa", "Pool\n& Spa"},
      {"Lighting", "Light-\ning"},
      {"Security", "Secu-\nrity"},
      {"Schedules", "Sche-\ndules"},
      {"Irrigation", "Irriga-\ntion"},
      {"Messages", "Mes-\nsages"},
      {"Video", "Video"}}},
};

class MenuCaptionsTest : public MainMenuTest, public ::testing::WithParamInterface<MenuCaptionCase> {
protected:
    // The entries' captions, as their lines read, once the house's menu is built in the case's
    // style on the case's screen.
    std::map<std::string, std::string> LinesShown() {
        ReplaceWithLargerWindow(800, GetParam().height);
        testsupport::ServeSampleInstallation(gateway, testsupport::InStyle(GetParam().style));
        Connect();
        EXPECT_TRUE(SettleUntil([&] { return Menu()->GetTabCount() == 14; }));
        std::map<std::string, std::string> lines;
        for (int i = 0; i < Menu()->GetTabCount(); ++i) {
            const std::string shown = EntryText(Menu()->GetTab(i));
            lines[vistreltest::CaptionWords(shown)] = shown;
        }
        return lines;
    }
    // Whether every entry shows its caption whole at the menu's one size.
    bool EveryCaptionFits() {
        const int size = Menu()->GetFontSize();
        for (int i = 0; i < Menu()->GetTabCount(); ++i) {
            auto* entry = static_cast<CTabButton*>(Menu()->GetTab(i));
            if (entry->GetFontSize() != size || entry->LargestCaptionSize(size, size, entry->GetText()) == 0)
                return false;
        }
        return true;
    }
};

// Where a line ends in a hyphen, the word goes on on the next line, split at one of its syllable
// breaks.
void ExpectWordsSplitAtSyllables(const std::string& lines) {
    std::vector<std::string> parts;
    for (size_t start = 0; start <= lines.size();) {
        const size_t end = std::min(lines.find('\n', start), lines.size());
        parts.push_back(lines.substr(start, end - start));
        start = end + 1;
    }
    std::string word;
    std::vector<size_t> splits;
    for (const std::string& part : parts) {
        const bool goesOn = !part.empty() && part.back() == '-';
        word += goesOn ? part.substr(0, part.size() - 1) : part;
        if (goesOn) {
            splits.push_back(word.size());
            continue;
        }
        const std::vector<size_t> breaks = SyllableBreaks(word);
        for (size_t split : splits)
            EXPECT_NE(std::find(breaks.begin(), breaks.end(), split), breaks.end()) << word << " split after " << split;
        word.clear();
        splits.clear();
    }
}

TEST_P(MenuCaptionsTest, CaptionsBreakAtSpacesBeforeWordsAreSplitBetweenSyllablesAndShowWhole) {
    const std::map<std::string, std::string> shown = LinesShown();
    for (const auto& [caption, lines] : GetParam().lines) {
        ASSERT_EQ(shown.count(caption), 1u) << caption;
        EXPECT_EQ(shown.at(caption), lines);
    }
    for (const auto& [caption, lines] : shown) ExpectWordsSplitAtSyllables(lines);
    EXPECT_TRUE(EveryCaptionFits());
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuCaptionsTest, ::testing::ValuesIn(kMenuCaptionCases));

}  // namespace
