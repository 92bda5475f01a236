// The whole tablet against the sample house: the remote login page of a
// tablet started with "/R" and no connection, which logs in through the
// address server and gives way to the home page; and the font page that the
// gateway asks for, whose "Done" keeps the first family and brings the home
// page back.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/shellmessages.h"
#include "core/zvsock.h"
#include "gfx/fontserver.h"
#include "support/fake_address_server.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "support/screen_area.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/pages/fontpage.h"
#include "vistrel/pages/homepage.h"
#include "vistrel/pages/loginfile.h"
#include "vistrel/pages/loginpage.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/lists/textlist.h"

namespace {

CZVButton* ChildNamed(CZVWindow* parent, const std::string& caption) {
    return testsupport::ChildOf<CZVButton>(
        parent, [&caption](CZVButton* button) { return std::string(button->GetText().GetAnsi()) == caption; });
}

// Under the plain style and under a full one, which the tablet takes once it is connected.
class LoginRun : public vistreltest::SampleHouseRun, public ::testing::WithParamInterface<samplegateway::Style> {
protected:
    // The search for a gateway stays on loopback and finds nobody; the address server sends
    // the tablet to the sample gateway.
    LoginRun() : SampleHouseRun(testsupport::InStyle(GetParam())) {
        ZVNetConfig config = m_savedNet;
        config.broadcastAddress = htonl(INADDR_LOOPBACK);
        config.searchPort = gateway.Port();  // nobody answers on UDP there
        config.serviceHost = "127.0.0.1";
        config.addressServerPort = m_addresses.Port();
        config.relayPort = 1;
        SetNetConfig(config);
        clock.HoldWhile([this] { return gateway.Owes() || m_addresses.Owes(); });
    }
    ~LoginRun() override {
        clock.HoldWhile({});
        SetNetConfig(m_savedNet);
    }

private:
    const ZVNetConfig m_savedNet = GetNetConfig();
    testsupport::FakeAddressServer m_addresses{
        {.body = "7|POOL1|x|127.0.0.1|" + std::to_string(gateway.Port()) + "|1.2.3.4|5|Chal"}};
};

TEST_P(LoginRun, RemoteTabletLogsInFromItsLoginPageAndShowsTheHomePage) {
    ASSERT_TRUE((CLoginFile{"POOL1", "", CLoginFile::kSaveUserName}.Write(CLoginFile::GetPath())));
    testsupport::Image565 login;
    const auto page = [](const Pass& pass) { return dynamic_cast<CLoginPage*>(pass.window.GetCurrentPage()); };
    const std::vector<Step> steps = {
        [&](const Pass& pass) { return page(pass) != nullptr; },
        [](const Pass&) { return true; },  // painted once, nothing owed
        [&](const Pass& pass) {
            login = Picture(pass);
            return true;
        },
        On("the login page", page,
           [&](const Pass&, CLoginPage& login) {
               Touch(testsupport::WindowCaptioned<CZVButton>(&login, "Connect Now"));
               return true;
           }),
        [&](const Pass& pass) {
            clock.Advance(100);
            return pass.server.IsConnected() && pass.window.IsHomePageShown();
        },
    };
    ASSERT_TRUE(RunSteps({"/R"}, 800, 600, 1000, steps));
    EXPECT_TRUE(testsupport::MatchesGolden(login, "vistrel_run_login"));
    // The choice kept the name and nothing of the password.
    const CLoginFile kept = CLoginFile::Read(CLoginFile::GetPath());
    EXPECT_EQ(kept.userName, "POOL1");
    EXPECT_EQ(kept.choice, CLoginFile::kSaveUserName);
}

INSTANTIATE_TEST_SUITE_P(Styles, LoginRun,
                         ::testing::Values(samplegateway::Style::kPlain, samplegateway::Style::kStandard));

class FontPageRun : public vistreltest::SampleHouseRun {
protected:
    // Once the tablet rests on its home page with every answer in, the gateway asks for the font page.
    Step AskForTheFontPage() {
        return [this, settled = vistreltest::SettledRun()](const Pass& pass) mutable {
            if (!settled.Check(pass.window, gateway, pass.server)) return false;
            gateway.PushFrames({{CZVServer::kEverySink, ZVM_TABLET_SHOWFONTPAGE, {}}});
            return true;
        };
    }
    static CFontPage* FontPage(const Pass& pass) { return dynamic_cast<CFontPage*>(pass.window.GetCurrentPage()); }
};

TEST_F(FontPageRun, TheGatewayAsksForTheFontPageAndDoneKeepsTheFirstFamily) {
    testsupport::Image565 shown;
    std::string first;
    const std::vector<Step> steps = {
        AskForTheFontPage(),
        [&](const Pass& pass) {
            CFontPage* page = FontPage(pass);
            if (!page) return false;
            // The rows name the machine's own fonts: the picture keeps the title band and the button.
            const testsupport::Image565 frame = Picture(pass);
            shown = {page->GetWidth(), 60, {}};
            for (int band : {0, page->GetHeight() - 30})
                for (int y = band; y < band + 30; ++y)
                    for (int x = 0; x < page->GetWidth(); ++x)
                        shown.pixels.push_back(frame.At(page->ToRootX(x), page->ToRootY(y)));
            first = CZVString(CFontServer::Get()->GetFamilies().front().name).GetAnsi();
            Touch(ChildNamed(page, "Done"));
            return true;
        },
        [&](const Pass& pass) {
            if (!dynamic_cast<CHomePage*>(pass.window.GetCurrentPage())) return false;
            EXPECT_EQ(std::string(CFontServer::Get()->GetFaceName().GetAnsi()), first);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(800, 600, 1000, steps));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_run_font_page"));
}

// Each row of the list is drawn in the face it names, as the window presented it: the rows are the
// families of the font package every machine of the suite installs, and the test's pinned font
// file is let go to the run's end (the environment pins it again for the next test), so that each
// name is looked up as the tablet looks it up, by the frame presented and by the repaint it is
// compared with alike.
TEST_F(FontPageRun, EachFamilyIsDrawnInTheFaceItNames) {
    testsupport::Image565 shown;
    CTextList* list = nullptr;
    const std::vector<Step> steps = {
        AskForTheFontPage(),
        [&](const Pass& pass) {
            CFontPage* page = FontPage(pass);
            if (!page) return false;
            platform::PinFontFile("");
            list = testsupport::FindWindow<CTextList>(page);
            list->RemoveAll(false);
            for (const char* family :
                 {"Liberation Sans", "Liberation Serif", "Liberation Mono", "Liberation Sans Narrow"})
                list->AddString(family, nullptr);
            list->Select(list->GetItemAt(0), 0);
            list->Redraw();
            return true;
        },
        [&](const Pass& pass) {
            // The frame the window presented after the pass that drew the list.
            const int rows = 4 * CFontPage::kRowHeight + 2 * list->GetBevel();
            shown = testsupport::AreaOf(testsupport::PresentedFrame(*pass.host.native),
                                        CZVRect(list->ToRootX(0), list->ToRootY(0), list->GetWidth(), rows));
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(800, 600, 1000, steps));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_run_font_list"));
}

}  // namespace
