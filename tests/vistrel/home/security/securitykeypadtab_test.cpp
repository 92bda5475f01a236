// The security page on the 320 x 240 screen, whose status page has no room for the keypad beside
// the zone faults: the keypad stands on a sub-tab of its own, and a code typed there arms the
// partition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/securitymessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "support/sample_installation.h"
#include "support/shell_fixture.h"
#include "support/tabstrip_peer.h"
#include "support/window_search.h"
#include "vistrel/home/homepages.h"
#include "vistrel/home/security/arm_request.h"
#include "vistrel/home/security/securitykeypad.h"
#include "vistrel/home/security/securitypages.h"
#include "vistrel/home/security/securityzones.h"
#include "vistrel/shell/mainmenu.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/tabs/poptabrow.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/tabstrip.h"

namespace {

constexpr int32_t kSecurityEntry = 1;  // the menu entry's type: page 5000 + type
constexpr int kAway = 2;               // the House partition's third shown mode

class SecurityKeypadTabTest : public vistreltest::ShellTest {
protected:
    SecurityKeypadTabTest() {
        RegisterHomePages();
        vistreltest::ForgetPageVariables();  // the page opens on its first partition
    }
    // The sample house, its menu holding the security page, and the page opened by its entry.
    void OpenSecurity() {
        ServeTheSampleHouse();
        ASSERT_NO_FATAL_FAILURE(ConnectAndOpenSecurity());
    }
    void ServeTheSampleHouse() {
        testsupport::SampleInstallation sample;
        sample.menu = testsupport::MenuEntries{{kSecurityEntry, "Security"}};
        testsupport::ServeSampleInstallation(gateway, sample);
    }
    void ConnectAndOpenSecurity() {
        Connect();
        ASSERT_TRUE(SettleUntil([&] { return window->GetMenu() && window->GetMenu()->GetTabCount() == 1; }));
        window->StartPages();
        ASSERT_TRUE(Settle());
        // The style that came on connecting is taken once more, every page built anew, a pause after.
        clock.Advance(CMainWnd::kStyleRetryInterval + 1);
        ASSERT_TRUE(Settle());
        window->PaintAll();
        ASSERT_NO_FATAL_FAILURE(Touch(window->GetMenu()->FindEntry(CMainMenu::kFirstCommand + kSecurityEntry)));
    }
    // A touch on the window in the middle of the control, and everything it asked for answered and
    // shown.
    void Touch(CZVWindow* control) {
        ASSERT_NE(control, nullptr);
        const int x = control->ToRootX(control->GetWidth() / 2), y = control->ToRootY(control->GetHeight() / 2);
        clock.Advance(1000);  // not a double touch
        window->OnLButtonDown(x, y, 1);
        window->OnLButtonUp(x, y, 0);
        ASSERT_TRUE(Settle());
        window->PaintAndPresent();
    }
    // Lets time pass, a step of a touch's fade at a time, until every fade, tab row's slide and check
    // button's change has run to its end, and presents what they drew.
    void LetMotionEnd() {
        const auto moving = [&] {
            bool sliding = false;
            for (CTabStrip* strip : testsupport::FindWindows<CTabStrip>(window.get()))
                sliding = sliding || CTabStripTestPeer::IsSliding(*strip);
            return sliding || testsupport::FadesRunning(*window);
        };
        for (int step = 0; step < kMostFadeSteps && moving(); ++step) {
            clock.Advance(kFadeStepMs);
            ASSERT_TRUE(Settle());
        }
        ASSERT_FALSE(moving());
        clock.Advance(CZVCheckButton::kAnimationMs);
        ASSERT_TRUE(Settle());
        window->PaintAndPresent();
    }
    CZVWindow* Page() { return window->GetCurrentPage(); }
    CZVWindow* Tab(const char* caption) { return testsupport::WindowCaptioned<CTabButton>(Page(), caption); }

    static constexpr uint32_t kFadeStepMs = 10;
    static constexpr int kMostFadeSteps = 100;  // a fade ends in 26, a slide sooner
};

TEST_F(SecurityKeypadTabTest, TheCodeTypedOnTheKeypadsTabArmsThePartition) {
    ASSERT_NO_FATAL_FAILURE(OpenSecurity());
    ASSERT_NE(dynamic_cast<CSecuritySummaryPage*>(Page()), nullptr);
    EXPECT_EQ(testsupport::FindWindow<CSecurityKeypadWnd>(Page()), nullptr) << "no room beside the zone faults";
    ASSERT_NO_FATAL_FAILURE(Touch(testsupport::WindowCaptioned<CTabButton>(Page(), "Keypad")));
    CSecurityKeypadWnd* keypad = testsupport::FindWindow<CSecurityKeypadWnd>(Page());
    ASSERT_NE(keypad, nullptr);
    ASSERT_NO_FATAL_FAILURE(Touch(keypad->GetModeButton(kAway)));
    for (int digit : {1, 2, 3, 4})
        ASSERT_NO_FATAL_FAILURE(Touch(keypad->GetKey(CSecurityKeypadWnd::kFirstDigit + digit)));

    const std::vector<testsupport::Bytes> arms = gateway.PayloadsOf(ZVM_SECURITY_ARMQ);
    ASSERT_EQ(arms.size(), 1u);
    EXPECT_EQ(securitytest::ReadArmRequest(arms.back()), (securitytest::ArmRequest{1, 2, "1234"}));

    // The partition's new status checks "Away" once the gateway tells it, as a repaint draws it.
    ASSERT_NO_FATAL_FAILURE(LetMotionEnd());
    EXPECT_TRUE(keypad->GetModeButton(kAway)->GetCheck());
    const testsupport::Image565 shown = testsupport::PresentedFrame(native);
    EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, vistreltest::RepaintedOffScreen(*window), "keypad_tab_armed"));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "security_keypad_tab_320"));
}

// The keypad's tab belongs to a partition with a keypad: the page's sub-tabs leave it out for a
// partition without one, showing its status, and offer it again for the next with a keypad.
TEST_F(SecurityKeypadTabTest, OnlyAPartitionWithAKeypadHasTheKeypadsTab) {
    ServeTheSampleHouse();
    const auto partition = [](samplegateway::PayloadWriter& out, const char* name, int32_t id, int32_t keypad) {
        out.String(name).Int(id).Int(id).Int(0).Int(keypad).Int(0);
        out.Int(2).Byte(0).Byte(1).Byte(0).Byte(4).String("Disarm").Byte(1).Byte(1).Byte(0).Byte(4).String("Arm");
        out.Int(0);  // no zones
    };
    samplegateway::PayloadWriter summary;
    summary.Int(1).Int(2);  // history, two partitions
    partition(summary, "House", 1, 1);
    partition(summary, "Shed", 2, 0);
    gateway.Answer(ZVM_SECURITY_GETSUMMARYQ, summary);
    ASSERT_NO_FATAL_FAILURE(ConnectAndOpenSecurity());
    ASSERT_NO_FATAL_FAILURE(Touch(Tab("Keypad")));
    ASSERT_NE(testsupport::FindWindow<CSecurityKeypadWnd>(Page()), nullptr);

    // The row shows one partition's tab at a time: its arrow brings the next.
    ASSERT_NO_FATAL_FAILURE(Touch(testsupport::FindWindow<CZVButton>(
        Page(), [](const CZVButton* b) { return b->GetCommandId() == CPopTabRow::kPageRight; })));
    ASSERT_NO_FATAL_FAILURE(LetMotionEnd());
    ASSERT_NO_FATAL_FAILURE(Touch(Tab("Shed")));
    EXPECT_EQ(Tab("Keypad"), nullptr);
    EXPECT_NE(Tab("Status"), nullptr);
    EXPECT_NE(Tab("History"), nullptr);
    EXPECT_EQ(testsupport::FindWindow<CSecurityKeypadWnd>(Page()), nullptr);
    EXPECT_NE(testsupport::FindWindow<CSecurityZonesPage>(Page()), nullptr);

    ASSERT_NO_FATAL_FAILURE(Touch(testsupport::FindWindow<CZVButton>(
        Page(), [](const CZVButton* b) { return b->GetCommandId() == CPopTabRow::kPageLeft; })));
    ASSERT_NO_FATAL_FAILURE(LetMotionEnd());
    ASSERT_NO_FATAL_FAILURE(Touch(Tab("House")));
    ASSERT_NO_FATAL_FAILURE(Touch(Tab("Keypad")));
    EXPECT_NE(testsupport::FindWindow<CSecurityKeypadWnd>(Page()), nullptr);
}

}  // namespace
