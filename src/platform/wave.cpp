/*
 * Holds the process-wide sound backend, the wire form of the wave format and the scaling of
 * samples by volume. Wave() falls back to g_noWaveDevice, so its callers need no null check,
 * whereas InstalledWaveBackend can return null. The little-endian helpers serve both the format
 * record and the 16-bit samples.
 */
#include "platform/wave.h"

#include <atomic>
#include <cstring>

#include "platform/serviceslot.h"

namespace platform {

namespace {

ServiceSlot<WaveBackend> g_wave;

// Shifting single bytes together makes the result independent of the host's byte order and of
// alignment: 0x44, 0xAC reads as 0xAC44.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Read32(const uint8_t* p) { return Read16(p) | static_cast<uint32_t>(Read16(p + 2)) << 16; }
void Write16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Write32(uint8_t* p, uint32_t v) {
    Write16(p, static_cast<uint16_t>(v));
    Write16(p + 2, static_cast<uint16_t>(v >> 16));
}

constexpr uint32_t kFullVolume = 0xFFFF;

// The sound system while no backend is installed: no device, so every open fails.
class NoWaveDevice : public WaveBackend {
public:
    bool HasDevice() override { return false; }
    WaveHandle OpenOutput(const WaveFormat&, WaveDoneCallback, void*) override { return 0; }
    WaveSubmit Submit(WaveHandle, WaveHeader*) override { return WaveSubmit::Failed; }
    void ResetOutput(WaveHandle) override {}
    void CloseOutput(WaveHandle) override {}
    void SetVolume(uint32_t leftRight) override { m_volume.store(leftRight); }
    uint32_t GetVolume() override { return m_volume.load(); }
    WaveHandle OpenInput(const WaveFormat&, WaveDoneCallback, void*) override { return 0; }
    bool AddInputBuffer(WaveHandle, WaveHeader*) override { return false; }
    bool StartInput(WaveHandle) override { return false; }
    void StopInput(WaveHandle) override {}
    void ResetInput(WaveHandle) override {}
    bool CloseInput(WaveHandle) override { return true; }

private:
    // Both channels start at full volume. It is atomic so that it can be set and read from
    // different threads.
    std::atomic<uint32_t> m_volume{0xFFFFFFFF};
};

NoWaveDevice g_noWaveDevice;

}  // namespace

WaveFormat WaveFormat::FromBytes(const uint8_t* bytes) {
    WaveFormat format;
    // Each field is read at its own wire offset; the struct cannot be copied over as a block,
    // because alignment normally pads it beyond 18 bytes.
    format.formatTag = Read16(bytes);
    format.channels = Read16(bytes + 2);
    format.samplesPerSec = Read32(bytes + 4);
    format.avgBytesPerSec = Read32(bytes + 8);
    format.blockAlign = Read16(bytes + 12);
    format.bitsPerSample = Read16(bytes + 14);
    format.extraSize = Read16(bytes + 16);
    return format;
}

void WaveFormat::ToBytes(uint8_t* bytes) const {
    Write16(bytes, formatTag);
    Write16(bytes + 2, channels);
    Write32(bytes + 4, samplesPerSec);
    Write32(bytes + 8, avgBytesPerSec);
    Write16(bytes + 12, blockAlign);
    Write16(bytes + 14, bitsPerSample);
    Write16(bytes + 16, extraSize);
}

bool WaveFormat::IsPlayableShape() const {
    return (bitsPerSample == 8 || bitsPerSample == 16) && channels > 0 && channels <= kMostChannels;
}

uint32_t WaveFormat::FrameBytes() const {
    // Two channels of 16 bits give 4. One channel of 4 bits gives 0, which is raised to 1 so that
    // the result can serve as a divisor.
    const uint32_t bytes = uint32_t{channels} * bitsPerSample / 8;
    return bytes > 0 ? bytes : 1;
}

WaveBackend* InstalledWaveBackend() { return g_wave.Installed(); }

WaveBackend* InstallWaveBackend(WaveBackend* backend) { return g_wave.Install(backend); }

WaveBackend& Wave() { return g_wave.InstalledOr(g_noWaveDevice); }

void CopyWithVolume(const WaveFormat& format, uint32_t leftRight, const uint8_t* source, uint8_t* target,
                    uint32_t count) {
    if (count == 0) return;
    const int32_t left = static_cast<int32_t>(leftRight & kFullVolume);
    const int32_t right = static_cast<int32_t>(leftRight >> 16);
    const bool stereo = format.channels >= 2;
    // With one channel the right half of the volume is ignored, so it cannot prevent the plain
    // copy.
    const bool full = left == static_cast<int32_t>(kFullVolume) && (!stereo || right == left);
    if (full || (format.bitsPerSample != 8 && format.bitsPerSample != 16)) {
        std::memmove(target, source, count);
        return;
    }
    // Samples are interleaved, so i % channels is the channel. Channel 1 takes the right volume
    // and every other one the left, also beyond two channels. Counting starts at 0, so source must
    // begin on a frame boundary or the sides swap.
    auto volumeOf = [&](uint32_t sample) { return stereo && sample % format.channels == 1 ? right : left; };
    if (format.bitsPerSample == 8) {
        // Silence is 128, so it is taken off before scaling and added back: 228 at volume 32767
        // becomes 100 * 32767 / 65535 = 49, stored as 177.
        for (uint32_t i = 0; i < count; ++i)
            target[i] = static_cast<uint8_t>((source[i] - 128) * volumeOf(i) / static_cast<int32_t>(kFullVolume) + 128);
        return;
    }
    const uint32_t samples = count / 2;
    for (uint32_t i = 0; i < samples; ++i) {
        // The cast to int16_t restores the sign. The largest product, -32768 * 65535 =
        // -2147450880, still fits int32_t.
        const int32_t value = static_cast<int16_t>(Read16(source + 2 * i));
        Write16(target + 2 * i, static_cast<uint16_t>(value * volumeOf(i) / static_cast<int32_t>(kFullVolume)));
    }
    // An odd count ends in half a sample, which is copied unscaled so that all count bytes of
    // target are written.
    if (count % 2) target[count - 1] = source[count - 1];
}

}  // namespace platform
