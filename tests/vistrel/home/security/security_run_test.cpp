// The whole tablet against the sample house: "Security" in the menu shows
// the House partition's status, and "Away" with the code 1234 arms it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/securitymessages.h"
#include "gfx/icon.h"
#include "support/golden.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/home/homepages.h"
#include "vistrel/home/security/arm_request.h"
#include "vistrel/home/security/securitykeypad.h"
#include "vistrel/home/security/securitypages.h"
#include "vistrel/home/security/securityzones.h"
#include "vistrel/home/security/securityzonespage_peer.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/lists/textlist.h"
#include "widgets/text/zvlabel.h"

namespace {

// Drives the whole tablet through a list of steps and judges the outcome afterwards. Steps that
// find their page or text missing return false, and the later ones count on what the earlier ones
// brought up: the menu entry opens the page, the settled status is pictured, the keypad is
// touched, and the armed text is awaited. The picture and the text are kept in locals of the test,
// because by the end of the run the page has moved on from the state the picture shows. The arm
// request is read back from what the gateway recorded.
class SecurityRun : public vistreltest::SampleHouseRun {
protected:
    SecurityRun() {
        RegisterHomePages();
        // The last tab is kept in a page variable outside any page, so a value left by another
        // test would otherwise choose the partition shown here.
        SetPageVariable(kSecurityTabVariable, 0);
    }
    static std::string Shown(CSecurityZonesPage* zones) {
        return CZVString(CSecurityZonesPageTestPeer::ShownLabel(*zones)->GetText()).GetAnsi();
    }
};

TEST_F(SecurityRun, SecurityShowsTheHouseAndAwayWithTheCodeArmsIt) {
    testsupport::Image565 shown;
    std::string armedText;
    // Looked up afresh on each call; the cast gives null while another page is current, which the
    // steps below have to allow for.
    const auto zones = [](const Pass& pass) {
        auto* page = dynamic_cast<CSecuritySummaryPage*>(pass.window.GetCurrentPage());
        return testsupport::FindWindow<CSecurityZonesPage>(page);
    };
    const std::vector<Step> steps = {
        TouchEntryStep("Security"),
        [&](const Pass& pass) {
            // The picture once the status is in and the entry's flash has faded.
            if (!zones(pass) || CSecurityZonesPageTestPeer::ZoneFaults(*zones(pass))->GetCount() != 1 ||
                !AnsweredAndStill(pass.window, pass.server, "Security"))
                return false;
            // Taken before any key is touched, so the golden picture shows the disarmed house
            // although it is compared after the arming.
            shown = Picture(pass);
            return true;
        },
        On("the security zones page", zones,
           [&](const Pass&, CSecurityZonesPage& page) {
               CSecurityKeypadWnd* keypad = CSecurityZonesPageTestPeer::Keypad(page);
               // Index 2 is the third shown mode, Away. Its code has four digits, so the touch on
               // 4 completes it and Enter is not needed.
               Touch(keypad->GetModeButton(2));
               for (int digit : {1, 2, 3, 4}) Touch(keypad->GetKey(CSecurityKeypadWnd::kFirstDigit + digit));
               return true;
           }),
        [&](const Pass& pass) {
            if (!zones(pass) || Shown(zones(pass)) != "Armed in Away Mode") return false;
            armedText = Shown(zones(pass));
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 400, steps));
    EXPECT_EQ(armedText, "Armed in Away Mode");
    const std::vector<testsupport::Bytes> arms = gateway.PayloadsOf(ZVM_SECURITY_ARMQ);
    // Stops the test here when nothing was sent, since back() on an empty vector is undefined.
    ASSERT_FALSE(arms.empty());
    EXPECT_EQ(securitytest::ReadArmRequest(arms.back()), (securitytest::ArmRequest{1, 2, "1234"}));
    EXPECT_EQ(RequestsOf(ZVM_SECURITY_ARMQ), 1u);
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_security"));
}

}  // namespace
