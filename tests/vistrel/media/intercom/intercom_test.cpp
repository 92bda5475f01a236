// The intercom: button widths, the talk gain, the recorded buffers as mu-law messages with one
// held back, the station list's "All" row, which windows an AUDIOSTART ends, TALKSTATE on a
// station and on all stations, the failures that send nothing, the list while a row talks, and
// the unseen window that answers an incoming call.
#include <gtest/gtest.h>

#include <algorithm>

#include "av/audioplayer.h"
#include "av/mulaw.h"
#include "core/messages/mediamessages.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/media/intercom.h"
#include "support/cover_cases.h"
#include "support/golden.h"
#include "support/lampmeter_peer.h"
#include "support/mainwnd_peer.h"
#include "support/pcm_format.h"
#include "support/sound_first.h"
#include "support/window_search.h"
#include "vistrel/media/calendar_fixture.h"
#include "vistrel/media/intercom/intercom_peers.h"
#include "vistrel/media/intercom/intercomlist.h"
#include "vistrel/media/intercom/talklisten.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/gauges/lampmeter.h"

namespace {

using mediatest::InfoPanelTest;

// At two bytes a sample this is 441 samples, which is why a sent message carries 441 mu-law codes.
constexpr int kBufferBytes = 882;  // 40 ms of the talk format
// Small enough that the gain cannot overflow a 16-bit sample: 3270 times 7 is 22890.
constexpr int16_t kSignal = 3270;  // level 10, gain 7

CZV3DButton* TalkButton(CZVWindow* control) { return testsupport::WindowCaptioned<CZV3DButton>(control, "Talk"); }
// Gives null when the control has no such button, which the width test relies on for station 0.
CZV3DButton* ListenButton(CZVWindow* control) { return testsupport::WindowCaptioned<CZV3DButton>(control, "Listen"); }

TEST(TalkGain, BringsTheLevelTowardsSeventyFive) {
    // The pairs follow 75 divided by the level, rounded down and held between 1 and 10: 30 gives
    // 2, 5 would give 15 but stops at 10, and 80 would give 0 but stays at 1. Silence is a case of
    // its own with gain 0, so there is no division by zero.
    for (auto [level, gain] : {std::pair{30, 2}, {5, 10}, {80, 1}, {75, 1}, {1, 10}, {0, 0}})
        EXPECT_EQ(TalkGainFor(level), gain) << level;
}

// SoundFirst stands first among the bases, so it is constructed before the panel fixture with its
// window and destroyed after it. Swapping the two bases would turn that order around.
class IntercomTest : protected testsupport::SoundFirst, public InfoPanelTest {
protected:
    // A test that needs two controls at once passes a second rect starting at y 60, clear of the
    // default one, which ends at 50.
    CTalkListenWnd* Control(int station, CZVRect rect = CZVRect(120, 10, 300, 40)) {
        return Place(new CTalkListenWnd(window.get(), nullptr, rect, server, station, 0, 0, 2, 6, 14, "",
                                        CTalkListenWnd::kControlType));
    }
    // The rows come from the gateway's station answer, so a test that wants other stations than
    // the sample ones has to set that answer before it calls this.
    CIntercomButton* List(CZVRect rect = CZVRect(120, 60, 400, 300)) {
        return Place(new CIntercomButton(window.get(), rect, server, 20, 0, 0));
    }
    // Builds the station answer: the count, then a number and a name for each station, numbered
    // from 5. Stations(2) writes 2, 5, "Station 5", 6, "Station 6"; Stations(0) writes the count
    // alone.
    static samplegateway::Bytes Stations(int count) {
        samplegateway::PayloadWriter out;
        out.Int(count);
        for (int i = 0; i < count; ++i) out.Int(5 + i).String("Station " + std::to_string(5 + i));
        return out;
    }
    // Sends the values as consecutive 32-bit integers, or an empty payload for an empty list. The
    // message goes to every sink unless a control's GetId() is given as the sender.
    void Push(uint16_t id, std::initializer_list<int32_t> values, uint16_t sender = samplegateway::kEverySink) {
        samplegateway::PayloadWriter out;
        for (int32_t v : values) out.Int(v);
        gateway.Push(id, out, sender);
    }
    // The station is followed by a wave format of full wire size with its fields left zero. That
    // is enough to move the controls between states; a test that needs sound to be heard opens the
    // device itself with Play.
    void PushAudioStart(int32_t station) {
        samplegateway::PayloadWriter out;
        out.Int(station);
        const uint8_t format[platform::WaveFormat::kWireSize] = {};
        out.Raw(format, sizeof format);
        gateway.Push(ZVM_INTERCOM_AUDIOSTART, out);
    }
    // Puts whole buffers straight into the talk stream and leaves the device out, so a test knows
    // exactly how many are waiting when it calls OnIdle.
    void AddBuffers(CTalkListenWnd* control, int count) {
        const std::vector<uint8_t> bytes(kBufferBytes, 0x10);
        for (int i = 0; i < count; ++i)
            CTalkListenWndTestPeer::TalkStream(*control).AddCopy(bytes.data(), kBufferBytes);
    }

    // The window's audio player, which the windows under test record on.
    CGatewayAudioPlayer& device = CMainWndTestPeer::AudioPlayer(*window);
};

TEST_F(IntercomTest, ButtonsTakeAThirdOfTheWidthUpToFifty) {
    // A third of 120 is 40, below the limit; the 300 wide control below would get 100 and is held
    // at 50.
    EXPECT_EQ(TalkButton(Control(0, CZVRect(120, 10, 120, 40)))->GetWidth(), 40);
    CTalkListenWnd* wide = Control(5, CZVRect(120, 60, 300, 40));
    EXPECT_EQ(TalkButton(wide)->GetWidth(), 50);
    EXPECT_EQ(ListenButton(wide)->GetWidth(), 50);
    // This control is 300 wide as well, so the missing Listen button comes from station 0 and not
    // from a lack of room.
    EXPECT_EQ(ListenButton(Control(0)), nullptr);
}

TEST_F(IntercomTest, ThreeRecordedBuffersSendTwoMessagesOf441Bytes) {
    CTalkListenWnd* control = Control(0);
    ASSERT_TRUE(Settle());
    control->OnCommand(CTalkListenWnd::kTalkPressed);
    ASSERT_EQ(control->GetState(), CTalkListenWnd::kTalking);
    AddBuffers(control, 3);
    // The idle step is what encodes and sends. It works through the waiting buffers but leaves the
    // newest in the stream, so three recorded buffers give two messages.
    control->OnIdle(false);
    EXPECT_EQ(CTalkListenWndTestPeer::TalkStream(*control).GetCount(), 1);
    const auto sent = Requests(ZVM_INTERCOM_AUDIODATA);
    ASSERT_EQ(sent.size(), 2u);
    for (const samplegateway::Bytes& payload : sent) {
        samplegateway::PayloadReader in(payload);
        int32_t count = 0;
        ASSERT_TRUE(in.Int(&count));
        EXPECT_EQ(count, 441);
        // Four bytes of count, then the 441 codes padded to the next multiple of four, 444.
        EXPECT_EQ(payload.size(), 4u + 444u);
    }
    const auto started = Requests(ZVM_INTERCOM_STARTTALK);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].size(), 28u);  // the format padded to 20, the type, the station
    control->OnCommand(CTalkListenWnd::kTalkReleased);
    EXPECT_EQ(Requests(ZVM_INTERCOM_STOPTALK).size(), 1u);
}

TEST_F(IntercomTest, RecordedSamplesReachTheGatewayAsTheirMuLawCodes) {
    // A constant signal makes every recorded sample equal, so one expected code can be checked
    // against all the bytes sent, wherever the buffer borders fall.
    backend.SetInputSignal([](uint64_t) { return kSignal; });
    CTalkListenWnd* control = Control(0);
    ASSERT_TRUE(Settle());
    control->OnCommand(CTalkListenWnd::kTalkPressed);
    // Takes the whole recording path: the backend fills the buffers the device has queued, and
    // Poll hands them on to the control's talk stream.
    backend.FillAll();
    device.Poll();
    // One buffer is held back by the idle step, so fewer than two would send nothing and leave no
    // codes to check.
    ASSERT_GE(CTalkListenWndTestPeer::TalkStream(*control).GetCount(), 2);
    // Read before OnIdle, so that the expected code is worked out from the level that the recorded
    // signal gave.
    const int gain = TalkGainFor(device.GetLevel());
    EXPECT_EQ(gain, 7);
    control->OnIdle(false);
    const auto sent = Requests(ZVM_INTERCOM_AUDIODATA);
    ASSERT_FALSE(sent.empty());
    // The gain is applied to the linear sample before encoding. Scaling the mu-law code afterwards
    // would give another byte, as the code is not linear.
    const uint8_t code = EncodeMuLaw(static_cast<int16_t>(kSignal * gain));
    for (const samplegateway::Bytes& payload : sent) {
        samplegateway::PayloadReader in(payload);
        int32_t count = 0;
        ASSERT_TRUE(in.Int(&count));
        samplegateway::Bytes codes(static_cast<size_t>(count));
        ASSERT_TRUE(in.Raw(codes.data(), codes.size()));
        EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [&](uint8_t c) { return c == code; }));
    }
    control->OnCommand(CTalkListenWnd::kTalkReleased);
}

// Both controls record on the window's one audio player. The first press takes it, so the second
// control must stay idle and must not tell the gateway that a talk has begun.
TEST_F(IntercomTest, TalkWhileTheDeviceRecordsSendsNothing) {
    CTalkListenWnd* first = Control(0);
    CTalkListenWnd* second = Control(0, CZVRect(120, 60, 300, 40));
    ASSERT_TRUE(Settle());
    first->OnCommand(CTalkListenWnd::kTalkPressed);
    second->OnCommand(CTalkListenWnd::kTalkPressed);
    EXPECT_EQ(second->GetState(), CTalkListenWnd::kIdle);
    EXPECT_EQ(Requests(ZVM_INTERCOM_STARTTALK).size(), 1u);
    first->OnCommand(CTalkListenWnd::kTalkReleased);
}

TEST_F(IntercomTest, TheAllRowComesOnlyWithSeveralStations) {
    // One station needs no "All" row and gives 1 row; two stations give "All" plus 2, so 3; no
    // stations give an empty list.
    for (auto [stations, rows] : {std::pair{1, 1}, {2, 3}, {0, 0}}) {
        // Set before the list is made, since the list asks for its stations while the loop
        // settles.
        gateway.Answer(ZVM_INTERCOM_GETSTATIONQ, Stations(stations));
        CIntercomButton* list = List();
        ASSERT_TRUE(Settle());
        // Has to be an assertion that stops the test, as RowWindow throws on an index past the
        // last row.
        ASSERT_EQ(list->GetCount(), rows) << stations;
        if (rows > 1) {
            EXPECT_EQ(CIntercomButtonTestPeer::RowWindow(*list, 0)->GetStation(), CTalkListenWnd::kAllStations);
            EXPECT_EQ(CIntercomButtonTestPeer::RowWindow(*list, 1)->GetStation(), 5);
            // The list owns its rows' windows; they are not its children.
            EXPECT_FALSE(list->GetChildren().Contains(CIntercomButtonTestPeer::RowWindow(*list, 0)));
        }
        // The next round places its list at the same rect, so this one goes first and only one
        // list meets the next answer.
        Drop(list);
    }
}

TEST_F(IntercomTest, AudioStartEndsTalkOnAllAndItsStationOnly) {
    CIntercomButton* list = List();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(list->GetCount(), 4);  // All, Kitchen 5, Garage 6, Front Door 7
    CTalkListenWnd* all = CIntercomButtonTestPeer::RowWindow(*list, 0);
    CTalkListenWnd* kitchen = CIntercomButtonTestPeer::RowWindow(*list, 1);
    CTalkListenWnd* garage = CIntercomButtonTestPeer::RowWindow(*list, 2);
    garage->OnCommand(CTalkListenWnd::kTalkPressed);
    ASSERT_EQ(garage->GetState(), CTalkListenWnd::kTalking);
    // The garage talks while station 5 is heard. "All" and the kitchen turn to listening; station
    // 6 is not concerned and keeps its state.
    PushAudioStart(5);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(all->GetState(), CTalkListenWnd::kListening);
    EXPECT_EQ(kitchen->GetState(), CTalkListenWnd::kListening);
    EXPECT_EQ(garage->GetState(), CTalkListenWnd::kTalking);
    // The release goes to the list, as from a user, and the list passes it to the row that is
    // talking, although no row was selected here.
    list->OnCommand(CTalkListenWnd::kTalkReleased);
    EXPECT_EQ(garage->GetState(), CTalkListenWnd::kIdle);
    // The kitchen still listens from the first AUDIOSTART, so this press also takes a row from
    // listening into talking.
    kitchen->OnCommand(CTalkListenWnd::kTalkPressed);
    PushAudioStart(5);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(kitchen->GetState(), CTalkListenWnd::kListening);
    // One comes from the garage's release and one from the kitchen's talk that the second
    // AUDIOSTART ended. The first AUDIOSTART added none, because neither "All" nor the kitchen was
    // talking then.
    EXPECT_EQ(Requests(ZVM_INTERCOM_STOPTALK).size(), 2u);
    // The stop names no station, so both listening rows fall back to idle together.
    Push(ZVM_INTERCOM_AUDIOSTOP, {});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(kitchen->GetState(), CTalkListenWnd::kIdle);
    EXPECT_EQ(all->GetState(), CTalkListenWnd::kIdle);
}

TEST_F(IntercomTest, AudioStartForAStationEndsTalkOnThatStationAndOnAll) {
    struct Case {
        int station;
        bool ends;
    };
    // The pushed start is for station 5, so it ends a talk to all stations and a talk to 5, while
    // a talk to 6 keeps its state.
    for (const Case& c : {Case{CTalkListenWnd::kAllStations, true}, Case{5, true}, Case{6, false}}) {
        CTalkListenWnd* control = Control(c.station);
        ASSERT_TRUE(Settle());
        // Requests gathers over the rounds, so each round compares with the count it began with
        // and not with a fixed number.
        const size_t stops = Requests(ZVM_INTERCOM_STOPTALK).size();
        control->OnCommand(CTalkListenWnd::kTalkPressed);
        ASSERT_EQ(control->GetState(), CTalkListenWnd::kTalking) << c.station;
        PushAudioStart(5);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(control->GetState(), c.ends ? CTalkListenWnd::kListening : CTalkListenWnd::kTalking) << c.station;
        // The main window stops any recording on the player as the heard audio starts.
        EXPECT_FALSE(device.IsInputOpen()) << c.station;
        EXPECT_EQ(Requests(ZVM_INTERCOM_STOPTALK).size(), stops + (c.ends ? 1 : 0)) << c.station;
        // Only the station 6 control is still talking here. This release and the AUDIOSTOP after
        // it bring a control back to idle from either state before it is dropped.
        control->OnCommand(CTalkListenWnd::kTalkReleased);
        Push(ZVM_INTERCOM_AUDIOSTOP, {});
        ASSERT_TRUE(Settle());
        Drop(control);
    }
}

TEST_F(IntercomTest, TalkStateDisablesTalkOnAStationOnly) {
    CTalkListenWnd* garage = Control(samplegateway::kUnavailableStation);
    CTalkListenWnd* every = Control(0, CZVRect(120, 60, 300, 40));
    ASSERT_TRUE(Settle());
    // The station control asked for its state at its first idle step.
    EXPECT_EQ(Requests(ZVM_INTERCOM_COMMAND).size(), 1u);
    EXPECT_FALSE(TalkButton(garage)->IsEnabled());
    // Sent to the control's own sink id, so the state is meant for the garage alone; the other
    // control gets its own message further down.
    Push(ZVM_INTERCOM_TALKSTATE, {1}, garage->GetId());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(TalkButton(garage)->IsEnabled());
    EXPECT_TRUE(ListenButton(garage)->IsEnabled());
    Push(ZVM_INTERCOM_TALKSTATE, {0}, garage->GetId());
    Push(ZVM_INTERCOM_TALKSTATE, {0}, every->GetId());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(TalkButton(garage)->IsEnabled());
    EXPECT_FALSE(ListenButton(garage)->IsEnabled());
    // The same state 0 that disabled the garage's buttons leaves Talk enabled here: a control for
    // all stations does not follow the talk state of one.
    EXPECT_TRUE(TalkButton(every)->IsEnabled());
}

// A talk state that comes while the control is covered (a pop-up open over it, the idle screen up)
// enables or disables its buttons and meter, which show it once uncovered.
TEST_F(IntercomTest, ATalkStateThatComesWhileCoveredShowsOnceUncovered) {
    CTalkListenWnd* garage = Control(samplegateway::kUnavailableStation);
    garage->Show(true, false);
    ASSERT_TRUE(Settle());
    window->PaintAll();               // the control on the screen before it is covered
    // The garage starts disabled, so 1 and then 0 each change what its buttons show; a state it
    // already had would prove nothing. The array is indexed by cover case and needs an entry for
    // each.
    const int32_t states[] = {1, 0};  // each cover brings a state of its own
    for (size_t k = 0; k < std::size(vistreltest::kCoverCases); ++k) {
        const vistreltest::CoverCase& c = vistreltest::kCoverCases[k];
        SCOPED_TRACE(c.cover);
        c.set(*window, true);
        Push(ZVM_INTERCOM_TALKSTATE, {states[k]}, garage->GetId());
        ASSERT_TRUE(Settle());
        c.set(*window, false);
        // Lets the loop paint what the uncovering left to be drawn before the screen is compared
        // with a fresh repaint.
        RunLoopPass();
        EXPECT_EQ(TalkButton(garage)->IsEnabled(), states[k] != 0);
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *garage));
    }
}

TEST_F(IntercomTest, ReleasingListenEndsOnlyTheCallThatWasBegun) {
    CIntercomButton* list = List();
    ASSERT_TRUE(Settle());
    // The list's commands carry no row and act on the selected one; row 3 is the front door,
    // station 7.
    list->SelectIndex(3, false);
    list->OnCommand(CTalkListenWnd::kListenPressed);
    list->OnCommand(CTalkListenWnd::kListenReleased);
    const auto begun = Requests(ZVM_INTERCOM_INCOMINGCALL);
    const auto ended = Requests(ZVM_INTERCOM_ENDCALL);
    ASSERT_EQ(begun.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    // Equal payloads mean that the call is ended for the same station it was begun for.
    EXPECT_EQ(ended[0], begun[0]);
    // No call is open any more, so a second release must not send another ENDCALL.
    list->OnCommand(CTalkListenWnd::kListenReleased);
    EXPECT_EQ(Requests(ZVM_INTERCOM_ENDCALL).size(), 1u);
}

TEST_F(IntercomTest, TheListWhileARowTalks) {
    // Swings by 16000 to either side, a little under half of the 16-bit range, which the row's
    // meter shows as 48.
    backend.SetInputSignal([](uint64_t i) { return static_cast<int16_t>(i % 2 ? 16000 : -16000); });
    CIntercomButton* list = List();
    ASSERT_TRUE(Settle());
    list->SelectIndex(1, false);
    list->OnCommand(CTalkListenWnd::kTalkPressed);
    backend.FillAll();
    device.Poll();
    // The level is refreshed only after this interval, so without the step the row would still
    // show the level from before the recording.
    clock.Advance(CTalkListenWnd::kLevelInterval);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CIntercomButtonTestPeer::RowWindow(*list, 1)->GetLevel(), 48);
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(list), "vistrel_intercom_talking"));
    list->OnCommand(CTalkListenWnd::kTalkReleased);
}

TEST_F(IntercomTest, ALostConnectionEndsTheCallOnTheControlAndInTheList) {
    backend.SetInputSignal([](uint64_t i) { return static_cast<int16_t>(i % 2 ? 16000 : -16000); });
    const platform::WaveFormat heard = testsupport::Pcm(8000);
    const std::vector<uint8_t> loud(kBufferBytes, 0x40);
    // Four rounds: talking and listening, each on a lone control and on a list row, because the
    // list draws its row windows itself while a control is painted as a window.
    for (const bool talking : {true, false}) {
        for (const bool inList : {false, true}) {
            SCOPED_TRACE(std::string(talking ? "talking" : "listening") +
                         (inList ? " in the list" : " on the control"));
            // The cast gives both branches the common base type; the two pointer types would not
            // otherwise combine in one conditional expression.
            CZVWindow* shown = inList ? static_cast<CZVWindow*>(List()) : Control(CTalkListenWnd::kAllStations);
            ASSERT_TRUE(Settle());
            auto* list = dynamic_cast<CIntercomButton*>(shown);
            // Selected before the idle picture is taken, so the highlight is in both pictures and
            // only the call can make them differ. Row 1 is station 5, the one the start below is
            // for.
            if (list) list->SelectIndex(1, false);
            CTalkListenWnd* call =
                list ? CIntercomButtonTestPeer::RowWindow(*list, 1) : static_cast<CTalkListenWnd*>(shown);
            const testsupport::Image565 idle = PictureOf(shown);
            if (talking) {
                shown->OnCommand(CTalkListenWnd::kTalkPressed);
                backend.FillAll();
            } else {
                // The pushed start only changes the state. The level while listening comes from
                // the device, so the test plays a loud buffer itself and lets the backend finish
                // it before the poll.
                PushAudioStart(5);
                ASSERT_TRUE(Settle());
                ASSERT_EQ(device.Play(&heard, 100), 1);
                device.Write(loud.data(), kBufferBytes);
                backend.CompleteAll();
            }
            device.Poll();
            clock.Advance(CTalkListenWnd::kLevelInterval);
            ASSERT_TRUE(Settle());
            ASSERT_EQ(call->GetState(), talking ? CTalkListenWnd::kTalking : CTalkListenWnd::kListening);
            // Makes sure there is a level to clear; otherwise the check for 0 after the lost
            // connection would pass without proving anything.
            ASSERT_GT(call->GetLevel(), 0);
            EXPECT_NE(PictureOf(shown), idle);

            // What the manager tells every sink when the connection is lost (the screen stays
            // unshaded, so that the pictures compare).
            call->OnConnect(false);
            EXPECT_EQ(call->GetState(), CTalkListenWnd::kIdle);
            EXPECT_EQ(call->GetLevel(), 0);
            EXPECT_EQ(CLampMeterTestPeer::Lit(*testsupport::FindWindow<CLampMeter>(call)), 0);
            EXPECT_FALSE(device.IsInputOpen());
            EXPECT_EQ(PictureOf(shown), idle);
            // Ends the output this test opened itself, so the next round does not begin with sound
            // left from this one.
            device.StopOutput();
            Drop(shown);
        }
    }
}

TEST_F(IntercomTest, AnIncomingCallIsAnsweredByAnUnseenWindowUntilItEnds) {
    ASSERT_TRUE(Settle());
    Push(ZVM_INTERCOM_INCOMINGCALL, {samplegateway::kIntercomCaller});
    ASSERT_TRUE(SettleUntil([&] { return CMainWndTestPeer::IntercomCall(*window) != nullptr; }));
    // Not in the tree: nothing of it is drawn or touched.
    EXPECT_FALSE(window->GetChildren().Contains(CMainWndTestPeer::IntercomCall(*window)));
    const auto started = Requests(ZVM_INTERCOM_STARTTALK);
    ASSERT_EQ(started.size(), 1u);
    // The request holds 20 bytes of format, then the type and the station, the same 28 bytes that
    // a pressed Talk button sends.
    samplegateway::PayloadReader in(started[0]);
    uint8_t format[20];
    int32_t type = 0, station = 0;
    ASSERT_TRUE(in.Raw(format, sizeof format) && in.Int(&type) && in.Int(&station));
    EXPECT_EQ(type, CTalkListenWnd::kRowType);
    EXPECT_EQ(station, samplegateway::kIntercomCaller);
    // The end names the caller that the unseen window answers. Deleting that window must also stop
    // its talk and close the recording, which the last two checks confirm.
    Push(ZVM_INTERCOM_ENDCALL, {samplegateway::kIntercomCaller});
    ASSERT_TRUE(SettleUntil([&] { return CMainWndTestPeer::IntercomCall(*window) == nullptr; }));
    EXPECT_EQ(Requests(ZVM_INTERCOM_STOPTALK).size(), 1u);
    EXPECT_FALSE(device.IsInputOpen());
}

}  // namespace
