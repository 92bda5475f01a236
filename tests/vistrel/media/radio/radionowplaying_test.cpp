// The internet radio's Now Playing page: the quality table and the meters,
// statuses whose kind word carries feature bits, the listener fed while the
// page is hidden, Pause and Stop, and the Patio's radio from the sample house.
#include <gtest/gtest.h>

#include <memory>

#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/media/radio.h"
#include "support/cover_cases.h"
#include "support/golden.h"
#include "support/window_search.h"
#include "vistrel/media/audio/sourcepages.h"
#include "vistrel/media/audio_fixture.h"
#include "vistrel/media/musiclists/listenprogresslistener.h"
#include "vistrel/media/radio/now_playing_rows.h"
#include "vistrel/media/radio/radionowplaying.h"
#include "vistrel/pages/audiosourcepage.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/text/zvlabel.h"

namespace {

using audiotest::AudioTest;
using radiotest::MeterBeside;
using radiotest::ValueTextBeside;
using testsupport::Bytes;
using testsupport::PayloadWriter;

std::string NowPlayingText(CZVWindow* w) { return w->GetText().GetAnsi(); }

// The captions of the rows with a meter.
constexpr const char* kIncoming = "Incoming\nBitrate";
constexpr const char* kQuality = "Quality";

// The fields a test varies; the rest of the status is fixed in Status. The covered cases below
// fill these by position, so their order matters. The defaults are a 128 kbps stream arriving at
// half its rate: 64000 of 128000 lights four reception lamps.
struct StatusFields {
    int32_t kind = 3001;
    int32_t stream = 128000;
    int32_t incoming = 64000;
    int32_t level = 40;
};

// Packs the values in the order the page reads them: the kind, four strings, the stream and
// incoming rates, the frequency, the level, then the fill colour as separate red, green and blue
// values. Red 0, green 0x80 and blue 0xFF come back as the COLORREF 0xFF8000, which keeps blue in
// its highest colour byte.
std::unique_ptr<CZVMSG> Status(const StatusFields& f, uint16_t id = ZVM_AUDIO_SOURCESTATUSCHANGED) {
    auto message = std::make_unique<CZVMSG>(0, id);
    PayloadWriter out;
    out.Int(f.kind).String("Station One").String("Track").String("Artist").String("Buffer");
    out.Int(f.stream).Int(f.incoming).Int(22050).Int(f.level).Int(0).Int(0x80).Int(0xFF).Int(0);
    const Bytes bytes = out;
    message->WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    message->ResetPosition();
    return message;
}

// Keeps a copy of each progress report, so a test can count the calls and check their values
// afterwards.
class Listener : public CListenProgressListener {
public:
    void OnListenText(const std::string&) override {}
    void ShowListenProgress(int level, const std::string& text, COLORREF fill) override {
        heard.push_back({level, text, fill});
    }
    struct Heard {
        int level;
        std::string text;
        COLORREF fill;
    };
    std::vector<Heard> heard;
};

class RadioTest : public AudioTest {
protected:
    CRadioNowPlayingPage* MakePage(CAudioSourceOwner* owner = nullptr) {
        return Place(new CRadioNowPlayingPage(window.get(), owner, CZVRect(0, 0, 560, 420), 0));
    }
};

// The rates sit close around the steps at 128000 and 10000: 127999 falls to level 5 where 128000
// gives 6, and 9999 to 1 where 10000 gives 2. Levels 7 and 6 share one text, so only the level
// tells 128001 from 128000.
TEST(RadioQuality, TheBitRateGivesTheQualityAndTheReception) {
    const struct {
        int bitRate;
        int level;
        const char* text;
    } cases[] = {{128001, 7, "CD Quality"},     {128000, 6, "CD Quality"}, {127999, 5, "Near CD"},
                 {96000, 5, "Near CD"},         {56000, 4, "FM Radio"},    {24000, 3, "AM Radio"},
                 {10000, 2, "Shortwave Radio"}, {9999, 1, "Telephone"}};
    for (const auto& c : cases) {
        EXPECT_EQ(QualityOfBitRate(c.bitRate).level, c.level) << c.bitRate;
        EXPECT_STREQ(QualityOfBitRate(c.bitRate).text, c.text) << c.bitRate;
    }
    // Reception is the incoming rate's share of the stream rate in eighths: 64000 of 128000 gives
    // 4, a full share 8. A stream rate of zero gives no lamps in place of a division by zero.
    EXPECT_EQ(ReceptionLamps(64000, 128000), 4);
    EXPECT_EQ(ReceptionLamps(128000, 128000), 8);
    EXPECT_EQ(ReceptionLamps(64000, 0), 0);
    // A gateway's wild values light no more than the meter has, and nothing below none.
    EXPECT_EQ(ReceptionLamps(0x7FFFFFFF, 1), CRadioNowPlayingPage::kMeterLamps);
    EXPECT_EQ(ReceptionLamps(-64000, 128000), 0);
}

TEST_F(RadioTest, AStatusWithFeatureBitsFillsThePage) {
    CRadioNowPlayingPage* radio = MakePage();
    StatusFields fields;
    fields.kind = 3001 | 0x40000000;
    radio->OnSourceMessage(Status(fields).get(), true);
    EXPECT_EQ(NowPlayingText(radio->GetStation()), "Station One");
    EXPECT_EQ(ValueTextBeside(radio, kIncoming), "64 kbps");
    EXPECT_EQ(NowPlayingText(radio->GetFrequency()), "22050 Hz");
    EXPECT_EQ(ValueTextBeside(radio, kQuality), "128 kbps\n(CD Quality)");
    // The quality meter lights two lamps for each quality level, so level 6 at 128000 gives 12.
    // The reception meter uses its count as it is.
    EXPECT_EQ(MeterBeside(radio, kQuality), 12);
    EXPECT_EQ(MeterBeside(radio, kIncoming), 4);
    EXPECT_EQ(testsupport::FindWindow<CZVLevelBar>(radio)->GetLevel(), 40);

    // The music server's status and a cut one change nothing.
    fields.kind = 3000;
    fields.incoming = 128000;
    radio->OnSourceMessage(Status(fields).get(), true);
    auto cut = std::make_unique<CZVMSG>(0, ZVM_AUDIO_GETSOURCESTATUSA);
    // This one has the radio's kind but ends after a single string. The old station name staying
    // shows that the page takes nothing from a status it can't read to its end.
    cut->WriteInt(3001);
    cut->WriteString(std::string("Cut"));
    cut->ResetPosition();
    radio->OnSourceMessage(cut.get(), true);
    EXPECT_EQ(NowPlayingText(radio->GetStation()), "Station One");
    EXPECT_EQ(MeterBeside(radio, kIncoming), 4);
}

// Hidden, the page still takes the station's name but leaves its meters at 0, and hands the level,
// buffer text and colour to the listener it reaches through its owner. Shown again, it fills the
// meters from the next status and the listener hears no more, so the count stays at 1.
TEST_F(RadioTest, AHiddenPageOnlyFeedsTheListener) {
    Connect();
    CAudioZonesPage* zones = OpenPage();
    Listener listener;
    zones->SetSourceListener(static_cast<CListenProgressListener*>(&listener));
    CRadioNowPlayingPage* radio = MakePage(zones);
    radio->Show(false, true);
    StatusFields fields;
    fields.level = 70;
    radio->OnSourceMessage(Status(fields).get(), true);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].level, 70);
    EXPECT_EQ(listener.heard[0].text, "Buffer");
    EXPECT_EQ(listener.heard[0].fill, COLORREF{0xFF8000});
    EXPECT_EQ(MeterBeside(radio, kQuality), 0);
    EXPECT_EQ(NowPlayingText(radio->GetStation()), "Station One");

    radio->Show(true, true);
    radio->OnSourceMessage(Status(fields).get(), true);
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(MeterBeside(radio, kQuality), 12);
    // The listener is a local of this test, so the page must let go of it before it is destroyed.
    zones->SetSourceListener(nullptr);
}

// A status that comes while the page is covered (a pop-up open over it, the idle screen up) is
// taken whole, meters and all, and the page shows it once uncovered.
TEST_F(RadioTest, AStatusThatComesWhileThePageIsCoveredShowsOnceUncovered) {
    struct Case {
        vistreltest::CoverCase cover;
        StatusFields fields;
        const char* quality;
        int qualityLamps;
        int receptionLamps;
    };
    // First case: 64000 is FM Radio, level 4, so 8 lamps, and 48000 of 64000 is six eighths.
    // Second: 24000 is AM Radio, level 3, so 6 lamps, and a full share gives 8.
    const Case cases[] = {
        {vistreltest::kUnderPopUp, {3001, 64000, 48000, 55}, "64 kbps\n(FM Radio)", 8, 6},
        {vistreltest::kUnderIdleScreen, {3001, 24000, 24000, 20}, "24 kbps\n(AM Radio)", 6, 8},
    };
    CRadioNowPlayingPage* radio = MakePage();
    window->PaintAll();
    radio->OnSourceMessage(Status(StatusFields{}).get(), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover.cover);
        c.cover.set(*window, true);
        radio->OnSourceMessage(Status(c.fields).get(), true);
        c.cover.set(*window, false);
        window->OnIdle(false);
        EXPECT_EQ(ValueTextBeside(radio, kQuality), c.quality);
        EXPECT_EQ(MeterBeside(radio, kQuality), c.qualityLamps);
        EXPECT_EQ(MeterBeside(radio, kIncoming), c.receptionLamps);
        EXPECT_EQ(testsupport::FindWindow<CZVLevelBar>(radio)->GetLevel(), c.fields.level);
    }
}

TEST_F(RadioTest, PauseAndStopGoToTheGateway) {
    Connect();
    CRadioNowPlayingPage* radio = MakePage();
    radio->OnCommand(CRadioNowPlayingPage::kStop);
    radio->OnCommand(CRadioNowPlayingPage::kPause);
    std::vector<Bytes> sent;
    // The gateway gets the commands some time after OnCommand returns, so the test polls until
    // both are in. They must arrive in the order given: Stop as 5006, then Pause as 5007.
    ASSERT_TRUE(PollUntil([&] {
        sent = gateway.PayloadsOf(ZVM_AUDIO_SOURCECOMMAND);
        return sent.size() == 2;
    }));
    EXPECT_EQ(sent[0], Bytes(PayloadWriter().Int(-1).Int(5006).Int(0).Int(0)));
    EXPECT_EQ(sent[1], Bytes(PayloadWriter().Int(-1).Int(5007).Int(0).Int(0)));
}

TEST_F(RadioTest, ThePatioPlaysItsInternetRadio) {
    ConnectToSampleHouse();
    CAudioZonesPage* zones = OpenPage();
    zones->OnCommand(4002);  // the Patio
    CRadioNowPlayingPage* radio = nullptr;
    ASSERT_TRUE(SettleUntil([&] {
        // Internet radio's Now Playing tab of the music source page.
        radio = testsupport::FindWindow<CRadioNowPlayingPage>(testsupport::ChildOf<CAudioSourcePage>(zones));
        return radio && NowPlayingText(radio->GetStation()) == samplegateway::kRadioStation;
    }));
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(radio), "radio_now_playing"));
}

}  // namespace
