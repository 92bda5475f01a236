#include "av/soundclip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "av/av_fixture.h"
#include "core/messages/mediamessages.h"
#include "gfx/shellservices.h"
#include "support/soundclip_peer.h"

namespace {

// A WAV file: RIFF header, a 16-byte fmt chunk, then `chunks` as given.
std::vector<uint8_t> WavFile(const platform::WaveFormat& format, const std::vector<uint8_t>& chunks) {
    std::vector<uint8_t> file{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0};
    uint8_t fmt[platform::WaveFormat::kWireSize];
    format.ToBytes(fmt);
    file.insert(file.end(), fmt, fmt + 16);
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

std::vector<uint8_t> Chunk(const char* tag, uint32_t size, size_t present) {
    std::vector<uint8_t> chunk(tag, tag + 4);
    for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<uint8_t>(size >> (8 * i)));
    for (size_t i = 0; i < present; ++i) chunk.push_back(static_cast<uint8_t>(i));
    return chunk;
}

// Mu-law samples at 8000 per second in frames of the channels.
platform::WaveFormat MuLaw(uint16_t channels) {
    platform::WaveFormat format = Pcm(8000, 8, channels);
    format.formatTag = platform::WaveFormat::kMuLaw;
    return format;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SoundClipTest : public WaveFixture {
protected:
    CZVServer server{ZVVariant::Tablet};
    CWavDevice device;
    CSoundClip clip{server, "click1.wav"};

    void SetUp() override { CSoundClip::SetDevice(&device); }
    void TearDown() override { CSoundClip::SetDevice(nullptr); }
};

TEST_F(SoundClipTest, WalksTheChunksToTheSamples) {
    const std::vector<uint8_t> fact{'f', 'a', 'c', 't', 4, 0, 0, 0, 9, 9, 9, 9};
    const std::vector<uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd size, padded
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        int32_t length;
    } cases[] = {
        {"data at 36", WavFile(format, Chunk("data", 1000, 1000)), 1000},
        {"size past the end", WavFile(format, Chunk("data", 1000, 900)), 900},
        {"fact then data", WavFile(format, Concat(fact, Chunk("data", 6, 6))), 6},
        {"odd chunk before data", WavFile(format, Concat(list, Chunk("data", 4, 4))), 4},
        {"cut to whole frames", WavFile(format, Chunk("data", 7, 7)), 6},
        {"size 0", WavFile(format, Chunk("data", 0, 8)), 0},
        {"one byte of a 16-bit frame", WavFile(format, Chunk("data", 1, 1)), 0},
        {"43 bytes", WavFile(format, Chunk("data", 4, 0)), 0},
        {"no data chunk", WavFile(format, Concat(fact, list)), 0},
        {"data chunk cut short", WavFile(format, Concat(fact, std::vector<uint8_t>{'d', 'a', 't', 'a', 6})), 0},
        {"24-bit PCM", WavFile(Pcm(8000, 24), Chunk("data", 6, 6)), 0},
        {"no channels", WavFile(Pcm(8000, 16, 0), Chunk("data", 6, 6)), 0},
        {"eight channels", WavFile(Pcm(8000, 16, 8), Chunk("data", 40, 40)), 32},
        {"nine channels", WavFile(Pcm(8000, 16, 9), Chunk("data", 36, 36)), 0},
        {"nine mu-law channels", WavFile(MuLaw(9), Chunk("data", 9, 9)), 0},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> file = c.file;
        if (std::strcmp(c.name, "43 bytes") == 0) file.resize(43);
        clip.TakeFile(file.data(), static_cast<int32_t>(file.size()));
        EXPECT_EQ(clip.IsPlayable(), c.length > 0) << c.name;
        EXPECT_EQ(CSoundClipTestPeer::DataLength(clip), c.length) << c.name;
    }
}

TEST_F(SoundClipTest, TakesTheFormatOnlyFromAWholeFormatChunk) {
    std::vector<uint8_t> file{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 14, 0, 0, 0};
    uint8_t fmt[platform::WaveFormat::kWireSize];
    format.ToBytes(fmt);
    file.insert(file.end(), fmt, fmt + 14);
    file = Concat(file, Chunk("data", 8, 8));
    clip.TakeFile(file.data(), static_cast<int32_t>(file.size()));
    EXPECT_FALSE(clip.IsPlayable());
    // The fields of the same 16 bytes in a chunk of 16 play.
    file[16] = 16;
    file.insert(file.begin() + 34, fmt + 14, fmt + 16);
    clip.TakeFile(file.data(), static_cast<int32_t>(file.size()));
    EXPECT_TRUE(clip.IsPlayable());
    EXPECT_EQ(CSoundClipTestPeer::Format(clip).samplesPerSec, 11025u);
    EXPECT_EQ(CSoundClipTestPeer::Format(clip).extraSize, 0);
}

TEST_F(SoundClipTest, PlaysItsSamplesAtTheClickVolumeAndCountsRequests) {
    EXPECT_EQ(clip.Play(ClipVolume::kClick), 0);  // no answer yet
    const auto samples = Samples16({2000, -2000, 400});
    const auto file = WavFile(format, Concat(Chunk("data", 6, 0), samples));
    CZVMSG answer(clip.GetId(), ZVM_SOUND_GETCLIPA);
    answer.WriteBytes(file.data(), static_cast<int32_t>(file.size()));
    clip.OnMessage(&answer);
    EXPECT_FALSE(server.IsRegistered(&clip));
    ASSERT_EQ(clip.Play(ClipVolume::kClick), 1);
    backend.CompleteAll();
    const std::vector<int16_t> expected{1000, -1000, 200};
    EXPECT_EQ(backend.PlayedSamples(), expected);
    EXPECT_EQ(CSoundClipTestPeer::PlayRequests(clip), 2);
    // The device closes once the clip has played out.
    clock.Advance(2001);
    device.Poll();
    EXPECT_FALSE(device.IsOutputOpen());
    CSoundClip::SetDevice(nullptr);
    EXPECT_EQ(clip.Play(ClipVolume::kAlert), 0);
}

}  // namespace

namespace {

std::vector<uint8_t> ReadDataFile(const std::string& name) {
    std::ifstream in(ZV_TEST_DATA_DIR "/wav/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A shell whose touch sounds play at full volume, so that the device plays
// the clip's bytes unchanged.
class FullVolumeShell : public CShellServices {
public:
    int GetClickVolume() override { return 100; }
};

class EncodedClips : public SoundClipTest {
protected:
    EncodedClips() : m_previousShell(InstallShellServices(&m_shell)) {}
    ~EncodedClips() override { InstallShellServices(m_previousShell); }

private:
    FullVolumeShell m_shell;
    CShellServices* m_previousShell;
};

// The files under tests/data/wav were made by ffmpeg 5.1 (F stands for
// "-hide_banner -loglevel error -y"):
//   ffmpeg $F -f lavfi -i sine=frequency=440:duration=0.05 -ar 8000 -ac 1 -c:a pcm_mulaw -fflags +bitexact mulaw_8k.wav
//   ffmpeg $F -f lavfi -i sine=frequency=440:duration=0.05 -ar 8000 -ac 1 -c:a pcm_alaw -fflags +bitexact alaw_8k.wav
//   ffmpeg $F -i mulaw_8k.wav -f s16le mulaw_8k.s16
//   ffmpeg $F -i alaw_8k.wav -f s16le alaw_8k.s16
//   ffmpeg $F -f lavfi -i sine=frequency=440:duration=0.02 -ar 11025 -ac 1 -c:a pcm_u8 -fflags +bitexact
//   u8_11k_mono.wav ffmpeg $F -f lavfi -i sine=frequency=440:duration=0.02 -ar 11025 -ac 2 -c:a pcm_u8 -fflags
//   +bitexact u8_11k_stereo.wav ffmpeg $F -f lavfi -i sine=frequency=440:duration=0.01 -ar 48000 -ac 2 -c:a pcm_s16le
//   -fflags +bitexact s16_48k_stereo.wav ffmpeg $F -f lavfi -i sine=frequency=440:duration=0.02 -ar 22050 -ac 1 -c:a
//   pcm_s16le s16_22k_list.wav head -c 1001 s16_48k_stereo.wav > s16_48k_stereo_cut.wav ffmpeg $F -f lavfi -i
//   sine=frequency=440:duration=0.002 -ar 8000 -ac 1 -c:a pcm_f32le -fflags +bitexact f32_8k.wav ffmpeg $F -f lavfi -i
//   sine=frequency=440:duration=0.002 -ar 8000 -ac 1 -c:a pcm_s24le -fflags +bitexact s24_8k.wav
// The G.711 files hold an 18-byte "fmt " chunk and a "fact" chunk, the
// samples at 58; without +bitexact a LIST chunk comes before "data" (samples
// at 78); the other PCM files hold theirs at 44. The 24-bit and float files
// are WAVE_FORMAT_EXTENSIBLE.
TEST_F(EncodedClips, PlayAsTheirEncoderDecodesThem) {
    const struct {
        const char* file;
        uint16_t channels;
        uint32_t rate;
        uint16_t bits;
        size_t samplesAt;  // 0: decoded into `decoded`; else the samples' offset in the file
        size_t length;
        const char* decoded;
    } cases[] = {
        {"mulaw_8k.wav", 1, 8000, 16, 0, 800, "mulaw_8k.s16"},
        {"alaw_8k.wav", 1, 8000, 16, 0, 800, "alaw_8k.s16"},
        {"u8_11k_mono.wav", 1, 11025, 8, 44, 221, nullptr},  // odd: a pad byte follows
        {"u8_11k_stereo.wav", 2, 11025, 8, 44, 442, nullptr},
        {"s16_48k_stereo.wav", 2, 48000, 16, 44, 1920, nullptr},
        {"s16_22k_list.wav", 1, 22050, 16, 78, 882, nullptr},
        {"s16_48k_stereo_cut.wav", 2, 48000, 16, 44, 956, nullptr},  // 957 bytes left, whole frames
        {"f32_8k.wav", 0, 0, 0, 0, 0, nullptr},
        {"s24_8k.wav", 0, 0, 0, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> file = ReadDataFile(c.file);
        ASSERT_FALSE(file.empty());
        backend.ClearPlayed();
        clip.TakeFile(file.data(), static_cast<int32_t>(file.size()));
        const int played = clip.Play(ClipVolume::kClick);
        backend.CompleteAll();
        ASSERT_EQ(played, c.length > 0 ? 1 : 0);
        if (!played) {
            EXPECT_FALSE(clip.IsPlayable());
            continue;
        }
        const platform::WaveFormat opened = backend.OutputFormat();
        EXPECT_EQ(opened.formatTag, platform::WaveFormat::kPcm);
        EXPECT_EQ(opened.channels, c.channels);
        EXPECT_EQ(opened.samplesPerSec, c.rate);
        EXPECT_EQ(opened.bitsPerSample, c.bits);
        EXPECT_EQ(opened.blockAlign, c.channels * c.bits / 8);
        const std::vector<uint8_t> expected =
            c.decoded ? ReadDataFile(c.decoded)
                      : std::vector<uint8_t>(file.begin() + static_cast<ptrdiff_t>(c.samplesAt),
                                             file.begin() + static_cast<ptrdiff_t>(c.samplesAt + c.length));
        EXPECT_EQ(expected.size(), c.length);
        EXPECT_EQ(backend.Played(), expected);
        // The next file opens its own format.
        device.StopPlay();
    }
}

}  // namespace
