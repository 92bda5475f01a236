// The whole tablet against the sample house: "Messages" opens on the
// answering machine's tab; the Email tab lists the box, a message with a
// picture opens with its body, and Check Now brings a new message while the
// opened one stays selected; the Intercom tab shows the house's intercom panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "support/golden.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/intercom/intercomlist.h"
#include "vistrel/media/intercom/talklisten.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/messaging/messagelist.h"
#include "vistrel/media/messaging/messageviewer.h"
#include "vistrel/media/messaging/messagingsummary.h"
#include "vistrel/media/phone/phonepage.h"
#include "vistrel/media/phone/voicemaillist.h"
#include "vistrel/media/phone/voicemailpage.h"
#include "vistrel/pages/gatewaypanel.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/lists/scrollpanel.h"
#include "widgets/pictures/dibwnd.h"
#include "widgets/tabs/tabcontainer.h"

namespace {

// Drives the tablet through a list of steps, each of which returns false while the tablet is not
// ready for it and true once its work is done. Steps that wait take a picture and copy out values
// when their condition holds; steps that act only touch something. Locals of the test carry the
// page, the viewer and the pictures from one step to the next, and the comparisons wait until the
// whole list has run.
class MessagingRun : public vistreltest::SampleHouseRun {
protected:
    MessagingRun() { RegisterMediaPages(); }
    // Pressing a tab stores its index in this page variable, and the page opens on the stored tab.
    // Without the reset, a test that ended on Email would make the next one open there, and its
    // wait for the voice mail would not be met.
    ~MessagingRun() override { SetPageVariable(CMessagingSummaryPage::kTabVariable, 0); }

    // The phone tab with its voice mail listed.
    static bool VoiceMailShown(CMessagingSummaryPage* page) {
        // Each link may still be missing while the page builds up, so a null at any point counts
        // as "not yet". Only a list with rows shows that the voice mail itself has come.
        auto* phone = testsupport::ChildOf<CPhonePage>(page);
        auto* mail = phone ? dynamic_cast<CVoiceMailPage*>(phone->GetContent()) : nullptr;
        return mail && mail->GetList()->GetCount() > 0;
    }
    // The picture is looked for as a child of the viewer's scroll panel, so this turns true when
    // the body has been filled, not merely when the row is selected.
    static bool PictureShown(CMessageViewerCtl* viewer) {
        return viewer && testsupport::ChildOf<CDibWnd>(testsupport::FindWindow<CScrollPanel>(viewer));
    }
};

TEST_F(MessagingRun, OpensTheMessagesTabsAndAMessageWithItsPicture) {
    // Filled inside the steps through references and compared only after the run.
    testsupport::Image565 phone, email, opened, checked;
    std::string openedSubject, keptSubject;
    CMessagingSummaryPage* page = nullptr;
    CMessageViewerCtl* viewer = nullptr;
    const auto answered = [this](const Pass& pass) { return AnsweredAndStill(pass.window, pass.server, "Messages"); };
    // Goes through the list's current selection, so it follows the message and not a fixed row: if
    // a new message shifts the rows, the subject stays the same only when the selection moved
    // along with it. It needs the viewer, so only steps after the one that finds it may call this.
    const auto selectedSubject = [&] {
        CMessageList* list = testsupport::FindWindow<CMessageList>(viewer);
        return list->GetKey(list->GetSelectedIndex()).subject;
    };
    const std::vector<Step> steps = {
        TouchEntryStep("Messages"),
        [&](const Pass& pass) {
            // The steps below use this pointer without a check of their own; they rely on this
            // step having passed.
            page = dynamic_cast<CMessagingSummaryPage*>(pass.window.GetCurrentPage());
            if (!page || !VoiceMailShown(page) || !answered(pass)) return false;
            phone = Picture(pass);
            return true;
        },
        [&](const Pass&) {
            CZVButton* tab = TabNamed(dynamic_cast<CTabContainer*>(page->GetTabControl()), "Email");
            if (!tab) return false;
            Touch(tab);
            return true;
        },
        [&](const Pass& pass) {
            viewer = testsupport::ChildOf<CMessageViewerCtl>(page);
            // Eight messages are in the box before Check Now; the last step waits for nine.
            if (!viewer || testsupport::FindWindow<CMessageList>(viewer)->GetCount() != 8 || !answered(pass))
                return false;
            email = Picture(pass);
            return true;
        },
        [&](const Pass&) {
            // Row 1 holds "Your booking", the message with the picture, as the subjects checked at
            // the end confirm.
            TouchItem(testsupport::FindWindow<CMessageList>(viewer), 1);
            return true;
        },
        [&](const Pass& pass) {
            if (!PictureShown(viewer) || !answered(pass)) return false;
            opened = Picture(pass);
            openedSubject = selectedSubject();
            return true;
        },
        [&](const Pass&) {
            Touch(testsupport::WindowCaptioned<CZV3DButton>(viewer, "Check Now"));
            return true;
        },
        [&](const Pass& pass) {
            // The count alone would pass even if the new message had closed the opened one, so the
            // picture must still be there too.
            if (testsupport::FindWindow<CMessageList>(viewer)->GetCount() != 9 || !PictureShown(viewer) ||
                !answered(pass))
                return false;
            checked = Picture(pass);
            keptSubject = selectedSubject();
            return true;
        }};
    // Asserted because the pictures and subjects below are filled only if the steps were reached.
    ASSERT_TRUE(RunSteps(800, 600, 3000, steps));
    EXPECT_TRUE(GatewaySaw(ZVM_MESSAGES_SUBSCRIBEQ));
    EXPECT_EQ(openedSubject, "Your booking");
    EXPECT_EQ(keptSubject, "Your booking");
    EXPECT_TRUE(testsupport::MatchesGolden(phone, "vistrel_messages_phone"));
    EXPECT_TRUE(testsupport::MatchesGolden(email, "vistrel_messages_email"));
    EXPECT_TRUE(testsupport::MatchesGolden(opened, "vistrel_messages_opened"));
    EXPECT_TRUE(testsupport::MatchesGolden(checked, "vistrel_messages_checked"));
}

// The Intercom tab is a gateway panel: the house serves it with the Kitchen's Talk/Listen control
// over the list of its stations.
TEST_F(MessagingRun, TheIntercomTabShowsTheHousesIntercomPanel) {
    testsupport::Image565 intercom;
    CMessagingSummaryPage* page = nullptr;
    // Stays -1 unless the panel step ran, so it cannot pass for the Kitchen's 5.
    int talkStation = -1;
    const auto answered = [this](const Pass& pass) { return AnsweredAndStill(pass.window, pass.server, "Messages"); };
    const std::vector<Step> steps = {
        TouchEntryStep("Messages"),
        [&](const Pass& pass) {
            page = dynamic_cast<CMessagingSummaryPage*>(pass.window.GetCurrentPage());
            CZVButton* tab = page ? TabNamed(dynamic_cast<CTabContainer*>(page->GetTabControl()), "Intercom") : nullptr;
            // Waiting and touching share one step here: every return before the touch is false, so
            // the tab is pressed once, on the pass where all is ready.
            if (!tab || !answered(pass)) return false;
            Touch(tab);
            return true;
        },
        [&](const Pass& pass) {
            auto* panel = testsupport::ChildOf<CGatewayPanel>(page);
            auto* stations = testsupport::FindWindow<CIntercomButton>(panel);
            auto* talk = testsupport::ChildOf<CTalkListenWnd>(panel);
            // A row for all of them above the house's three stations.
            if (!stations || !talk || stations->GetCount() != 4 || !answered(pass)) return false;
            // The number is copied out during the run, so the check at the end needs no window.
            talkStation = talk->GetStation();
            intercom = Picture(pass);
            return true;
        }};
    ASSERT_TRUE(RunSteps(800, 600, 3000, steps));
    EXPECT_EQ(talkStation, 5);  // the Kitchen
    EXPECT_TRUE(testsupport::MatchesGolden(intercom, "vistrel_messages_intercom"));
}

}  // namespace
