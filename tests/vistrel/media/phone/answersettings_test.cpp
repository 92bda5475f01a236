// The Greeting tab against the sample house's answering machine: the rings
// both ways, the layouts of the mailboxes, the upload of a recording, its
// failures, playing the greeting to its end, and notices that come while the
// page is covered.
#include "vistrel/media/phone/answersettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/cover_cases.h"
#include "support/golden.h"
#include "support/window_search.h"
#include "vistrel/media/phone/phone_page_fixture.h"
#include "vistrel/media/phone/phoneaudio.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvradio.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/text/zvlabel.h"

namespace {

using testsupport::Bytes;
using testsupport::Frame;
using testsupport::PayloadWriter;

class Greeting : public phonetest::PhonePageTest {
protected:
    CAnswerSettingsPage* OpenGreeting(int32_t mailbox = 0) { return gp = Open<CAnswerSettingsPage>(mailbox); }
    std::string Line(int line) { return gp->GetInfoLine(line)->GetText().GetAnsi(); }
    // The rings' choice and the "Screen Calls" check, told apart by their options, and the
    // greeting's buttons by their captions; null while the page shows none.
    CZVRadio* RingsChoice() const {
        // Works as long as no other radio on the page has kRingOptions options; the screening
        // check is told apart by having exactly one.
        return testsupport::FindWindow<CZVRadio>(
            gp, [](CZVRadio* radio) { return radio->GetOptionCount() == CAnswerSettingsPage::kRingOptions; });
    }
    CZVRadio* ScreenCalls() const {
        return testsupport::FindWindow<CZVRadio>(gp, [](CZVRadio* radio) { return radio->GetOptionCount() == 1; });
    }
    CZV3DButton* Button(const std::string& caption) const {
        return testsupport::WindowCaptioned<CZV3DButton>(gp, caption);
    }
    // The bytes of every data message the gateway took, in order.
    static Bytes DataBytes(const std::vector<Frame>& data) {
        // Each payload holds the mailbox, the length and then that many bytes. A message too short
        // for its own header or bytes adds nothing, so a broken piece shows up as a gap in the
        // joined samples.
        Bytes all;
        for (const Frame& f : data) {
            testsupport::PayloadReader in(f.payload);
            int32_t box = 0, length = 0;
            if (!in.Int(&box) || !in.Int(&length)) continue;
            Bytes bytes(static_cast<size_t>(length));
            if (in.Raw(bytes.data(), bytes.size())) all.insert(all.end(), bytes.begin(), bytes.end());
        }
        return all;
    }

    // Set by OpenGreeting and not reset by Close, so it must not be used between a Close and the
    // next OpenGreeting.
    CAnswerSettingsPage* gp = nullptr;
};

TEST_F(Greeting, RingsMapToTheirOptionsAndBack) {
    // Small numbers of rings sit one above their option, as 3 rings at option 2, while 24 and 99
    // take the last two, 6 and 7. Any other number, such as 7, 0 or -3, has no option and gives
    // -1.
    const struct {
        int32_t rings;
        int option;
    } cases[] = {{1, 0}, {3, 2}, {6, 5}, {24, 6}, {99, 7}, {7, -1}, {0, -1}, {-3, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CAnswerSettingsPage::RingsOption(c.rings), c.option) << c.rings;
        // The way back is checked only for real options, since several numbers of rings share -1
        // and it could not lead back to each.
        if (c.option != -1) {
            EXPECT_EQ(CAnswerSettingsPage::OptionRings(c.option), c.rings) << c.option;
        }
    }
}

TEST_F(Greeting, TheGatewaysRingsAreShownAndAChosenOptionIsSent) {
    for (const auto& [rings, shown] : std::vector<std::pair<int32_t, int>>{{24, 6}, {7, -1}}) {
        // Must be in place before the page opens, as that is when it asks for the rings. With 7
        // rings, which no option stands for, the page shows no choice instead of the nearest one.
        gateway.Answer(ZVM_PHONE_GETRINGSQ, PayloadWriter().Int(rings));
        OpenGreeting();
        EXPECT_EQ(RingsChoice()->GetSelection(), shown) << rings;
        Close();
    }
    OpenGreeting();
    for (const auto& [option, sent] : std::vector<std::pair<int, int32_t>>{{7, 99}, {2, 3}, {6, 24}}) {
        // Sends the command an option of the radio sends, whose id is kFirstOptionId plus the
        // option's index: option 2 must reach the gateway as 3 rings.
        RingsChoice()->OnCommand(CZVRadio::kFirstOptionId + option);
        EXPECT_EQ(RingsChoice()->GetSelection(), option);
        EXPECT_EQ(IntAt(Sent(ZVM_PHONE_SETRINGSQ).back(), 0), sent) << option;
    }
}

TEST_F(Greeting, OnlyMailboxesZeroAndOneHaveRingsAndScreening) {
    // Mailboxes 2 and -1 lie on either side of the two that answer calls. They lose the rings and
    // the screening check but keep the level bar and the greeting, which the rest of the loop
    // checks for all four.
    for (int32_t mailbox : {0, 1, 2, -1}) {
        OpenGreeting(mailbox);
        const bool answering = mailbox == 0 || mailbox == 1;
        EXPECT_EQ(RingsChoice() != nullptr, answering) << mailbox;
        EXPECT_EQ(ScreenCalls() != nullptr, answering) << mailbox;
        EXPECT_NE(testsupport::FindWindow<CZVLevelBar>(gp), nullptr);
        EXPECT_EQ(Line(0), "Default Greeting");
        // Enter plays, and stops what plays.
        gp->OnKeyDown(13, 0);
        EXPECT_EQ(gp->GetState(), CAnswerSettingsPage::kPlaying) << mailbox;
        // The second number of the request is the mailbox, so each page plays its own greeting and
        // not that of mailbox 0.
        EXPECT_EQ(IntAt(Sent(ZVM_PHONE_PLAYGREETINGQ).back(), 1), mailbox);
        gp->OnKeyDown(13, 0);
        EXPECT_EQ(gp->GetState(), 0) << mailbox;
        Close();
    }
}

TEST_F(Greeting, TwoSecondsAreSentAsFiftyPiecesAndTheBarReaches98BeforeTheEnd) {
    CAStream stream;
    stream.GetFormat() = RecordingFormat();
    // 882 bytes are a twenty-fifth of a second at 22050 bytes per second, so fifty pieces make
    // 44100 bytes or two seconds. The check on the stream's length makes sure of this before the
    // upload starts.
    const std::vector<uint8_t> piece(882, 0x11);
    for (int i = 0; i < 50; ++i) stream.AddCopy(piece.data(), static_cast<int32_t>(piece.size()));
    ASSERT_DOUBLE_EQ(stream.GetTotalSeconds(), 2.0);
    std::vector<int> levels;
    std::vector<size_t> endsSeen;
    UploadSteps steps;
    // Notes with each level how many end messages had gone out by then. A last entry of 0 proves
    // that the bar had its final level before the end was sent.
    steps.progress = [&](int percent) {
        levels.push_back(percent);
        endsSeen.push_back(Sent(ZVM_PHONE_GREETINGENDQ).size());
    };
    EXPECT_EQ(UploadRecording(server, {ZVM_PHONE_GREETINGBEGINQ, ZVM_PHONE_GREETINGDATAQ, ZVM_PHONE_GREETINGENDQ}, 0,
                              stream, steps),
              UploadResult::kSaved);
    ASSERT_EQ(levels.size(), 50u);
    // Each of the fifty pieces is worth 2 percent, and the last level reported is 49 of 50, so the
    // bar does not claim 100 while the end is still to be sent.
    EXPECT_EQ(levels.back(), 98);
    EXPECT_EQ(endsSeen.back(), 0u);
    EXPECT_EQ(Sent(ZVM_PHONE_GREETINGBEGINQ).size(), 1u);
    const std::vector<Frame> data = Sent(ZVM_PHONE_GREETINGDATAQ);
    ASSERT_EQ(data.size(), 50u);
    for (const Frame& f : data) EXPECT_EQ(IntAt(f, 1), 882);
    EXPECT_EQ(Sent(ZVM_PHONE_GREETINGENDQ).size(), 1u);
}

TEST_F(Greeting, TheRecordedSamplesAreTheUploadedBytes) {
    // Gives each sample a value that follows from its position: sample 0 is -10000, sample 1 is
    // -9963, and sample 541 wraps round to -9983. A sample lost, doubled or moved thus shows in
    // the comparison below. The subtraction is unsigned, and the cast to 16 bits brings back the
    // negative value.
    backend.SetInputSignal([](uint64_t i) { return static_cast<int16_t>(i * 37 % 20000 - 10000); });
    OpenGreeting();
    // Read before the record command, because the times given to passAt count from the start of
    // the recording.
    const uint32_t started = clock.TickCount();
    gp->OnCommand(CAnswerSettingsPage::kRecord);
    Record(gp->GetRecording(), 2000);
    RunLoopPass();
    EXPECT_EQ(Line(0), "Recording...");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(gp), "greeting_recording"));
    // The time recorded follows on the page's ticks, kRecordingInterval apart: the tenth of a
    // second the clock has come to shows only on the tick after it.
    const auto passAt = [&](uint32_t ms) {
        // The clock only goes forward. If it were already past the wanted time, the unsigned
        // subtraction below would wrap round to a huge step.
        ASSERT_LE(clock.TickCount(), started + ms);
        clock.Advance(started + ms - clock.TickCount());
        RunLoopPass();
    };
    passAt(2142);
    EXPECT_EQ(Line(1), "2.1 seconds");
    // Exactly one interval after the last tick is still too early; the next tick needs a
    // millisecond more. That is why the text changes at 2143 plus the interval and not at 2142.
    passAt(2142 + CAnswerSettingsPage::kRecordingInterval);
    EXPECT_EQ(Line(1), "2.1 seconds") << "no tick yet";
    passAt(2143 + CAnswerSettingsPage::kRecordingInterval);
    EXPECT_EQ(Line(1), "2.2 seconds");
    gp->OnCommand(CAnswerSettingsPage::kStop);
    const Bytes uploaded = DataBytes(Sent(ZVM_PHONE_GREETINGDATAQ));
    // Asks for at least one second of sound, 11025 samples of two bytes, so that the loop below
    // cannot pass on an empty upload.
    ASSERT_GE(uploaded.size(), 2u * 11025);
    for (size_t i = 0; i < uploaded.size() / 2; ++i) {
        // Samples travel with the low byte first.
        const auto sample = static_cast<int16_t>(uploaded[2 * i] | (uploaded[2 * i + 1] << 8));
        ASSERT_EQ(sample, static_cast<int16_t>(i * 37 % 20000 - 10000)) << i;
    }
    EXPECT_EQ(Sent(ZVM_PHONE_GREETINGENDQ).size(), 1u);
    // The house now has the recording as its custom greeting.
    ASSERT_TRUE(PollUntil([&] { return Settle(); }));
    // One millisecond over the interval, since the page ticks only after more than a full interval
    // has passed.
    RunFor(CAnswerSettingsPage::kIdleInterval + 1);
    EXPECT_EQ(Line(0), "Custom Greeting");
    EXPECT_TRUE(Button("Use Default")->IsEnabled());
}

TEST_F(Greeting, AnUnansweredPieceStopsTheUploadWithoutTheEnd) {
    int data = 0;
    gateway.On(ZVM_PHONE_GREETINGDATAQ, [&data](const Frame& request) {
        // Pieces 1 to 3 are acknowledged and the fourth is not. The counts below show that the
        // page neither tries the fourth again nor goes on to a fifth.
        if (++data == 4) return std::vector<Frame>{};
        return std::vector<Frame>{{request.sender, ZVM_PHONE_GREETINGDATAQ + 1, PayloadWriter().Int(1)}};
    });
    OpenGreeting();
    gp->OnCommand(CAnswerSettingsPage::kRecord);
    Record(gp->GetRecording(), 1000);
    gp->OnCommand(CAnswerSettingsPage::kStop);
    EXPECT_EQ(Sent(ZVM_PHONE_GREETINGDATAQ).size(), 4u);
    EXPECT_TRUE(Sent(ZVM_PHONE_GREETINGENDQ).empty());
    // The failed recording is thrown away and the page is idle again, so nothing of it is left for
    // a later upload.
    EXPECT_TRUE(gp->GetRecording()->IsEmpty());
    EXPECT_EQ(gp->GetState(), 0);
}

TEST_F(Greeting, StopSoonAfterRecordSendsNothing) {
    OpenGreeting();
    gp->OnCommand(CAnswerSettingsPage::kRecord);
    // 300 milliseconds are too short to keep, whereas the second recorded in the test above is
    // uploaded. Not even the begin message may go out, or the gateway would be left with an upload
    // that has no end.
    Record(gp->GetRecording(), 300);
    gp->OnCommand(CAnswerSettingsPage::kStop);
    EXPECT_TRUE(Sent(ZVM_PHONE_GREETINGBEGINQ).empty());
    EXPECT_TRUE(Sent(ZVM_PHONE_GREETINGDATAQ).empty());
    EXPECT_EQ(gp->GetState(), 0);
}

TEST_F(Greeting, TheGreetingEndsWithinATickOfThePlayerDraining) {
    OpenGreeting();
    gp->OnCommand(CAnswerSettingsPage::kPlay);
    EXPECT_FALSE(Button("Play")->IsEnabled());
    // The three-second greeting is half played after a second and a half.
    clock.Advance(1500);
    // Moving the clock runs no tick by itself; this call makes the page work out the level, 1.5 of
    // 3 seconds or 50.
    gp->OnTimer();
    EXPECT_EQ(testsupport::FindWindow<CZVLevelBar>(gp)->GetLevel(), 50);
    PaceAll();
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(backend.Played().empty());
    // The page finds out that the player has run dry on a tick, so the state is checked after this
    // call and not right after Drain.
    gp->OnTimer();
    EXPECT_EQ(gp->GetState(), 0);
    EXPECT_TRUE(Button("Play")->IsEnabled());
}

// A notice of the gateway shows on the page's next tick, which comes every kIdleInterval.
TEST_F(Greeting, ANoticeShowsOnThePagesNextTick) {
    OpenGreeting();
    // Changes the gateway's answer before the notice goes out, because the page fetches the rings
    // only in response to it. An assertion that fails in here leaves just the lambda, not the
    // test.
    const auto tell = [&](int32_t rings) {
        gateway.Answer(ZVM_PHONE_GETRINGSQ, PayloadWriter().Int(rings));
        gateway.Push(ZVM_PHONE_GREETINGCHANGED, {});
        ASSERT_TRUE(Settle());
    };
    // The first notice shows on a tick within an interval, which the passes a millisecond apart find.
    tell(3);
    uint32_t tick = clock.TickCount();
    // Finds out when the page ticks: it goes on a millisecond at a time until option 2 shows, and
    // `tick` then holds the time of the pass that showed it. The bound of one interval keeps it
    // from running on if the notice is lost.
    for (int ms = 0; ms <= CAnswerSettingsPage::kIdleInterval && RingsChoice()->GetSelection() != 2; ++ms) {
        tick = clock.TickCount() + 1;
        RunFor(1);
    }
    ASSERT_EQ(RingsChoice()->GetSelection(), 2);
    tell(24);
    ASSERT_LE(clock.TickCount(), tick + CAnswerSettingsPage::kIdleInterval);
    // Goes to exactly one interval after the tick found above, where the new rings must not show
    // yet. One more millisecond brings the tick.
    clock.Advance(tick + CAnswerSettingsPage::kIdleInterval - clock.TickCount());
    RunLoopPass();
    EXPECT_EQ(RingsChoice()->GetSelection(), 2) << "no tick yet";
    clock.Advance(1);
    RunLoopPass();
    EXPECT_EQ(RingsChoice()->GetSelection(), 6);
}

TEST_F(Greeting, AFormatWithoutAByteRateHasNoLengthAndPlaysNothing) {
    PayloadWriter answer;
    // The 0 after the 11025 is the byte rate. The greeting's length in seconds depends on it, so
    // none can be worked out; the page must then open no output, leave the bar at 0 and be idle
    // after the tick.
    answer.Short(1).Short(1).Int(11025).Int(0).Short(2).Short(16).Short(0).Short(0).Int(44100);
    gateway.Answer(ZVM_PHONE_PLAYGREETINGQ, answer);
    OpenGreeting();
    gp->OnCommand(CAnswerSettingsPage::kPlay);
    EXPECT_FALSE(player.IsOutputOpen());
    clock.Advance(1500);
    gp->OnTimer();
    EXPECT_EQ(gp->GetState(), 0);
    EXPECT_EQ(testsupport::FindWindow<CZVLevelBar>(gp)->GetLevel(), 0);
}

TEST_F(Greeting, AFailedScreeningQueryDisablesTheCheckAndSendsNothing) {
    gateway.On(ZVM_PHONE_GETSCREENCALLSQ, [](const Frame&) { return std::vector<Frame>{}; });
    OpenGreeting();
    EXPECT_FALSE(ScreenCalls()->IsEnabled());
    // Given straight to the control, past the disabled state that would stop a click, so the test
    // shows that the command itself has no effect either.
    ScreenCalls()->OnCommand(CZVRadio::kFirstOptionId);
    EXPECT_TRUE(Sent(ZVM_PHONE_SETSCREENCALLSQ).empty());
    EXPECT_FALSE(ScreenCalls()->IsEnabled());
}

TEST_F(Greeting, ScreeningTogglesAtTheGateway) {
    OpenGreeting();
    EXPECT_EQ(ScreenCalls()->GetSelection(), -1);
    // The check is a radio with one option: selection 0 means on, -1 means off. The same command
    // turns it on and off again, and the gateway is sent 1 or 0 accordingly.
    ScreenCalls()->OnCommand(CZVRadio::kFirstOptionId);
    EXPECT_EQ(IntAt(Sent(ZVM_PHONE_SETSCREENCALLSQ).back(), 0), 1);
    EXPECT_EQ(ScreenCalls()->GetSelection(), 0);
    ScreenCalls()->OnCommand(CZVRadio::kFirstOptionId);
    EXPECT_EQ(IntAt(Sent(ZVM_PHONE_SETSCREENCALLSQ).back(), 0), 0);
    EXPECT_EQ(ScreenCalls()->GetSelection(), -1);
}

// A choice of rings or of screening that the gateway leaves unanswered shows its last word again.
TEST_F(Greeting, AnUnansweredChoiceShowsTheGatewaysLastWordAgain) {
    OpenGreeting();
    const int rings = RingsChoice()->GetSelection();
    // If the page already showed option 2, choosing it and falling back would look the same and
    // the test would prove nothing.
    ASSERT_NE(rings, 2);
    for (uint16_t id : {ZVM_PHONE_SETRINGSQ, ZVM_PHONE_SETSCREENCALLSQ})
        gateway.On(id, [](const Frame&) { return std::vector<Frame>{}; });
    RingsChoice()->OnCommand(CZVRadio::kFirstOptionId + 2);
    // The request does go out, with 3 rings for option 2; it is the lack of an answer that puts
    // the earlier selection back.
    EXPECT_EQ(IntAt(Sent(ZVM_PHONE_SETRINGSQ).back(), 0), 3);
    EXPECT_EQ(RingsChoice()->GetSelection(), rings);
    ScreenCalls()->OnCommand(CZVRadio::kFirstOptionId);
    EXPECT_EQ(IntAt(Sent(ZVM_PHONE_SETSCREENCALLSQ).back(), 0), 1);
    EXPECT_EQ(ScreenCalls()->GetSelection(), -1);
}

// A notice that comes while the page is covered (a pop-up open over it, a modal view, the idle
// screen up) asks for the menu's check and is kept: covered, the page asks the gateway nothing;
// once uncovered, it shows the rings the gateway now holds.
TEST_F(Greeting, ANoticeThatComesWhileCoveredShowsOnceUncovered) {
    struct Case {
        vistreltest::CoverCase cover;
        int32_t rings;
        int shown;
    };
    // Each case brings other rings than the one before, so the page cannot pass by still showing
    // an old choice: options 2, 6 and 0 in turn.
    const Case cases[] = {
        {vistreltest::kUnderPopUp, 3, 2},
        {vistreltest::kUnderModalView, 24, 6},
        {vistreltest::kUnderIdleScreen, 1, 0},
    };
    OpenGreeting();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover.cover);
        // Cleared for each case, or the flag left by the one before would end the wait below
        // before this notice had arrived.
        static_cast<IPageHost&>(*window).SetMenuReloadPending(false);
        gateway.Answer(ZVM_PHONE_GETRINGSQ, PayloadWriter().Int(c.rings));
        const size_t asked = Sent(ZVM_PHONE_GETRINGSQ).size();
        c.cover.set(*window, true);
        gateway.Push(ZVM_PHONE_GREETINGCHANGED, {});
        // Waits for the flag as proof that the notice has reached the page. Only then does the
        // tick under the cover show that the page holds back its query.
        ASSERT_TRUE(PollUntil([&] { return window->IsMenuReloadPending(); }));
        gp->OnTimer();
        EXPECT_EQ(Sent(ZVM_PHONE_GETRINGSQ).size(), asked);
        c.cover.set(*window, false);
        gp->OnTimer();
        // Exactly one query more: the notice was kept while covered, and the first tick after
        // uncovering acts on it once.
        EXPECT_EQ(Sent(ZVM_PHONE_GETRINGSQ).size(), asked + 1);
        EXPECT_EQ(RingsChoice()->GetSelection(), c.shown);
    }
}

}  // namespace
