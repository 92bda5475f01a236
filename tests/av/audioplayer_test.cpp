/*
 * Runs the gateway audio player on a fake sound output and a virtual clock that the tests advance
 * by hand. The AudioPlayer tests pass stream messages straight to OnMessage and compare the
 * samples that come out. The PlayerOnGateway tests let the player ask a sample gateway for
 * streams, then read back the requests the gateway recorded. Timed work happens in Poll, so a test
 * completes the buffers, advances the clock and then polls.
 */
#include "av/audioplayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "av/av_fixture.h"
#include "av/soundclip.h"
#include "core/messages/mediamessages.h"
#include "samplegateway/media/media.h"
#include "support/audioplayer_peer.h"
#include "support/gateway_session.h"
#include "support/null_wave.h"
#include "support/virtual_clock.h"

namespace {

class AudioPlayer : public ::testing::Test {
protected:
    // The qualified call opens the output as a plain wave device, with no gateway asked for a
    // stream. At volume 100 the samples pass unscaled, so the tests can compare exact values.
    AudioPlayer() {
        const platform::WaveFormat format = Pcm(8000);
        EXPECT_EQ(player.CWavDevice::Play(&format, 100), 1);
    }
    // Count and bytes are separate so that a test can make them disagree. The message is rewound
    // so that OnMessage reads from the count on, and the buffers are completed so that the samples
    // are played when the test looks.
    void Deliver(uint16_t id, int32_t count, const std::vector<uint8_t>& bytes) {
        CZVMSG message(0, id);
        message.WriteInt(count);
        message.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        message.ResetPosition();
        player.OnMessage(&message);
        backend.CompleteAll();
    }

    // Members are destroyed in reverse order, so the clock, the backend and the server outlive the
    // player.
    testsupport::VirtualClock clock;
    testsupport::NullWaveBackend backend;
    CZVServer server{ZVVariant::Tablet};
    CGatewayAudioPlayer player{server};
};

TEST_F(AudioPlayer, IsTheClipsDeviceAtTheClickVolume) {
    EXPECT_EQ(CSoundClip::GetDevice(), &player);
    EXPECT_EQ(CGatewayAudioPlayerTestPeer::Zone(player), CGatewayAudioPlayer::kNoZone);
    // The 100 passed to Play in the constructor leaves this volume at 50.
    EXPECT_EQ(player.GetVolume(), 50);
}

TEST_F(AudioPlayer, StreamMessagesReachTheDeviceAsExactSamples) {
    // The count is in payload bytes. For PCM, 4 bytes make two samples: 10 00 is 16 and F0 FF is
    // -16. For mu-law each byte is one sample, so count 3 leaves the fourth byte, mere padding,
    // unplayed. A count beyond the payload is cut to it, and a negative one plays nothing.
    const struct {
        uint16_t id;
        int32_t count;
        std::vector<uint8_t> bytes;
        std::vector<int16_t> played;
    } cases[] = {
        // Payloads are whole 4-byte words.
        {ZVM_AUDIO_STREAMULAW, 3, {0xFF, 0x80, 0x00, 0x00}, {0, 32124, -32124}},
        {ZVM_AUDIO_STREAMPCM, 4, {0x10, 0x00, 0xF0, 0xFF}, {16, -16}},
        {ZVM_AUDIO_STREAMPCM, 1000, {0x02, 0x00, 0x03, 0x00}, {2, 3}},  // counts past the payload
        {ZVM_AUDIO_STREAMULAW, 50, {0xFF, 0xFF, 0x80, 0xFF}, {0, 0, 32124, 0}},
        {ZVM_AUDIO_STREAMPCM, -7, {0x02, 0x00, 0x00, 0x00}, {}},
    };
    for (const auto& c : cases) {
        backend.ClearPlayed();
        Deliver(c.id, c.count, c.bytes);
        EXPECT_EQ(backend.PlayedSamples(), c.played) << c.id << " " << c.count;
    }
}

// A stream message whose count ends inside a sample frame: the cut frame is dropped, and the
// next message's samples play as sent, each in its own channel.
TEST_F(AudioPlayer, AFrameCutAtTheEndOfAMessageShiftsNoLaterSample) {
    // Half of a 16-bit sample. Were it kept, the next message's 4096 and 8192 (00 10 00 20) would
    // be read as 55 00 and 10 00, that is 85 and 16.
    const std::vector<uint8_t> half{0x55};
    const auto join = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A frame is channels times bytes per sample, so the same length may be whole or cut: 6 bytes
    // are three mono 16-bit samples, but one and a half stereo frames. In the stereo case with 5,
    // 2, 7 and 4 bytes, the messages give 1, 0, 1 and 1 frames.
    const struct {
        const char* name;
        platform::WaveFormat format;
        std::vector<std::vector<uint8_t>> messages;
        std::vector<uint8_t> played;
    } cases[] = {
        {"16-bit mono, 1 mod 4",
         Pcm(8000),
         {join(Samples16({4096, 8192}), half), Samples16({4096, 8192})},
         Samples16({4096, 8192, 4096, 8192})},
        {"16-bit mono, 3 mod 4",
         Pcm(8000),
         {join(Samples16({100}), half), half, Samples16({4096, 8192})},
         Samples16({100, 4096, 8192})},
        {"16-bit mono, 2 mod 4 is whole", Pcm(8000), {Samples16({1, 2, 3}), Samples16({4})}, Samples16({1, 2, 3, 4})},
        {"16-bit stereo, 2 mod 4",
         Pcm(8000, 16, 2),
         {Samples16({1000, -1000, 1000}), Samples16({2000, -2000})},
         Samples16({1000, -1000, 2000, -2000})},
        {"16-bit stereo, 1 and 3 mod 4",
         Pcm(8000, 16, 2),
         {join(Samples16({1000, -1000}), half), Samples16({3000}), join(Samples16({1000, -1000, 7}), half),
          Samples16({2000, -2000})},
         Samples16({1000, -1000, 1000, -1000, 2000, -2000})},
        {"8-bit stereo, 1 and 3 mod 4", Pcm(8000, 8, 2), {{10, 20, 30}, {40}, {50, 60}}, {10, 20, 50, 60}},
        {"8-bit mono is always whole", Pcm(8000, 8), {{10, 20, 30}, {40}, {50, 60}}, {10, 20, 30, 40, 50, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The qualified StopPlay closes only the device, so that Play can open it in this case's
        // format. The player's own StopPlay would also send the gateway a stop.
        player.CWavDevice::StopPlay();
        ASSERT_EQ(player.CWavDevice::Play(&c.format, 100), 1);
        backend.ClearPlayed();
        for (const std::vector<uint8_t>& bytes : c.messages)
            Deliver(ZVM_AUDIO_STREAMPCM, static_cast<int32_t>(bytes.size()), bytes);
        EXPECT_EQ(backend.Played(), c.played);
    }
    // Mu-law codes decode to 16-bit samples: an odd count leaves half a stereo frame.
    const platform::WaveFormat stereo = Pcm(8000, 16, 2);
    player.CWavDevice::StopPlay();
    ASSERT_EQ(player.CWavDevice::Play(&stereo, 100), 1);
    backend.ClearPlayed();
    // Three codes are one and a half stereo frames: 0 and 32124 play, and the -32124 of the third
    // code is dropped. The next message then starts on the left channel with 32124.
    Deliver(ZVM_AUDIO_STREAMULAW, 3, {0xFF, 0x80, 0x00});
    Deliver(ZVM_AUDIO_STREAMULAW, 2, {0x80, 0xFF});
    EXPECT_EQ(backend.PlayedSamples(), (std::vector<int16_t>{0, 32124, 32124, 0}));
}

TEST_F(AudioPlayer, TheEndOfAStreamStopsAcceptingUntilTheNextPlay) {
    CZVMSG end(0, ZVM_AUDIO_STREAMEND);
    player.OnMessage(&end);
    // This sample arrives after the end and must not be played, although the output is still open.
    Deliver(ZVM_AUDIO_STREAMPCM, 2, {1, 0});
    EXPECT_TRUE(backend.PlayedSamples().empty());
    // The extra millisecond is needed: at exactly kEndCloseMs the output does not close yet.
    clock.Advance(CWavDevice::kEndCloseMs + 1);
    player.Poll();
    EXPECT_FALSE(player.IsOutputOpen());
}

// The player on a connected gateway that serves the sample clips and
// answers each stream request as the test sets it.
class PlayerOnGateway : public testsupport::GatewaySession {
protected:
    // The gateway must be able to serve the clip and answer stream requests before Connect,
    // because the clip asks for its file as soon as the connection is up. Draining afterwards
    // gives the clip its file before a test clicks.
    PlayerOnGateway() {
        samplegateway::ServeMedia(gateway.Engine());
        AnswerFormat(Pcm(8000));
        Connect();
        Drain();
    }
    // Stream requests are answered with the format, padded to whole words.
    void AnswerFormat(const platform::WaveFormat& format) {
        samplegateway::Bytes payload(platform::WaveFormat::kWireSize + 2, 0);
        format.ToBytes(payload.data());
        gateway.Answer(ZVM_AUDIO_OPENSTREAMQ, payload);
    }
    // A click played on the player, as every touch does.
    void Click() {
        // Completing the buffers leaves the output open with nothing more to play, which is the
        // state the tests start from.
        ASSERT_TRUE(click.IsPlayable());
        ASSERT_EQ(click.Play(ClipVolume::kClick), 1);
        backend.CompleteAll();
    }
    // The zones that stream requests asked for, each checked to name the player as listener.
    std::vector<int32_t> RequestedZones() {
        // The list covers all stream requests since the test began, so it grows from {3} to {3, 5}
        // when a second zone is opened. Each payload is copied into a message and rewound to read
        // the zone first, then the listener.
        std::vector<int32_t> zones;
        for (const samplegateway::Bytes& payload : gateway.PayloadsOf(ZVM_AUDIO_OPENSTREAMQ)) {
            CZVMSG request(0, ZVM_AUDIO_OPENSTREAMQ);
            request.WriteBytes(payload.data(), static_cast<int32_t>(payload.size()));
            request.ResetPosition();
            int32_t zone = 0;
            int32_t listener = 0;
            EXPECT_TRUE(request.ReadInt(zone) && request.ReadInt(listener));
            EXPECT_EQ(listener, player.GetId());
            zones.push_back(zone);
        }
        return zones;
    }
    size_t Stops() {
        // A stop may still be on its way to the gateway. Without the drain, a test that expects 0
        // could pass too early.
        Drain();
        return gateway.RequestsOf(ZVM_AUDIO_STOPSTREAM).size();
    }
    void EndStream() {
        CZVMSG end(0, ZVM_AUDIO_STREAMEND);
        player.OnMessage(&end);
    }

    // The backend is declared before the player so that it outlives it. The player, once
    // constructed, is the device that the clip plays on.
    testsupport::NullWaveBackend backend;
    CGatewayAudioPlayer player{server};
    CSoundClip click{server, "click1.wav"};  // asks for its file on the connect
};

TEST_F(PlayerOnGateway, AClickClosesTheOutputWithoutStoppingTheGatewaysStream) {
    Click();
    clock.Advance(CWavDevice::kEndCloseMs + 1);
    player.Poll();
    EXPECT_FALSE(player.IsOutputOpen());
    EXPECT_EQ(Stops(), 0u);
}

TEST_F(PlayerOnGateway, AStreamInAnotherFormatFollowsAClickAndKeepsPlaying) {
    Click();
    AnswerFormat(Pcm(22050, 16, 2));
    // The output is still open from the click, yet the stream gets it in its own format, because
    // the click has played out.
    player.RequestStream(3);
    EXPECT_EQ(CGatewayAudioPlayerTestPeer::Zone(player), 3);
    EXPECT_EQ(backend.OutputFormat().samplesPerSec, 22050u);
    EXPECT_EQ(backend.OutputFormat().channels, 2);
    // The click's close time passes with the stream still open and current.
    clock.Advance(CWavDevice::kEndCloseMs + 1);
    player.Poll();
    EXPECT_TRUE(player.IsOutputOpen());
    EXPECT_EQ(CGatewayAudioPlayerTestPeer::Zone(player), 3);
    EXPECT_EQ(RequestedZones(), std::vector<int32_t>{3});
    EXPECT_EQ(Stops(), 0u);
}

TEST_F(PlayerOnGateway, ARequestedZoneWaitsForTheCurrentStreamsEnd) {
    player.RequestStream(3);
    ASSERT_EQ(CGatewayAudioPlayerTestPeer::Zone(player), 3);
    // Zone 5 is only remembered while zone 3 is current: the gateway sees no second request.
    player.RequestStream(5);
    EXPECT_EQ(CGatewayAudioPlayerTestPeer::Zone(player), 3);
    EXPECT_EQ(RequestedZones(), std::vector<int32_t>{3});
    CZVMSG data(0, ZVM_AUDIO_STREAMDATA);
    data.WriteInt(0);
    player.OnMessage(&data);
    backend.CompleteAll();
    EndStream();
    EXPECT_EQ(CGatewayAudioPlayerTestPeer::Zone(player), CGatewayAudioPlayer::kNoZone);
    // The output closes 2000 ms after the last write; the next poll opens zone 5.
    clock.Advance(CWavDevice::kEndCloseMs);
    // At exactly 2000 ms this poll requests nothing. One millisecond later the next poll finds the
    // limit passed and asks for zone 5.
    player.Poll();
    EXPECT_EQ(RequestedZones(), std::vector<int32_t>{3});
    clock.Advance(1);
    player.Poll();
    EXPECT_EQ(CGatewayAudioPlayerTestPeer::Zone(player), 5);
    EXPECT_EQ(RequestedZones(), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(Stops(), 0u);
}

TEST_F(PlayerOnGateway, AStreamTheGatewayOrTheDeviceRefusesLeavesThePlayerAsItWas) {
    platform::WaveFormat muLaw = Pcm(8000, 8);
    muLaw.formatTag = platform::WaveFormat::kMuLaw;
    // Each answer makes opening zone 5 fail in its own way: none at all, 12 bytes that are too few
    // for a format, a mu-law format, and a PCM format other than the one zone 3 is playing in.
    const struct {
        const char* name;
        std::function<void()> answer;
    } cases[] = {
        {"no answer",
         [this] {
             gateway.On(ZVM_AUDIO_OPENSTREAMQ,
                        [](const samplegateway::Frame&) { return std::vector<samplegateway::Frame>{}; });
         }},
        {"short answer", [this] { gateway.Answer(ZVM_AUDIO_OPENSTREAMQ, samplegateway::Bytes(12, 1)); }},
        {"mu-law", [this, muLaw] { AnswerFormat(muLaw); }},
        {"busy with another format", [this] { AnswerFormat(Pcm(22050, 16, 2)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back a good answer after the previous case replaced it, so that each case starts
        // with zone 3 playing.
        AnswerFormat(Pcm(8000));
        player.CWavDevice::StopPlay();
        player.OpenStream(3);
        ASSERT_EQ(CGatewayAudioPlayerTestPeer::Zone(player), 3);
        c.answer();
        // Unlike RequestStream, OpenStream asks at once even while another zone is current. The
        // request for 5 does reach the gateway, and zone 3 goes on when it fails.
        player.OpenStream(5);
        EXPECT_EQ(CGatewayAudioPlayerTestPeer::Zone(player), 3);
        EXPECT_TRUE(player.IsOutputOpen());
        EXPECT_EQ(backend.OutputFormat().samplesPerSec, 8000u);
        EXPECT_EQ(RequestedZones().back(), 5);
    }
    // One open for zone 3 in each of the four cases, and none for a refused zone 5.
    EXPECT_EQ(backend.OutputOpens(), 4);
    EXPECT_EQ(Stops(), 0u);
}

TEST_F(PlayerOnGateway, AnExplicitStopTellsTheGatewayAndKeepsTheZone) {
    player.RequestStream(3);
    player.StopPlay();
    EXPECT_FALSE(player.IsOutputOpen());
    EXPECT_EQ(CGatewayAudioPlayerTestPeer::Zone(player), 3);
    ASSERT_EQ(Stops(), 1u);
    // The stop carries no zone or listener in its payload: the sender's id alone tells whose
    // stream it is.
    const samplegateway::Frame stop = gateway.RequestsOf(ZVM_AUDIO_STOPSTREAM)[0];
    EXPECT_EQ(stop.sender, player.GetId());
    EXPECT_TRUE(stop.payload.empty());
}

TEST_F(PlayerOnGateway, ALostConnectionStopsThePlayerQuietly) {
    player.RequestStream(3);
    // Only the player is told of the loss and the session itself stays up, so a stop sent by
    // mistake would still be counted. Unlike an explicit stop, this one forgets the zone.
    player.OnConnect(false);
    EXPECT_FALSE(player.IsOutputOpen());
    EXPECT_EQ(CGatewayAudioPlayerTestPeer::Zone(player), CGatewayAudioPlayer::kNoZone);
    EXPECT_EQ(Stops(), 0u);
}

}  // namespace
