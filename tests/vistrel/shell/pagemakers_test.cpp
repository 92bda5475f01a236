// Pages and controls that libraries above the shell register: the main
// window opens a registered page for its command (the page shown before
// going first), the control factory builds a registered type, and a later
// row replaces an earlier one.
#include "vistrel/shell/pagemakers.h"

#include <gtest/gtest.h>

#include "core/zvquery.h"
#include "support/read_control.h"
#include "support/sample_installation.h"
#include "support/shell_fixture.h"
#include "vistrel/shell/pagebase_peer.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pbase.h"
#include "widgets/text/zvlabel.h"

namespace {

class MadePage : public CZVWindow {
public:
    MadePage(CZVWindow* parent, int command, CZVRect rect) : CZVWindow(parent, rect, 0), command(command) {}
    int command;
};

class OtherPage : public MadePage {
    using MadePage::MadePage;
};

std::unique_ptr<CZVWindow> MakePage(IPageHost& host, int command, CZVRect rect) {
    return std::make_unique<MadePage>(&host.GetRoot(), command, rect);
}
std::unique_ptr<CZVWindow> MakeOther(IPageHost& host, int command, CZVRect rect) {
    return std::make_unique<OtherPage>(&host.GetRoot(), command, rect);
}
// Whether the main window still showed a page when the last probe page was made.
bool g_madeOverAShownPage = false;
std::unique_ptr<CZVWindow> MakeProbe(IPageHost& host, int command, CZVRect rect) {
    g_madeOverAShownPage = dynamic_cast<CMainWnd&>(host).GetCurrentPage() != nullptr;
    return MakePage(host, command, rect);
}
std::unique_ptr<CZVWindow> MakeLabel(CPageControlArgs& args) {
    return std::make_unique<CZVLabel>(args.parent, args.rect, args.desc.GetText(), 5);
}
std::unique_ptr<CZVWindow> MakeNothing(CPageControlArgs&) { return nullptr; }

class PageMakers : public vistreltest::ShellTest {};

// A page that asks the gateway for its content as it is built; counts how many were built.
constexpr uint16_t kContentQuery = 0x3000;
int g_askingPagesBuilt = 0;

class AskingPage : public CPageBase {
public:
    AskingPage(CZVWindow* parent, CZVRect rect) : CPageBase(parent, rect) {
        ++g_askingPagesBuilt;
        if (CZVServer* server = PageServerOf(this)) CZVQuery(*server).Command0(kContentQuery);
    }
};
std::unique_ptr<CZVWindow> MakeAskingPage(IPageHost& host, int, CZVRect rect) {
    return std::make_unique<AskingPage>(&host.GetRoot(), rect);
}

// A page whose content the gateway left unanswered says so in its own area, stays, and asks for
// it again every pause without waiting for it: a question the gateway never answers costs no
// time-out after the first, however long the page is shown. Once the gateway answers, the page is
// built anew with its content and says nothing.
TEST_F(PageMakers, APageWhoseContentWentUnansweredSaysSoAsksAgainAndIsBuiltAnewOnceAnswered) {
    // The menu loads on connect: a menu left unanswered would be asked for again on its own
    // schedule, and its reload builds the shown page anew as well.
    testsupport::SampleInstallation sample;
    sample.menu = {{0, "Home"}};
    testsupport::ServeSampleInstallation(gateway, sample);
    Connect();
    ASSERT_TRUE(PollUntil([&] { return window->GetMenu() && window->GetMenu()->GetTabCount() > 0; }));
    // The style that the window takes once connected is taken before the page is opened.
    clock.Advance(CMainWnd::kStyleRetryInterval + 1);
    window->OnIdle(false);
    gateway.On(kContentQuery, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    const CPageMakerRow rows[] = {{kCommandDvr, MakeAskingPage}};
    RegisterPageMakers(rows);
    g_askingPagesBuilt = 0;
    window->DoCommand(kCommandDvr, true);
    auto* page = dynamic_cast<AskingPage*>(window->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsUnanswered());
    EXPECT_TRUE(page->IsStatusShown());
    EXPECT_STREQ(page->GetStatusText().GetAnsi(), CPageBase::kNotAnsweringText);
    const size_t asked = gateway.RequestsOf(kContentQuery).size();

    constexpr int kPauses = 12;  // a minute, twice the pause after which a page was once built anew
    for (int pause = 1; pause <= kPauses; ++pause) {
        clock.Advance(CPageBase::kAskAgainPause - 1);
        window->OnIdle(false);
        ASSERT_TRUE(PollUntil([&] { return gateway.RequestsOf(kContentQuery).size() == asked + pause - 1; }));
        const uint32_t before = clock.TickCount();
        clock.Advance(1);
        window->OnIdle(false);
        EXPECT_EQ(clock.TickCount(), before + 1) << "the page waited for its question";
        ASSERT_TRUE(PollUntil([&] { return gateway.RequestsOf(kContentQuery).size() == asked + pause; }));
    }
    EXPECT_EQ(g_askingPagesBuilt, 1);
    EXPECT_EQ(window->GetCurrentPage(), page);
    EXPECT_TRUE(page->IsStatusShown());

    gateway.Answer(kContentQuery, {});
    clock.Advance(CPageBase::kAskAgainPause);
    window->OnIdle(false);
    ASSERT_TRUE(SettleUntil([&] { return g_askingPagesBuilt == 2; }));
    page = dynamic_cast<AskingPage*>(window->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsUnanswered());
    EXPECT_FALSE(page->IsStatusShown());
    EXPECT_FALSE(CPageBaseTestPeer::IsRebuildRequested(*page));
    const CPageMakerRow none[] = {{kCommandDvr, MakePage}};
    RegisterPageMakers(none);
}

TEST_F(PageMakers, TheMainWindowOpensTheRegisteredPageOfACommand) {
    const CPageMakerRow first[] = {{kCommandDvr, MakePage}};
    RegisterPageMakers(first);
    window->DoCommand(kCommandDvr, true);
    auto* page = dynamic_cast<MadePage*>(window->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->command, kCommandDvr);
    EXPECT_EQ(page->GetParent(), window.get());

    const CPageMakerRow replaced[] = {{kCommandDvr, MakeOther}};
    RegisterPageMakers(replaced);
    EXPECT_EQ(FindPageMaker(kCommandDvr), MakeOther);
    EXPECT_EQ(FindPageMaker(kCommandDvr - 1000), nullptr);
}

// What a page does as it goes (hidden, back to the page cache or deleted) never falls on the page
// that follows it: the page shown goes before the next one is made.
TEST_F(PageMakers, TheShownPageGoesBeforeTheNextIsMade) {
    const PageMaker climate = FindPageMaker(kCommandClimate);
    const CPageMakerRow rows[] = {{kCommandDvr, MakePage}, {kCommandClimate, MakeProbe}};
    RegisterPageMakers(rows);
    window->DoCommand(kCommandDvr, true);
    CZVWindow* kept = window->GetCurrentPage();
    ASSERT_NE(kept, nullptr);
    g_madeOverAShownPage = true;
    window->DoCommand(kCommandClimateTabFirst, true);
    EXPECT_FALSE(g_madeOverAShownPage);
    EXPECT_FALSE(kept->IsShown());  // back in its cache slot
    auto* shown = dynamic_cast<MadePage*>(window->GetCurrentPage());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->command, kCommandClimate);
    if (climate) {
        const CPageMakerRow previous[] = {{kCommandClimate, climate}};
        RegisterPageMakers(previous);
    }
}

TEST_F(PageMakers, TheControlFactoryBuildsARegisteredTypeWithItsSteps) {
    const CControlMakerRow rows[] = {{190, MakeLabel, kSkipCommon}, {189, MakeNothing, 0}};
    RegisterControlMakers(rows);
    CZVWindow page(window.get(), CZVRect(0, 0, 200, 100), 0);
    testsupport::ControlRecord record;
    record.type = 190;
    record.text = "Made";
    CPageControlDesc desc = testsupport::ReadControl(record);
    std::unique_ptr<CZVWindow> made(CreatePageControl(&page, &page, CZVRect(0, 0, 50, 20), desc, nullptr, 0));
    ASSERT_NE(dynamic_cast<CZVLabel*>(made.get()), nullptr);
    record.type = 189;
    desc = testsupport::ReadControl(record);
    EXPECT_EQ(CreatePageControl(&page, &page, CZVRect(0, 0, 50, 20), desc, nullptr, 0), nullptr);
    ASSERT_NE(FindControlMaker(190), nullptr);
    EXPECT_EQ(FindControlMaker(190)->steps, kSkipCommon);
}

}  // namespace
