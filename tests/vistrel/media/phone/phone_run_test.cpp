// The whole tablet against the sample house's answering machine: Messages
// opens on Voice Mail, Play All plays the new messages into the sound
// system, the Greeting tab records two seconds from the microphone, uploads
// them (dated the gateway's day) and plays them back, and Incoming Calls shows
// the caller of a call the house puts through.
#include <gtest/gtest.h>

#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/media/phone.h"
#include "support/golden.h"
#include "support/null_wave.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/messaging/messagingsummary.h"
#include "vistrel/media/phone/answersettings.h"
#include "vistrel/media/phone/calleridlist.h"
#include "vistrel/media/phone/calllogpage.h"
#include "vistrel/media/phone/phonepage.h"
#include "vistrel/media/phone/voicemaillist.h"
#include "vistrel/media/phone/voicemailpage.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/text/zvlabel.h"

namespace {

constexpr uint32_t kStepMs = 40;                // one chunk of the house's streams, one input buffer
constexpr size_t kMessageBytes = 2 * 8000 * 2;  // a sample message: two seconds, 16-bit mono at 8000 Hz

// The stream stops that are not the voice-mail page's own: the page stops the player right
// before it asks for the list, a message or the live line; any other stop would cut a message.
size_t StraysAmongStops(const std::vector<testsupport::Frame>& requests) {
    size_t strays = 0;
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].id != ZVM_AUDIO_STOPSTREAM) continue;
        const uint16_t next = i + 1 < requests.size() ? requests[i + 1].id : 0;
        if (next != ZVM_PHONE_GETVOICEMAILSQ && next != ZVM_PHONE_PLAYVOICEMAILQ && next != ZVM_PHONE_LISTENLIVEQ)
            ++strays;
    }
    return strays;
}

class PhoneRun : public vistreltest::SampleHouseRun {
protected:
    PhoneRun() {
        RegisterMediaPages();
        HoldClockForSound(backend);
    }
    ~PhoneRun() override { SetPageVariable(CMessagingSummaryPage::kTabVariable, 0); }

    static CPhonePage* Phone(const Pass& pass) {
        auto* summary = dynamic_cast<CMessagingSummaryPage*>(pass.window.GetCurrentPage());
        return summary ? testsupport::ChildOf<CPhonePage>(summary) : nullptr;
    }
    // The phone page's tab whose caption reads `caption`, or null.
    static CZVButton* PhoneTab(const Pass& pass, const std::string& caption) {
        CPhonePage* phone = Phone(pass);
        return phone ? TabNamed(phone->GetTabs(), caption) : nullptr;
    }
    template <class Page>
    static Page* Shown(const Pass& pass) {
        CPhonePage* phone = Phone(pass);
        return phone ? dynamic_cast<Page*>(phone->GetContent()) : nullptr;
    }
    // The clock moves a step and the house sends what is due by then.
    void Pace() {
        clock.Advance(kStepMs);
        RunPacer();
    }

    testsupport::NullWaveBackend backend;
};

TEST_F(PhoneRun, PlaysTheVoiceMailRecordsAGreetingAndShowsACaller) {
    testsupport::Image565 voiceMail, greeting, caller;
    size_t playedByVoiceMail = 0;
    size_t strayStops = 0;
    bool rang = false;
    const auto answered = [this](const Pass& pass) { return vistreltest::AnswersIn(gateway, pass.server); };
    const auto mail = [](const Pass& pass) { return Shown<CVoiceMailPage>(pass); };
    const auto settings = [](const Pass& pass) { return Shown<CAnswerSettingsPage>(pass); };
    const auto calls = [](const Pass& pass) { return Shown<CCallLogPage>(pass); };
    const auto greetingTab = [](const Pass& pass) { return PhoneTab(pass, "Greeting"); };
    const auto callsTab = [](const Pass& pass) { return PhoneTab(pass, "Incoming Calls"); };
    const auto touch = [this](const Pass&, CZVButton& button) {
        Touch(&button);
        return true;
    };
    // Once every answer is in: true when the page's `state` is still again (what it played has
    // ended), else the house's streams move on a step.
    const auto playedOut = [&](const Pass& pass, int state) {
        if (!answered(pass)) return false;
        if (state == 0) return true;
        Pace();
        return false;
    };
    const std::vector<Step> steps = {
        TouchEntryStep("Messages"),
        [&](const Pass& pass) {
            if (!mail(pass) || mail(pass)->GetList()->GetCount() != 5 || !answered(pass)) return false;
            voiceMail = Picture(pass);
            return true;
        },
        On("the voice-mail page", mail,
           [&](const Pass&, CVoiceMailPage& page) {
               Touch(page.GetButton(CVoiceMailPage::kPlayAll));
               return true;
           }),
        On("the voice-mail page", mail,
           [&](const Pass& pass, CVoiceMailPage& page) {
               if (!playedOut(pass, page.GetState())) return false;
               playedByVoiceMail = backend.Played().size();
               strayStops = StraysAmongStops(gateway.Requests());
               return true;
           }),
        On("the Greeting tab", greetingTab, touch),
        [&](const Pass& pass) {
            return settings(pass) && answered(pass) &&
                   testsupport::WindowCaptioned<CZV3DButton>(settings(pass), "Play")->IsEnabled();
        },
        On("the greeting page", settings,
           [&](const Pass&, CAnswerSettingsPage& page) {
               Touch(testsupport::WindowCaptioned<CZV3DButton>(&page, "Record New"));
               return true;
           }),
        On("the greeting page", settings,
           [&](const Pass& pass, CAnswerSettingsPage& page) {
               if (!answered(pass)) return false;
               if (page.GetRecording()->GetTotalSeconds() < 2.0) {
                   clock.Advance(kStepMs);
                   return false;
               }
               Touch(testsupport::WindowCaptioned<CZV3DButton>(&page, "Stop"));
               return true;
           }),
        On("the greeting page", settings,
           [&](const Pass& pass, CAnswerSettingsPage& page) {
               // The house tells of the new greeting; the next tick shows it.
               if (!answered(pass) ||
                   testsupport::WindowCaptioned<CZV3DButton>(&page, "Use Default")->IsEnabled() == 0) {
                   clock.Advance(kStepMs);
                   return false;
               }
               greeting = Picture(pass);
               // Dated by the gateway's clock, which stands at the house's day, as the tablet shows it.
               EXPECT_TRUE(testsupport::WindowCaptioned<CZVLabel>(&page, "Recorded 6/15/2011"));
               return true;
           }),
        On("the greeting page", settings,
           [&](const Pass&, CAnswerSettingsPage& page) {
               backend.ClearPlayed();
               Touch(testsupport::WindowCaptioned<CZV3DButton>(&page, "Play"));
               return true;
           }),
        On("the greeting page", settings,
           [&](const Pass& pass, CAnswerSettingsPage& page) { return playedOut(pass, page.GetState()); }),
        On("the Incoming Calls tab", callsTab, touch),
        [&](const Pass& pass) {
            if (!calls(pass) || calls(pass)->GetList()->GetCount() != 6 || !answered(pass)) return false;
            rang = samplegateway::RingPhone(gateway.Engine());
            return true;
        },
        [&](const Pass& pass) {
            if (!calls(pass) || !(calls(pass)->GetState() & CCallLogPage::kCallerShown) || !answered(pass))
                return false;
            caller = Picture(pass);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(800, 600, 20000, steps));
    EXPECT_TRUE(rang);
    EXPECT_EQ(RequestsOf(ZVM_PHONE_PLAYVOICEMAILQ), 3u);
    EXPECT_EQ(RequestsOf(ZVM_PHONE_PLAYQ), 2u);
    // Every new message played to its end, in the line's format that follows the touch's click,
    // and only the page itself stopped the house's streams.
    EXPECT_GE(playedByVoiceMail, 3 * kMessageBytes) << playedByVoiceMail;
    EXPECT_EQ(strayStops, 0u);
    EXPECT_EQ(RequestsOf(ZVM_PHONE_GREETINGENDQ), 1u);
    EXPECT_GE(RequestsOf(ZVM_PHONE_GREETINGDATAQ), 50u);
    EXPECT_FALSE(backend.Played().empty());  // the recording, played back
    EXPECT_TRUE(testsupport::MatchesGolden(voiceMail, "vistrel_phone_voicemail"));
    EXPECT_TRUE(testsupport::MatchesGolden(greeting, "vistrel_phone_greeting"));
    EXPECT_TRUE(testsupport::MatchesGolden(caller, "vistrel_phone_caller"));
}

}  // namespace
