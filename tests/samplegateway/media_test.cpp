// The sample house's clips: each name gets a WAV file that the tablet's
// clip parser takes as 16-bit mono, with the sound that the name calls for;
// the connection sounds come as common encoders write them.
#include "samplegateway/media/media.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "av/soundclip.h"
#include "core/zvserver.h"
#include "support/soundclip_peer.h"

namespace {

struct ClipCase {
    const char* name;
    uint32_t rate;
    const char* firstChunkAfterFormat;
    size_t chunkAt;
    int minMs;
    int maxMs;
};

TEST(SampleClips, EveryNameGivesAPlayableFileOfItsSound) {
    CZVServer server(ZVVariant::Tablet);
    const ClipCase cases[] = {
        {"click1.wav", 11025, "data", 36, 5, 20},       {"CLICK2.WAV", 11025, "data", 36, 5, 20},
        {"bleep10.wav", 11025, "data", 36, 5, 20},      {"connect.wav", 11025, "LIST", 36, 250, 320},
        {"disconnect.wav", 8000, "fact", 38, 250, 320},  // mu-law: an 18-byte format chunk
        {"chime.wav", 11025, "data", 36, 100, 200},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const samplegateway::Bytes file = samplegateway::ClipFile(c.name);
        ASSERT_GE(file.size(), 44u);
        EXPECT_EQ(std::memcmp(file.data(), "RIFF", 4), 0);
        EXPECT_EQ(std::memcmp(file.data() + c.chunkAt, c.firstChunkAfterFormat, 4), 0);
        CSoundClip clip(server, c.name);
        clip.TakeFile(file.data(), static_cast<int32_t>(file.size()));
        ASSERT_TRUE(clip.IsPlayable());
        EXPECT_EQ(CSoundClipTestPeer::Format(clip).samplesPerSec, c.rate);
        EXPECT_EQ(CSoundClipTestPeer::Format(clip).channels, 1);
        EXPECT_EQ(CSoundClipTestPeer::Format(clip).bitsPerSample, 16);
        const int ms = static_cast<int>(CSoundClipTestPeer::DataLength(clip) / 2 * 1000 / static_cast<int64_t>(c.rate));
        EXPECT_GE(ms, c.minMs);
        EXPECT_LE(ms, c.maxMs);
    }
    // The two connection sounds are different tunes.
    EXPECT_NE(samplegateway::ClipFile("connect.wav"), samplegateway::ClipFile("disconnect.wav"));
}

}  // namespace
