// The Voice Mail tab against the sample house's mailbox: Play All's order,
// rewinding, deleting, Mark New, the empty list, the selection held while a
// message plays, leaving the tab, a reload while playing, a caller shown
// until the call ends, and an upload the gateway cuts short.
#include "vistrel/media/phone/voicemailpage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/golden.h"
#include "vistrel/media/phone/phone_fixture.h"
#include "vistrel/media/phone/phone_page_fixture.h"
#include "vistrel/media/phone/voicemaillist.h"
#include "vistrel/media/phone/voicemailpage_peer.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/lists/columnlistitem.h"
#include "widgets/text/zvlabel.h"

namespace {

using testsupport::Frame;
using testsupport::PayloadWriter;
using State = CVoiceMailPage::State;

// The sample mailbox, top row first: three new messages over two old ones.
constexpr int32_t kRowIds[] = {105, 104, 103, 102, 101};

// Works the page through its commands and ticks, while the base fixture paces the house's streams
// into the player. A message moves on only when its chunks are sent, the player has drained and
// the page gets a tick, which PlayOut does in that order.
class VoiceMail : public phonetest::PhonePageTest {
protected:
    // Sets vm here and the base's page pointer in Open, both to the same window. Close clears only
    // the base's pointer, so vm is good for use only between OpenMail and Close.
    CVoiceMailPage* OpenMail() { return vm = Open<CVoiceMailPage>(0); }
    std::string Line(int line) { return vm->GetInfoLine(line)->GetText().GetAnsi(); }
    // The first info line while the row's message plays: its caller's name and number.
    std::string Caller(int row) {
        CColumnListItem* item = vm->GetList()->GetRow(row);
        return std::string(item->GetText(0).GetAnsi()) + " (" + item->GetText(1).GetAnsi() + ")";
    }
    // Selects the row and then sends the command that tells the page of it, so the page may accept
    // the row or put the old one back.
    void Touch(int row) {
        vm->GetList()->SelectIndex(row, false);
        vm->OnCommand(CVoiceMailPage::kListChanged);
    }
    // The message ids asked to play, and 0 for each separator, in order.
    std::vector<int32_t> Played() {
        // Settling first lets the requests still on their way reach the gateway, or the list could
        // miss the latest.
        EXPECT_TRUE(Settle());
        std::vector<int32_t> played;
        for (const Frame& f : gateway.Requests()) {
            // In a play request the message id is the second int and the start percent the third.
            // The sample ids run from 101 to 105, so 0 is free to stand for the separator.
            if (f.id == ZVM_PHONE_PLAYVOICEMAILQ) played.push_back(IntAt(f, 1));
            if (f.id == ZVM_PHONE_PLAYQ) played.push_back(0);
        }
        return played;
    }
    bool Enabled(int command) { return vm->GetButton(command)->IsEnabled(); }
    // Plays out what the house streams now, then gives the page its tick.
    void PlayOut() {
        PaceAll();
        ASSERT_TRUE(Drain());
        // Without this tick the page would not notice that the sound has ended, and would neither
        // start the next item nor go idle.
        vm->OnTimer();
    }

    CVoiceMailPage* vm = nullptr;
};

TEST_F(VoiceMail, PlayAllPlaysTheNewMessagesBottomUpWithTheSeparatorBetween) {
    OpenMail();
    EXPECT_EQ(Line(0), "3 New Messages");
    EXPECT_EQ(Line(1), "2 Old Messages");
    vm->OnCommand(CVoiceMailPage::kPlayAll);
    // The new messages are rows 0 to 2, and the walk starts at the lowest of them, id 103.
    EXPECT_EQ(vm->GetList()->GetSelectedIndex(), 2);
    EXPECT_EQ(vm->GetState(), State::kPlayingAll);
    EXPECT_EQ(Line(0), "Ann Lee (555-0101)");
    // Three messages and the two separators between them make five streams, each needing its own
    // PlayOut.
    for (int step = 0; step < 5; ++step) PlayOut();
    EXPECT_EQ(Played(), (std::vector<int32_t>{103, 0, 104, 0, 105}));
    EXPECT_EQ(vm->GetState(), 0);
    EXPECT_FALSE(backend.Played().empty());
}

TEST_F(VoiceMail, WithoutNewMessagesPlayAllWalksTheOldOnes) {
    // Flag 0x2 makes both messages old. Shown last entry first, 101 is on the bottom row and so
    // plays first.
    gateway.Answer(ZVM_PHONE_GETVOICEMAILSQ,
                   phonetest::Entries({{101, 3, 1, 9, 0, 1, "1", "A", 0x2}, {102, 3, 2, 9, 0, 1, "2", "B", 0x2}}));
    OpenMail();
    vm->OnCommand(CVoiceMailPage::kPlayAll);
    for (int step = 0; step < 3; ++step) PlayOut();
    EXPECT_EQ(Played(), (std::vector<int32_t>{101, 0, 102}));
    EXPECT_EQ(vm->GetState(), 0);
}

TEST_F(VoiceMail, RewindingFromSixtyPercentForHalfASecondRestartsAtForty) {
    OpenMail();
    Touch(1);
    vm->OnCommand(CVoiceMailPage::kPlay);
    // Puts the bar at 60 directly instead of playing that far; the rewind takes its start from the
    // bar.
    CVoiceMailPageTestPeer::ProgressBar(*vm)->SetLevel(60, false);
    vm->OnCommand(CVoiceMailPage::kRewindPress);
    EXPECT_EQ(vm->GetState(), State::kPlayingOne | State::kRewinding);
    // The five ticks take the bar from 60 to 40, four points each on average. The test does not
    // advance the clock between them.
    for (int tick = 0; tick < 5; ++tick) vm->OnTimer();
    EXPECT_EQ(CVoiceMailPageTestPeer::ProgressBar(*vm)->GetLevel(), 40);
    vm->OnCommand(CVoiceMailPage::kRewindRelease);
    const std::vector<Frame> asked = Sent(ZVM_PHONE_PLAYVOICEMAILQ);
    ASSERT_EQ(asked.size(), 2u);
    // Letting go asks again for the same message, id 104 on row 1, this time from 40 percent.
    EXPECT_EQ(IntAt(asked[1], 1), 104);
    EXPECT_EQ(IntAt(asked[1], 2), 40);
    EXPECT_EQ(vm->GetStartPercent(), 40);
    EXPECT_EQ(CVoiceMailPageTestPeer::ProgressBar(*vm)->GetLevel(), 40);
}

TEST_F(VoiceMail, DeletingSelectsThePreviousRowOnceTheGatewayConfirms) {
    // The top row has none before it: the reloaded list selects its new top row.
    const struct {
        int row;
        int selected;
    } cases[] = {{3, 2}, {1, 0}, {0, 0}};
    for (const auto& c : cases) {
        OpenMail();
        Touch(c.row);
        vm->OnCommand(CVoiceMailPage::kDelete);
        EXPECT_EQ(IntAt(Sent(ZVM_PHONE_DELETEVOICEMAILQ).back(), 0), kRowIds[c.row]);
        // The house confirms with a state change, which reloads the list.
        ASSERT_TRUE(PollUntil([&] { return (vm->GetState() & State::kDeleting) == 0; }));
        // The state change clears kDeleting; the list is checked after this tick.
        vm->OnTimer();
        EXPECT_EQ(vm->GetList()->GetCount(), 4) << c.row;
        EXPECT_EQ(vm->GetList()->GetSelectedIndex(), c.selected) << c.row;
        Close();
        // The house really dropped the message, so it is set up afresh to give the next case five
        // messages again.
        samplegateway::Serve(gateway.Engine(), testsupport::SampleHouse());
    }
}

TEST_F(VoiceMail, ADeleteTheGatewayRefusesOrNeverConfirmsDoesNotFreezeThePage) {
    // A handler that returns no frames leaves the request unanswered, and the page must not go on
    // waiting for a state change.
    gateway.On(ZVM_PHONE_DELETEVOICEMAILQ, [](const Frame&) { return std::vector<Frame>{}; });
    OpenMail();
    Touch(1);
    vm->OnCommand(CVoiceMailPage::kDelete);
    EXPECT_EQ(vm->GetState() & State::kDeleting, 0);
    // Acknowledged, but no state change follows: five seconds at most.
    gateway.Answer(ZVM_PHONE_DELETEVOICEMAILQ, PayloadWriter().Int(1));
    vm->OnCommand(CVoiceMailPage::kDelete);
    EXPECT_NE(vm->GetState() & State::kDeleting, 0);
    // Moves the test's clock by the whole wait; the tick after it is what drops the kDeleting bit.
    clock.Advance(CVoiceMailPage::kDeleteWait);
    vm->OnTimer();
    EXPECT_EQ(vm->GetState() & State::kDeleting, 0);
    EXPECT_EQ(Line(0), "3 New Messages");
}

TEST_F(VoiceMail, MarkNewMovesAnOldMessageToTheNewCount) {
    OpenMail();
    // Row 3 is id 102, the upper of the two old messages.
    Touch(3);
    EXPECT_TRUE(Enabled(CVoiceMailPage::kMarkNew));
    vm->OnCommand(CVoiceMailPage::kMarkNew);
    EXPECT_EQ(vm->GetList()->GetRow(3)->GetText(CVoiceMailList::kStatusColumn).Compare("New"), 0);
    EXPECT_EQ(vm->GetList()->GetNewCount(), 4);
    EXPECT_EQ(vm->GetList()->GetOldCount(), 1);
    EXPECT_EQ(Line(0), "4 New Messages");
    EXPECT_EQ(Line(1), "1 Old Message");
    // The message is new now, so there is nothing left to mark.
    EXPECT_FALSE(Enabled(CVoiceMailPage::kMarkNew));
    EXPECT_EQ(IntAt(Sent(ZVM_PHONE_MARKNEWQ).back(), 0), 102);
}

TEST_F(VoiceMail, AnEmptyMailboxLeavesOnlyRecordMessage) {
    gateway.Answer(ZVM_PHONE_GETVOICEMAILSQ, PayloadWriter().Int(0));
    OpenMail();
    EXPECT_EQ(Line(0), "No New Messages");
    EXPECT_EQ(Line(1), "No Old Messages");
    for (int command : {CVoiceMailPage::kUp, CVoiceMailPage::kDown, CVoiceMailPage::kPlay, CVoiceMailPage::kPlayAll,
                        CVoiceMailPage::kStop, CVoiceMailPage::kDelete, CVoiceMailPage::kRewind,
                        CVoiceMailPage::kMarkNew, CVoiceMailPage::kRecord, CVoiceMailPage::kStopRecording})
        EXPECT_EQ(Enabled(command), command == CVoiceMailPage::kRecord) << command;
}

TEST_F(VoiceMail, WhileAMessagePlaysTheSelectionSnapsBack) {
    OpenMail();
    Touch(1);
    vm->OnCommand(CVoiceMailPage::kPlay);
    // The page must go back to row 1, the message playing, and keep that caller on its first line.
    Touch(3);
    EXPECT_EQ(vm->GetList()->GetSelectedIndex(), 1);
    EXPECT_EQ(Line(0), Caller(1));
    // The first Pace also runs the stream's start, so the chunks due at 0, 40 and so on up to 800
    // ms come to 21, not 20.
    Pace(800);  // 21 chunks of 640 bytes, 40 ms each at the line's 8000 Hz
    // Waits for the exact byte count, so that the progress in the picture is the same in each run.
    ASSERT_TRUE(PollUntil([&] {
        player.Poll();
        return player.GetBytesPlayed() == 21 * 640;
    }));
    vm->OnTimer();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(vm), "voicemail_playing"));
}

TEST_F(VoiceMail, AReloadWhilePlayingGoesOnFromThePercentReached) {
    OpenMail();
    Touch(2);
    vm->OnCommand(CVoiceMailPage::kPlay);
    // The chunks due from 0 to 1000 ms are 26, or 16640 bytes. Of a two-second message of 32000
    // bytes that is 52 percent, inside the 45 to 60 allowed below.
    Pace(1000);  // half of the two-second message
    ASSERT_TRUE(PollUntil([&] {
        player.Poll();
        return player.GetBytesPlayed() >= 16000;
    }));
    gateway.Push(ZVM_PHONE_STATECHANGED, {});
    ASSERT_TRUE(PollUntil([&] { return Settle(); }));
    vm->OnTimer();
    const std::vector<Frame> asked = Sent(ZVM_PHONE_PLAYVOICEMAILQ);
    // The second request shows that the reload took up the message again, from the percent reached
    // and not from the start.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(IntAt(asked[1], 1), 103);
    EXPECT_GE(IntAt(asked[1], 2), 45);
    EXPECT_LE(IntAt(asked[1], 2), 60);
}

TEST_F(VoiceMail, LeavingTheTabStopsEverythingAndStartsNothing) {
    enum What { kPlaying, kRecording, kLive };
    for (What what : {kPlaying, kRecording, kLive}) {
        // Live is the last case because the answer set here stays in force for pages opened after
        // it.
        if (what == kLive) {
            PayloadWriter live;
            live.Int(1).Short(1).Short(1).Int(11025).Int(22050).Short(2).Short(16).Short(0).Short(0);
            gateway.Answer(ZVM_PHONE_LISTENLIVEQ, live);
        }
        OpenMail();
        // No row is touched first, so this plays the one selected when the page opened.
        if (what == kPlaying) vm->OnCommand(CVoiceMailPage::kPlay);
        if (what == kRecording) {
            vm->OnCommand(CVoiceMailPage::kRecord);
            Record(vm->GetRecording(), 1000);
        }
        ASSERT_NE(vm->GetState(), 0) << what;
        // The gateway keeps the requests of earlier cases too, so only the growth after Show says
        // what leaving the tab sent.
        const size_t listens = Sent(ZVM_PHONE_LISTENLIVEQ).size();
        const size_t stops = Sent(ZVM_PHONE_STOPPLAYQ).size();
        vm->Show(false, true);
        EXPECT_EQ(vm->GetState(), 0) << what;
        EXPECT_EQ(Sent(ZVM_PHONE_LISTENLIVEQ).size(), listens) << what;
        // Only the live line needs a stop request to the gateway; the other two cases must send
        // none.
        EXPECT_EQ(Sent(ZVM_PHONE_STOPPLAYQ).size(), stops + (what == kLive ? 1 : 0)) << what;
        // A second of sound is long enough to be saved, so it is leaving the tab that keeps it
        // from being uploaded.
        EXPECT_TRUE(Sent(ZVM_PHONE_RECORDBEGINQ).empty()) << what;
        EXPECT_FALSE(player.IsInputOpen()) << what;
        // There may be no recording at all, as when the page only played; one that exists must
        // have been emptied.
        if (vm->GetRecording()) {
            EXPECT_TRUE(vm->GetRecording()->IsEmpty()) << what;
        }
        Close();
    }
}

TEST_F(VoiceMail, ACallersNameShowsUntilTheCallEndsWithoutAReload) {
    OpenMail();
    PayloadWriter format;
    format.Int(0).Short(1).Short(1).Int(8000).Int(16000).Short(2).Short(16).Short(0).Short(0);
    gateway.Push(ZVM_PHONE_CALLERID, PayloadWriter().String("555-0199").String("Dee"), vm->GetId());
    gateway.Push(ZVM_PHONE_CALLAUDIO, format, vm->GetId());
    ASSERT_TRUE(PollUntil([&] { return vm->GetState() == (State::kCallerShown | State::kCallAudio); }));
    EXPECT_EQ(Line(0), "Incoming call:");
    EXPECT_EQ(Line(1), "Dee (555-0199)");
    // Taken before the call ends, so that the tick below would show up as one more request if the
    // end caused a reload.
    const size_t reloads = Sent(ZVM_PHONE_GETVOICEMAILSQ).size();
    gateway.Push(ZVM_PHONE_CALLENDED, PayloadWriter().Int(0), vm->GetId());
    ASSERT_TRUE(PollUntil([&] { return vm->GetState() == 0; }));
    EXPECT_EQ(Line(0), "3 New Messages");
    vm->OnTimer();
    EXPECT_EQ(Sent(ZVM_PHONE_GETVOICEMAILSQ).size(), reloads);
}

TEST_F(VoiceMail, AnUploadTheGatewayCutsShortIsNotEndedAndSaysSo) {
    int data = 0;
    // Acknowledges the first two pieces, each with the request's id plus one and sent back to its
    // sender, and leaves the third unanswered. The counter is captured by reference, so it has to
    // outlive the requests.
    gateway.On(ZVM_PHONE_RECORDDATAQ, [&data](const Frame& request) {
        if (++data == 3) return std::vector<Frame>{};
        return std::vector<Frame>{{request.sender, ZVM_PHONE_RECORDDATAQ + 1, PayloadWriter().Int(1)}};
    });
    OpenMail();
    vm->OnCommand(CVoiceMailPage::kRecord);
    EXPECT_EQ(Line(0), "Recording...");
    Record(vm->GetRecording(), 1000);
    // A recording no longer than this limit would not put the upload to the test.
    ASSERT_GT(vm->GetRecording()->GetTotalSeconds(), CVoiceMailPage::kShortestMessage);
    vm->OnCommand(CVoiceMailPage::kStopRecording);
    EXPECT_EQ(Sent(ZVM_PHONE_RECORDBEGINQ).size(), 1u);
    // The upload stops at the unanswered third piece. No end request follows, which would have
    // closed a message that is incomplete.
    EXPECT_EQ(Sent(ZVM_PHONE_RECORDDATAQ).size(), 3u);
    EXPECT_TRUE(Sent(ZVM_PHONE_RECORDENDQ).empty());
    EXPECT_EQ(Line(1), "Message not saved");
    EXPECT_EQ(vm->GetState(), 0);
}

}  // namespace
