#include <gtest/gtest.h>

#include "av/av_fixture.h"
#include "support/assert_counter.h"
#include "support/wait.h"

namespace {

using platform::WaveSubmit;

class WavDeviceTest : public WaveFixture {
protected:
    // A member of the derived class is built after the WaveFixture base and destroyed before it,
    // so what the base holds outlives the device.
    CWavDevice device;
    // 882 bytes are 441 samples of 16 bits, or 40 ms at 11025 Hz, the same size RecordBufferSize
    // gives for that format.
    std::vector<uint8_t> block = std::vector<uint8_t>(882, 0x10);

    // Queues a block only after a successful Play. Without one the block is dropped and the result
    // is still kWriteDone, so tests that need it queued also look at the backend.
    int WriteBlock() { return device.Write(block.data(), static_cast<int32_t>(block.size())); }
};

TEST_F(WavDeviceTest, VolumeIsKeptByTheBackendInBothChannels) {
    const struct {
        int percent;
        uint32_t device;
        // Percentages are clamped to 0..100 and scaled to 16 bits, the same value in each half: 50
        // gives 0x8000 twice, and reads back as 50 without drifting through rounding.
        int readBack;
    } cases[] = {{-5, 0, 0}, {150, 0xFFFFFFFF, 100}, {50, 0x80008000, 50}, {0, 0, 0}, {100, 0xFFFFFFFF, 100}};
    for (const auto& c : cases) {
        device.SetVolume(c.percent);
        EXPECT_EQ(backend.GetVolume(), c.device) << c.percent;
        EXPECT_EQ(device.GetVolume(), c.readBack) << c.percent;
    }
}

TEST_F(WavDeviceTest, PlayKeepsARunningStreamAndSwitchesAnEndedOne) {
    ASSERT_EQ(device.Play(&format, 100), 1);
    ASSERT_EQ(WriteBlock(), CWavDevice::kWriteDone);
    // Same shape: only the volume changes, the queued data keeps playing.
    EXPECT_EQ(device.Play(&format, 50), 1);
    EXPECT_EQ(backend.QueuedOutput(), 1);
    EXPECT_EQ(backend.GetVolume(), 0x80008000u);
    // Another format is refused until the stream has ended.
    const platform::WaveFormat other = Pcm(8000);
    // The refusal comes from the running stream alone: the same call succeeds below once the end
    // is marked.
    EXPECT_EQ(device.Play(&other, -1), 0);
    EXPECT_EQ(backend.OutputFormat().samplesPerSec, 11025u);
    device.MarkEndOfStream();
    EXPECT_EQ(device.Play(&other, -1), 1);
    EXPECT_EQ(backend.OutputFormat().samplesPerSec, 8000u);
    EXPECT_EQ(backend.OutputOpens(), 2);
    // The block queued in the old format was never completed, yet nothing is pending: switching
    // formats gives up what was still queued.
    EXPECT_EQ(device.GetPendingPlaySeconds(), 0.0);
    EXPECT_EQ(device.Play(nullptr, 0), 0);
}

TEST_F(WavDeviceTest, ASameFormatPlayAfterAnEndedStreamAcceptsTheNextOne) {
    ASSERT_EQ(device.Play(&format, 100), 1);
    WriteBlock();
    device.MarkEndOfStream();
    device.StopAccepting();
    backend.CompleteAll();
    device.Poll();
    ASSERT_EQ(device.GetBytesPlayed(), 882u);
    // The format is unchanged, but this Play must still start a new stream: it takes writes again
    // after StopAccepting, counts played bytes from 0 and drops the end mark.
    ASSERT_EQ(device.Play(&format, 100), 1);
    EXPECT_TRUE(device.IsPlaying());
    EXPECT_EQ(device.GetBytesPlayed(), 0u);
    WriteBlock();
    EXPECT_EQ(backend.QueuedOutput(), 1);
    // The end mark was cleared: the output stays open however long it is quiet.
    clock.Advance(5000);
    backend.CompleteAll();
    device.Poll();
    EXPECT_TRUE(device.IsOutputOpen());
}

TEST_F(WavDeviceTest, OnlyPcmIsPlayedAndARefusalKeepsTheRunningStream) {
    ASSERT_EQ(device.Play(&format, 100), 1);
    ASSERT_EQ(WriteBlock(), CWavDevice::kWriteDone);
    // With the end marked, a new sample rate alone would be accepted, so each refusal below can
    // only come from the format tag. The refused call must not apply its volume of 20 either.
    device.MarkEndOfStream();
    for (uint16_t tag : {platform::WaveFormat::kALaw, platform::WaveFormat::kMuLaw, uint16_t{0xFFFE}, uint16_t{0}}) {
        platform::WaveFormat coded = Pcm(8000, 8);
        coded.formatTag = tag;
        EXPECT_EQ(device.Play(&coded, 20), 0) << tag;
        EXPECT_EQ(backend.OutputFormat().samplesPerSec, 11025u) << tag;
        EXPECT_EQ(backend.QueuedOutput(), 1) << tag;
    }
    EXPECT_EQ(backend.OutputOpens(), 1);
    EXPECT_EQ(backend.GetVolume(), 0xFFFFFFFFu);
}

// A device whose stop tells others, as the gateway's player does: only an
// explicit stop may reach it.
class TellingDevice : public CWavDevice {
public:
    void StopPlay() override {
        ++tellings;
        CWavDevice::StopPlay();
    }
    int tellings = 0;
};

// Takes the three ways the device closes or reopens its output by itself: quiet time, a format
// switch and a failed write. None may go through the virtual StopPlay, or the override would tell
// others of a stop nobody asked for.
TEST_F(WavDeviceTest, TheDeviceClosesWithItsOwnStop) {
    TellingDevice telling;
    const platform::WaveFormat other = Pcm(22050, 16, 2);
    // An ended stream closes after the quiet time.
    ASSERT_EQ(telling.Play(&format, 100), 1);
    telling.MarkEndOfStream();
    clock.Advance(CWavDevice::kEndCloseMs + 1);
    telling.Poll();
    EXPECT_FALSE(telling.IsOutputOpen());
    // A new format follows an ended stream.
    ASSERT_EQ(telling.Play(&format, 100), 1);
    telling.MarkEndOfStream();
    ASSERT_EQ(telling.Play(&other, 100), 1);
    EXPECT_EQ(backend.OutputFormat().samplesPerSec, 22050u);
    // A write the sound system refuses.
    backend.SetSubmitResult(WaveSubmit::Failed);
    // 4 bytes are one whole frame of the 16-bit stereo format now open.
    EXPECT_EQ(telling.Write(block.data(), 4), CWavDevice::kWriteFailed);
    EXPECT_FALSE(telling.IsOutputOpen());
    EXPECT_EQ(telling.tellings, 0);
}

TEST_F(WavDeviceTest, WriteResults) {
    EXPECT_EQ(WriteBlock(), CWavDevice::kWriteDone);  // not playing: dropped
    EXPECT_EQ(backend.QueuedOutput(), 0);
    ASSERT_EQ(device.Play(&format, 100), 1);
    // Running out of memory costs only this block and leaves the output open, while Failed closes
    // it. A caller can go on after kWriteLost.
    backend.SetSubmitResult(WaveSubmit::NoMemory);
    EXPECT_EQ(WriteBlock(), CWavDevice::kWriteLost);
    EXPECT_TRUE(device.IsOutputOpen());
    EXPECT_EQ(device.GetPendingPlaySeconds(), 0.0);
    backend.SetSubmitResult(WaveSubmit::Failed);
    EXPECT_EQ(WriteBlock(), CWavDevice::kWriteFailed);
    EXPECT_FALSE(device.IsOutputOpen());
    EXPECT_FALSE(backend.IsOutputOpen());
    backend.SetSubmitResult(WaveSubmit::Taken);
    // After the failure the device is back to not playing, so the block is dropped and reported as
    // done. kWriteDone alone does not prove that anything was queued.
    EXPECT_EQ(WriteBlock(), CWavDevice::kWriteDone);
    EXPECT_EQ(backend.QueuedOutput(), 0);
}

TEST_F(WavDeviceTest, AnEndedOutputClosesOnlyAfter2000MsWithoutWrites) {
    for (uint32_t wait : {1999u, 2001u}) {
        ASSERT_EQ(device.Play(&format, 100), 1);
        WriteBlock();
        device.MarkEndOfStream();
        backend.CompleteAll();
        clock.Advance(wait);
        device.Poll();
        EXPECT_EQ(device.IsOutputOpen(), wait < 2000) << wait;
        // The first round ends with the output still open, so it is stopped here to let the second
        // round start from a closed one.
        device.StopPlay();
    }
}

TEST_F(WavDeviceTest, StopPlayReclaimsEveryBufferTheBackendHandsBack) {
    ASSERT_EQ(device.Play(&format, 100), 1);
    for (int i = 0; i < 5; ++i) WriteBlock();
    device.StopPlay();
    EXPECT_EQ(device.GetPendingPlaySeconds(), 0.0);
    EXPECT_FALSE(backend.IsOutputOpen());
    EXPECT_FALSE(device.IsPlaying());
    // The five blocks come back unplayed: stopping discards queued sound and does not wait for it.
    EXPECT_EQ(backend.Played().size(), 0u);
}

TEST_F(WavDeviceTest, PlayedSamplesCarryTheVolume) {
    ASSERT_EQ(device.Play(&format, 50), 1);
    const auto bytes = Samples16({1000, -1000, 32767});
    device.Write(bytes.data(), 6);
    backend.CompleteAll();
    // Half volume scales by 0x8000 / 0x10000, and the fraction is cut off: 32767 becomes 16383.5
    // and then 16383.
    const std::vector<int16_t> expected{500, -500, 16383};
    EXPECT_EQ(backend.PlayedSamples(), expected);
}

// A buffer holds 40 ms, made up to whole blocks: 22075 bytes per second give 883, which becomes
// 884 with blocks of 4. A block size of 0 gives 0 instead of a division by zero.
TEST_F(WavDeviceTest, RecordBufferSizes) {
    const struct {
        platform::WaveFormat format;
        int32_t size;
    } cases[] = {{Pcm(11025), 882},
                 {Pcm(8000), 640},
                 {Pcm(44100, 16, 2), 7056},
                 {{.formatTag = 1, .avgBytesPerSec = 22075, .blockAlign = 4}, 884},
                 {{.formatTag = 1, .avgBytesPerSec = 8000, .blockAlign = 0}, 0}};
    for (const auto& c : cases) EXPECT_EQ(CWavDevice::RecordBufferSize(c.format), c.size) << c.format.avgBytesPerSec;
}

TEST_F(WavDeviceTest, RecordsIntoTheTargetUntilStopped) {
    CAStream target;
    target.GetFormat() = format;
    backend.SetInputSignal([](uint64_t i) { return static_cast<int16_t>(i); });
    ASSERT_EQ(device.StartRecord(&target), 1);
    EXPECT_EQ(backend.QueuedInput(), CWavDevice::kRecordBuffers);
    backend.FillAll();
    device.Poll();
    ASSERT_EQ(target.GetCount(), CWavDevice::kRecordBuffers);
    auto* first = static_cast<CWaveBuffer*>(target.GetHead());
    EXPECT_EQ(first->GetLength(), 882);
    // The signal's samples count up from 0, so byte 2 is the low byte of the second sample, which
    // is 1.
    EXPECT_EQ(first->GetData()[2], 1);
    // One buffer is given back to the sound system per poll.
    EXPECT_EQ(backend.QueuedInput(), 1);
    // A record buffer still out when the input closes is reported.
    const testsupport::AssertCounter asserts;
    device.StopRecord();
    EXPECT_FALSE(backend.IsInputOpen());
    EXPECT_EQ(asserts.Count(), 0);
    // The buffer still queued at the stop came back without being added to the target as recorded
    // sound.
    EXPECT_EQ(target.GetCount(), CWavDevice::kRecordBuffers);
}

TEST_F(WavDeviceTest, ARecordStartThatFailsHalfWayLeavesTheInputClosed) {
    CAStream target;
    target.GetFormat() = format;
    backend.SetSubmitResult(WaveSubmit::Failed);
    EXPECT_EQ(device.StartRecord(&target), 0);
    EXPECT_FALSE(backend.IsInputOpen());
    EXPECT_FALSE(device.IsInputOpen());
    target.GetFormat().blockAlign = 0;
    // Submits succeed again, so only the block size of 0 is left to refuse the start.
    backend.SetSubmitResult(WaveSubmit::Taken);
    EXPECT_EQ(device.StartRecord(&target), 0);
    EXPECT_FALSE(backend.IsInputOpen());
}

TEST_F(WavDeviceTest, LevelRingAveragesTheLastFourBuffers) {
    const auto loud = Samples16(std::vector<int16_t>(100, -32768));
    const auto quiet = Samples16(std::vector<int16_t>(100, 0));
    for (int i = 0; i < 4; ++i) device.MeasureLevel(format, loud.data(), 200);
    EXPECT_EQ(device.GetLevel(), 100);
    device.MeasureLevel(format, quiet.data(), 200);
    // Three buffers at 100 and one at 0 average 75: the new one replaced the oldest.
    EXPECT_EQ(device.GetLevel(), 75);
    // 8-bit sound at full swing stays within 0..100.
    const std::vector<uint8_t> swing{0, 255, 0, 255};
    device.ResetLevel();
    for (int i = 0; i < 4; ++i) device.MeasureLevel(Pcm(8000, 8), swing.data(), 4);
    // 8-bit samples lie around 128, so 0 and 255 are 128 and 127 away. Their mean of 127.5 out of
    // 128 is cut to 99.
    EXPECT_EQ(device.GetLevel(), 99);
    device.MeasureLevel(Pcm(8000, 8), swing.data(), 0);
    // An empty buffer enters the ring as silence, so three loud ones and a 0 give 74.
    EXPECT_EQ(device.GetLevel(), 74);
}

// Uses its own clock and a backend built with false, not the fixture, because here there is no
// sound device to open.
TEST(WavDeviceAbsent, EveryOperationAnswers0) {
    testsupport::VirtualClock clock;
    testsupport::NullWaveBackend backend(false);
    CWavDevice device;
    const platform::WaveFormat format = Pcm(11025);
    CAStream target;
    target.GetFormat() = format;
    EXPECT_EQ(device.Play(&format, 50), 0);
    EXPECT_EQ(device.StartRecord(&target), 0);
    device.SetVolume(20);
    EXPECT_EQ(device.GetVolume(), 0);
    device.Poll();
    EXPECT_FALSE(device.IsOutputOpen());
}

TEST_F(WavDeviceTest, BuffersHandedBackFromTheBackendThreadAreFreedOnce) {
    backend.SetInstant(true);
    ASSERT_EQ(device.Play(&format, 100), 1);
    constexpr int kBuffers = 10000;
    const uint8_t piece[4] = {1, 0, 2, 0};
    for (int i = 0; i < kBuffers; ++i) {
        ASSERT_EQ(device.Write(piece, 4), CWavDevice::kWriteDone);
        // Polling only now and then lets finished buffers pile up, so reclaiming overlaps with new
        // writes and completions.
        if (i % 7 == 0) device.Poll();
    }
    ASSERT_TRUE(testsupport::WaitUntil([this] { return backend.Completed() >= kBuffers; }));
    // The loop last polled at i = 9996, so the three buffers written after it can only be
    // reclaimed here, and only once the backend has completed them all.
    device.Poll();
    EXPECT_EQ(device.GetPendingPlaySeconds(), 0.0);
    EXPECT_EQ(device.GetBytesPlayed(), 4u * kBuffers);
    EXPECT_EQ(backend.Played().size(), 4u * kBuffers);
}

}  // namespace
