// The sample house's streamed sounds and cameras, paced on the virtual clock: the
// announcements after a login, the chime as PCM and as mu-law chunks, the cameras' tiles,
// pictures and MPEG-2 chunks with their acknowledgement and buffer limits, the camera's tone,
// the late answers to camera moves and the album views' turn to the next picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "av/mulaw.h"
#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "gfx/jpegdecode.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/media/audiostreams.h"
#include "samplegateway/media/cameras.h"
#include "samplegateway/media/cameravideo.h"
#include "samplegateway/media/pictureviews.h"
#include "support/gateway_session.h"
#include "support/keeping_sink.h"

namespace {

using samplegateway::Bytes;
using testsupport::KeepingSink;
using testsupport::Received;

// Rebuilds a little-endian 32-bit number by starting at its highest byte, offset + 3, and shifting
// down to the lowest: the bytes 84 03 00 00 give 0x384, which is 900. The length is not checked
// here, so four bytes must exist from offset on.
int32_t IntAt(const Bytes& payload, size_t offset) {
    int32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | payload[offset + static_cast<size_t>(i)];
    return value;
}

// Puts the sounds, the cameras and the album views on one shared pacer, so a single virtual clock
// drives all three and a test decides exactly when anything falls due. The two sinks tell apart
// who asks and who receives: many requests carry the id of the window that the data should go to.
class SampleStreams : public testsupport::GatewaySession {
protected:
    // The pacer is a member with its own initialiser, so it already exists when this body hands it
    // to the services.
    SampleStreams() {
        samplegateway::ServeAudioStreams(gateway.Engine(), *pacer);
        samplegateway::ServeCameras(gateway.Engine(), *pacer);
        samplegateway::ServePictureViews(gateway.Engine(), *pacer);
    }
    // Runs the pacer at start + ms and takes in what it sent.
    void RunAt(uint32_t ms) {
        // The time is counted from start, not from the previous call, so calls within a test give
        // rising values. One call may cover many due moments.
        pacer->Run(start + ms);
        Drain();
    }
    // Takes in everything the gateway has sent or answered so far.
    void Send(uint16_t id, const std::vector<int32_t>& values, uint16_t sender) {
        CZVMSG message(sender, id);
        for (int32_t value : values) message.WriteInt(value);
        SendAndDrain(message);
    }

    std::shared_ptr<samplegateway::Pacer> pacer = std::make_shared<samplegateway::Pacer>();
    // Only the chime test moves this, to give its second case a later stretch of the same clock.
    uint32_t start = 100000;
    KeepingSink main{server};
    KeepingSink window{server};
};

TEST_F(SampleStreams, SourcesAreAnnouncedFiveAndTenSecondsAfterTheLogin) {
    Connect();
    // The countdown begins at the first run after the login, not at the login itself, so this run
    // fixes the zero point for the 5 and 10 seconds.
    RunAt(0);  // the login is seen
    RunAt(4999);
    EXPECT_TRUE(main.Of(ZVM_AUDIO_PLAYSOURCE).empty());
    RunAt(5000);
    RunAt(9999);
    ASSERT_EQ(main.Of(ZVM_AUDIO_PLAYSOURCE).size(), 1u);
    EXPECT_EQ(IntAt(main.Of(ZVM_AUDIO_PLAYSOURCE)[0].payload, 0), samplegateway::kAnnouncedPcmSource);
    RunAt(10000);
    // Long after both announcements the count must still be two: they are made once and not
    // repeated.
    RunAt(60000);
    ASSERT_EQ(main.Of(ZVM_AUDIO_PLAYSOURCE).size(), 2u);
    EXPECT_EQ(IntAt(main.Of(ZVM_AUDIO_PLAYSOURCE)[1].payload, 0), samplegateway::kAnnouncedMuLawSource);
}

TEST_F(SampleStreams, EachSourcePlaysTheChimeInChunksEvery40MsThenEnds) {
    const std::vector<int16_t> chime = samplegateway::ChimeSamples();
    // 22049 samples in chunks of 441 make 49 full chunks and one of 440, hence the 50 chunks
    // expected below. PCM takes two bytes a sample, so its full chunk is 882 bytes and its last
    // one 880.
    ASSERT_EQ(chime.size(), 22049u);  // two seconds
    struct Case {
        int32_t source;
        uint16_t chunk_id;
        size_t chunk_bytes;
    } cases[] = {{900, ZVM_AUDIO_STREAMPCM, 882}, {901, ZVM_AUDIO_STREAMULAW, 441}};
    Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The sinks keep everything they receive, so they are emptied for the counts below to
        // belong to this case alone.
        main.received.clear();
        window.received.clear();
        RunAt(20000);
        Send(ZVM_AUDIO_OPENSTREAMQ, {c.source, window.GetId()}, main.GetId());
        ASSERT_EQ(main.Of(ZVM_AUDIO_OPENSTREAMA).size(), 1u);
        EXPECT_EQ(main.Of(ZVM_AUDIO_OPENSTREAMA)[0].payload, samplegateway::StreamFormat());
        RunAt(20000);  // the first chunk at once
        RunAt(20000 + 39);
        EXPECT_EQ(window.Of(c.chunk_id).size(), 1u);
        RunAt(20000 + 40);
        EXPECT_EQ(window.Of(c.chunk_id).size(), 2u);
        // The last chunk is due 49 * 40 = 1960 ms after the first. This single run has to send all
        // 48 that are still owed, so late running loses no sound.
        RunAt(22000);
        const std::vector<Received> chunks = window.Of(c.chunk_id);
        ASSERT_EQ(chunks.size(), 50u);
        std::vector<int16_t> samples;
        for (const Received& chunk : chunks) {
            const int32_t count = IntAt(chunk.payload, 0);
            ASSERT_LE(count, static_cast<int32_t>(c.chunk_bytes));
            // Compares addresses, which works because the loop variable is a reference into
            // chunks. Only the last chunk may be shorter.
            if (&chunk != &chunks.back()) {
                EXPECT_EQ(count, static_cast<int32_t>(c.chunk_bytes));
            }
            // The payload is a byte count followed by the sound from byte 4. PCM steps two bytes,
            // low byte first, and the cast restores the sign: FF FF becomes -1. Mu-law steps one
            // byte.
            for (int32_t i = 0; i < count; i += c.chunk_id == ZVM_AUDIO_STREAMPCM ? 2 : 1) {
                const uint8_t* at = &chunk.payload[4 + static_cast<size_t>(i)];
                samples.push_back(c.chunk_id == ZVM_AUDIO_STREAMPCM ? static_cast<int16_t>(at[0] | at[1] << 8)
                                                                    : DecodeMuLaw(at[0]));
            }
        }
        ASSERT_EQ(samples.size(), chime.size());
        for (size_t i = 0; i < chime.size(); ++i) {
            // Mu-law loses precision, so its samples are compared with the chime after the same
            // encoding and decoding, not with the original values.
            const int16_t wanted = c.chunk_id == ZVM_AUDIO_STREAMPCM ? chime[i] : DecodeMuLaw(EncodeMuLaw(chime[i]));
            ASSERT_EQ(samples[i], wanted) << i;
        }
        EXPECT_EQ(window.Of(ZVM_AUDIO_STREAMEND).size(), 1u);
        // The first case ended at 122000 and the second begins at 110000 + 20000 = 130000, so the
        // clock never runs backwards.
        start += 10000;
    }
}

TEST_F(SampleStreams, AStoppedStreamSendsNothingMore) {
    Connect();
    Send(ZVM_AUDIO_OPENSTREAMQ, {900, window.GetId()}, main.GetId());
    RunAt(0);
    RunAt(100);
    const size_t sent = window.Of(ZVM_AUDIO_STREAMPCM).size();
    EXPECT_EQ(sent, 3u);  // at 0, 40 and 80 ms
    // The stop comes from the sink that opened the stream, not from the window that receives it. A
    // stopped stream also sends no end message, unlike one that plays out.
    Send(ZVM_AUDIO_STOPSTREAM, {}, main.GetId());
    RunAt(5000);
    EXPECT_EQ(window.Of(ZVM_AUDIO_STREAMPCM).size(), sent);
    EXPECT_TRUE(window.Of(ZVM_AUDIO_STREAMEND).empty());
}

TEST_F(SampleStreams, TiledCameraSendsFourTilesAPictureAndWaitsForAcknowledgements) {
    Connect();
    RunAt(0);
    Send(ZVM_VIDEO_STARTSTREAMQ, {samplegateway::kTiledCamera, window.GetId(), 320, 240, 7}, window.GetId());
    ASSERT_EQ(window.Of(ZVM_VIDEO_STARTSTREAMA).size(), 1u);
    EXPECT_EQ(IntAt(window.Of(ZVM_VIDEO_STARTSTREAMA)[0].payload, 0), samplegateway::kZoomRectCapability);
    RunAt(0);
    const std::vector<Received> tiles = window.Of(ZVM_VIDEO_TILE);
    ASSERT_EQ(tiles.size(), 4u);
    int area = 0;
    for (const Received& tile : tiles) {
        // quality, scale, frame, x, y, w, h, flags, then the JPEG of the tile's size.
        EXPECT_EQ(IntAt(tile.payload, 0), 1);
        EXPECT_EQ(IntAt(tile.payload, 4), 1);
        const int w = IntAt(tile.payload, 20), h = IntAt(tile.payload, 24);
        int jw = 0, jh = 0;
        // Eight 32-bit fields fill the first 32 bytes, so the JPEG begins at byte 32.
        ASSERT_TRUE(ReadJpegSize(&tile.payload[32], tile.payload.size() - 32, &jw, &jh));
        EXPECT_EQ(jw, w);
        EXPECT_EQ(jh, h);
        area += w * h;
    }
    // With the count of four and each JPEG matching its stated size, the sum of 76800 shows that
    // the tiles add up to the whole picture.
    EXPECT_EQ(area, 320 * 240);
    RunAt(100);
    RunAt(250);  // two pictures wait for their acknowledgement: the third is left out
    EXPECT_EQ(window.Of(ZVM_VIDEO_TILE).size(), 8u);
    // Acknowledgements count tiles, not pictures: four of them release one picture, so the next
    // run brings the total from 8 to 12.
    for (int i = 0; i < 4; ++i) Send(ZVM_VIDEO_FRAMEACK, {1000}, window.GetId());
    RunAt(300);
    EXPECT_EQ(window.Of(ZVM_VIDEO_TILE).size(), 12u);
    Send(ZVM_VIDEO_STOPSTREAMQ, {samplegateway::kTiledCamera, window.GetId()}, window.GetId());
    EXPECT_EQ(window.Of(ZVM_VIDEO_STOPSTREAMA).size(), 1u);
    // Clears the eight tiles still waiting, so that the silence afterwards can only come from the
    // stop and not from the acknowledgement limit.
    for (int i = 0; i < 8; ++i) Send(ZVM_VIDEO_FRAMEACK, {1000}, window.GetId());
    RunAt(1000);
    EXPECT_EQ(window.Of(ZVM_VIDEO_TILE).size(), 12u);
}

TEST_F(SampleStreams, PictureCameraSendsTenPicturesASecondEveryTenthTurned) {
    Connect();
    RunAt(0);
    Send(ZVM_VIDEO_STARTSTREAMQ, {samplegateway::kJpegCamera, window.GetId(), 176, 144, 7}, window.GetId());
    for (uint32_t ms = 0; ms < 1000; ms += 100) {
        RunAt(ms);
        // Acknowledged before the next picture is due, so that waiting pictures cannot hold back
        // the ten runs from 0 to 900 ms.
        Send(ZVM_VIDEO_FRAMEACK, {1000}, window.GetId());
    }
    ASSERT_EQ(window.Of(ZVM_VIDEO_FRAME).size(), 9u);
    ASSERT_EQ(window.Of(ZVM_VIDEO_FRAMEFLIPPED).size(), 1u);
    int w = 0, h = 0;
    // Here the payload is the JPEG itself, without the header that a tile has. Turning keeps the
    // width and height as asked.
    const Bytes turned = window.Of(ZVM_VIDEO_FRAMEFLIPPED)[0].payload;
    ASSERT_TRUE(ReadJpegSize(turned.data(), turned.size(), &w, &h));
    EXPECT_EQ(w, 176);
    EXPECT_EQ(h, 144);
}

TEST_F(SampleStreams, MpegCameraLoopsTheFileInChunksAndPausesWhileTheBufferIsFull) {
    const std::span<const uint8_t> file = samplegateway::CameraVideo352x240();
    Connect();
    RunAt(0);
    Send(ZVM_VIDEO_STARTSTREAMQ, {samplegateway::kMpegCamera, window.GetId(), 352, 240, 7}, window.GetId());
    EXPECT_EQ(IntAt(window.Of(ZVM_VIDEO_STARTSTREAMA)[0].payload, 0), 0);
    RunAt(0);
    // The whole file and a little more in two seconds and a half, at the file's own rate.
    RunAt(2500);
    const std::vector<Received> chunks = window.Of(ZVM_VIDEO_MPEGDATA);
    // Rounds up, as the end of the file needs a chunk of its own: 2500 bytes in chunks of 1000
    // would give (2500 + 999) / 1000 = 3.
    const size_t perLoop = (file.size() + samplegateway::kMpegChunkSize - 1) / samplegateway::kMpegChunkSize;
    // More than one round proves that the file starts again, and it guarantees that the first
    // round, rebuilt below, is complete. The upper bound catches sending faster than the file's
    // rate.
    ASSERT_GT(chunks.size(), perLoop);
    ASSERT_LT(chunks.size(), perLoop * 3 / 2);
    Bytes loop;
    for (size_t i = 0; i < chunks.size(); ++i) {
        // The chunk that starts the file again must not carry the reset mark either; only the very
        // first one does.
        EXPECT_EQ(IntAt(chunks[i].payload, 0), i == 0 ? 1 : 0);  // the first chunk resets
        const int32_t length = IntAt(chunks[i].payload, 4);
        EXPECT_LE(length, samplegateway::kMpegChunkSize);
        if (i < perLoop)
            loop.insert(loop.end(), chunks[i].payload.begin() + 12, chunks[i].payload.begin() + 12 + length);
    }
    // Equality also shows that a round's last chunk stops at the end of the file and is not filled
    // up from its beginning.
    EXPECT_EQ(loop, Bytes(file.begin(), file.end()));
    // One above the level pauses the stream and the level itself lets it go on, so the two sends
    // pin down the exact limit.
    Send(ZVM_VIDEO_BUFFERLEVEL, {samplegateway::kMpegPauseLevel + 1}, window.GetId());
    RunAt(5000);
    EXPECT_EQ(window.Of(ZVM_VIDEO_MPEGDATA).size(), chunks.size());
    Send(ZVM_VIDEO_BUFFERLEVEL, {samplegateway::kMpegPauseLevel}, window.GetId());
    RunAt(5500);
    EXPECT_GT(window.Of(ZVM_VIDEO_MPEGDATA).size(), chunks.size());
}

TEST_F(SampleStreams, CameraSoundIsAToneUntilStoppedAndMovesAreAnsweredLate) {
    Connect();
    RunAt(0);
    // The window asks and gets the answer, while the sound goes to the sink named in the request.
    Send(ZVM_VIDEO_STARTAUDIOQ, {samplegateway::kTiledCamera, main.GetId()}, window.GetId());
    ASSERT_EQ(window.Of(ZVM_VIDEO_STARTAUDIOA).size(), 1u);
    EXPECT_EQ(window.Of(ZVM_VIDEO_STARTAUDIOA)[0].payload, samplegateway::StreamFormat());
    RunAt(0);
    RunAt(3000);  // past the tone's second: it loops
    // Chunks at 0, 40 and so on up to 3000 ms: 3000 / 40 + 1 = 76.
    EXPECT_EQ(main.Of(ZVM_AUDIO_STREAMPCM).size(), 76u);
    Send(ZVM_VIDEO_STOPAUDIO, {samplegateway::kTiledCamera, main.GetId()}, window.GetId());
    RunAt(4000);
    EXPECT_EQ(main.Of(ZVM_AUDIO_STREAMPCM).size(), 76u);

    Send(ZVM_VIDEO_CAMERALEFTQ, {samplegateway::kTiledCamera}, window.GetId());
    // The clock already stood at 4000 before the request was sent. This second run notices the
    // move, and the 300 ms count from here.
    RunAt(4000);  // seen
    RunAt(4299);
    EXPECT_TRUE(window.Of(ZVM_VIDEO_CAMERALEFTA).empty());
    RunAt(4300);
    EXPECT_EQ(window.Of(ZVM_VIDEO_CAMERALEFTA).size(), 1u);
}

TEST_F(SampleStreams, AnAlbumViewIsToldOfItsNextPictureEveryTenSeconds) {
    Connect();
    const uint16_t view = window.GetId();
    // Pictures pile up in the sink, so the newest one is the answer to this request.
    auto ask = [&] {
        Send(ZVM_PICTURES_GETALBUMPICTUREQ, {view, 2, 64, 48}, view);
        return window.Of(ZVM_PICTURES_PICTURE).back().payload;
    };
    const Bytes first = ask();
    RunAt(0);
    RunAt(9999);
    EXPECT_TRUE(window.Of(ZVM_PICTURES_NEXTPICTURE).empty());
    // Asking again within the ten seconds gives the same picture and does not restart the wait,
    // since the next turn still comes at 10000.
    EXPECT_EQ(ask(), first);
    RunAt(10000);
    EXPECT_EQ(window.Of(ZVM_PICTURES_NEXTPICTURE).size(), 1u);
    const Bytes second = ask();
    EXPECT_NE(second, first);
    RunAt(20000);
    EXPECT_EQ(window.Of(ZVM_PICTURES_NEXTPICTURE).size(), 2u);
    EXPECT_NE(ask(), second);
}

}  // namespace
