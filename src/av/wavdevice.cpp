/*
 * Plays and records PCM through the platform's wave back end. Write and AddRecordBuffer submit
 * buffers that stay in a stream until the back end returns them; its callbacks only queue the
 * headers, and ProcessOutput and ProcessInput deal with them later. Poll therefore has to run
 * regularly: it drains both queues, closes an ended output and refills the recording. Stopping
 * resets the back end, drains for a limited time and then closes.
 */
#include "av/wavdevice.h"

#include <algorithm>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/report.h"
#include "platform/wake.h"
#include "platform/wave.h"

namespace {

constexpr uint32_t kFullChannel = 65535;
// Record buffers hold 1/25 s.
constexpr uint32_t kRecordPerSecond = 25;

// The format tag needs no comparison, because Play lets only PCM reach this point or
// m_outputFormat.
bool SameShape(const platform::WaveFormat& a, const platform::WaveFormat& b) {
    return a.samplesPerSec == b.samplesPerSec && a.channels == b.channels && a.bitsPerSample == b.bitsPerSample;
}

}  // namespace

// Presence is tested once here; without a device the playing and recording calls do nothing.
CWavDevice::CWavDevice() : m_present(platform::Wave().HasDevice()), m_lastWrite(platform::GetTickCount()) {}

CWavDevice::~CWavDevice() {
    CWavDevice::StopPlay();
    CWavDevice::StopRecord();
}

int CWavDevice::GetVolume() {
    if (!m_present) return 0;
    const uint32_t left = platform::Wave().GetVolume() & kFullChannel;
    // The 2048 makes up for the rounding in SetVolume: 1 percent is stored as 655, and 65500 /
    // 65535 alone would read back as 0.
    const int percent = static_cast<int>((left * 100 + 2048) / kFullChannel);
    if (percent > 100) ReportAssert(__FILE__, 33, AssertReach::kLocal);
    return percent;
}

void CWavDevice::SetVolume(int percent) {
    if (!m_present) return;
    const int64_t value = std::clamp<int64_t>((int64_t{percent} * kFullChannel + 50) / 100, 0, kFullChannel);
    // The factor copies the 16-bit value into both halves, one for each channel.
    platform::Wave().SetVolume(static_cast<uint32_t>(value) * 0x10001);
}

int CWavDevice::Play(const platform::WaveFormat* format, int volume) {
    if (!format || !m_present) return 0;
    // Every back end plays PCM only; other samples would sound as noise.
    if (format->formatTag != platform::WaveFormat::kPcm) return 0;
    // An open output of the same shape is reused without closing it. A negative volume leaves the
    // current one alone.
    if (m_output && SameShape(*format, m_outputFormat)) {
        // A stream that ended (or stopped accepting) is followed by a new one.
        if (m_endOfStream || !m_accepting) {
            m_accepting = true;
            m_endOfStream = 0;
            m_bytesPlayed = 0;
        }
        if (volume >= 0) SetVolume(volume);
        return 1;
    }
    if (m_output) {
        // A stream of another shape that has not ended keeps the device, and the new one is
        // refused.
        if (!m_endOfStream) return 0;
        CWavDevice::StopPlay();
    }
    m_bytesPlayed = 0;
    m_endOfStream = 0;
    m_outputFormat = *format;
    m_playStream.GetFormat() = *format;
    if (format->extraSize != 0) ReportAssert(__FILE__, 65, AssertReach::kLocal);
    m_output = platform::Wave().OpenOutput(*format, OutputDone, this);
    if (!m_output) return 0;
    m_accepting = true;
    if (volume >= 0) SetVolume(volume);
    return 1;
}

int CWavDevice::Write(const uint8_t* data, int32_t length) {
    // Stamped even when the data is dropped below; Poll counts the delay before closing from here.
    m_lastWrite = platform::GetTickCount();
    if (!m_accepting || !m_output) return kWriteDone;
    // The sound system plays its buffers as one run of bytes: a frame cut short at the end of a
    // write would shift every later sample by its bytes (a 16-bit sample into the next, a stereo
    // frame into the other channel). Each write starts on a frame, and its cut frame is dropped.
    const auto frame = static_cast<int32_t>(m_outputFormat.FrameBytes());
    const int32_t whole = length - length % frame;
    if (whole <= 0) return kWriteDone;
    // The buffer is in the stream before the sound system may hand it back.
    CWaveBuffer* buffer = m_playStream.AddCopy(data, whole);
    // The copy belongs to the stream from here on, so every refusal below has to detach it.
    if (!buffer) return kWriteFailed;
    const platform::WaveSubmit result = platform::Wave().Submit(m_output, buffer->GetHeader());
    if (result == platform::WaveSubmit::Taken) return kWriteDone;
    // Must come before StopPlay, which waits for the stream to empty: a buffer the back end never
    // took would not come back.
    m_playStream.Detach(buffer);  // the refused buffer goes
    if (result == platform::WaveSubmit::NoMemory) return kWriteLost;
    CWavDevice::StopPlay();
    return kWriteFailed;
}

int32_t CWavDevice::RecordBufferSize(const platform::WaveFormat& format) {
    const uint32_t align = format.blockAlign;
    if (align == 0) return 0;
    const uint64_t quarter = format.avgBytesPerSec / kRecordPerSecond;
    // Rounds up to whole frames: 22250 bytes per second gives 890, which becomes 892 with 4-byte
    // frames. A rate below 25 bytes per second gives 0, which callers treat as failure.
    const uint64_t size = (quarter + align - 1) / align * align;
    return size > 0 && size <= INT32_MAX ? static_cast<int32_t>(size) : 0;
}

int CWavDevice::StartRecord(CAStream* target) {
    if (!m_present || !target) return 0;
    if (m_input) StopRecord();
    ResetLevel();
    const platform::WaveFormat& format = target->GetFormat();
    if (format.formatTag != platform::WaveFormat::kPcm) ReportAssert(__FILE__, 106, AssertReach::kLocal);
    if (RecordBufferSize(format) == 0) return 0;
    m_inputFormat = format;
    m_recordStream.GetFormat() = format;
    // Set before the buffers are added, as AddRecordBuffer refuses to work without a target.
    m_recordTarget = target;
    m_input = platform::Wave().OpenInput(format, InputDone, this);
    if (!m_input) {
        // Cleared by hand because StopRecord returns early when no input is open.
        m_recordTarget = nullptr;
        return 0;
    }
    for (int i = 0; i < kRecordBuffers; ++i) {
        if (!AddRecordBuffer()) {
            StopRecord();
            return 0;
        }
    }
    if (!platform::Wave().StartInput(m_input)) {
        StopRecord();
        return 0;
    }
    return 1;
}

int CWavDevice::AddRecordBuffer() {
    if (!m_recordTarget || !m_input) return 0;
    CWaveBuffer* buffer = m_recordStream.AddEmpty();
    if (!buffer) return 0;
    if (!buffer->SetSize(RecordBufferSize(m_inputFormat)) ||
        !platform::Wave().AddInputBuffer(m_input, buffer->GetHeader())) {
        m_recordStream.Detach(buffer);  // the refused buffer goes
        return 0;
    }
    return 1;
}

int CWavDevice::GetLevel() const {
    int sum = 0;
    for (uint8_t level : m_levels) sum += level;
    // Divides by all slots, filled or not, so the level climbs gradually after a reset.
    return sum / kLevelSlots;
}

void CWavDevice::ResetLevel() {
    std::fill(std::begin(m_levels), std::end(m_levels), 0);
    m_levelIndex = 0;
}

// 16-bit sound is measured by its peak, 8-bit by its mean distance from the midpoint 128. Both end
// at 100: a peak of 32768 / 327 gives 100, and a mean distance of 128 gives 128 * 100 / 128. Other
// widths leave the slots untouched.
void CWavDevice::MeasureLevel(const platform::WaveFormat& format, const uint8_t* data, uint32_t length) {
    int level = 0;
    if (format.bitsPerSample == 16) {
        uint32_t peak = 0;
        for (uint32_t i = 0; i + 1 < length; i += 2)
            peak = std::max<uint32_t>(peak, std::abs(static_cast<int16_t>(data[i] | data[i + 1] << 8)));
        level = static_cast<int>(peak / 327);
    } else if (format.bitsPerSample == 8) {
        uint64_t sum = 0;
        for (uint32_t i = 0; i < length; ++i) sum += std::abs(data[i] - 128);
        level = length ? static_cast<int>(std::min<uint64_t>(sum / length * 100 / 128, 100)) : 0;
    } else {
        return;
    }
    m_levels[m_levelIndex] = static_cast<uint8_t>(level);
    m_levelIndex = (m_levelIndex + 1) % kLevelSlots;
}

void CWavDevice::OnBufferReleased(WaveSide side, const platform::WaveHeader& header) {
    if (side == WaveSide::Output) {
        m_bytesPlayed += header.bufferLength;
        MeasureLevel(m_outputFormat, header.data, header.bufferLength);
    } else {
        // A recording buffer may come back partly filled, so only the recorded bytes count.
        MeasureLevel(m_inputFormat, header.data, std::min(header.bytesRecorded, header.bufferLength));
    }
}

void CWavDevice::OutputDone(void* instance, platform::WaveHeader* header) {
    static_cast<CWavDevice*>(instance)->m_playStream.QueueDone(header);
}

void CWavDevice::InputDone(void* instance, platform::WaveHeader* header) {
    static_cast<CWavDevice*>(instance)->m_recordStream.QueueDone(header);
}

void CWavDevice::ProcessOutput() { m_playStream.ProcessDone(WaveSide::Output, nullptr, this); }
void CWavDevice::ProcessInput() { m_recordStream.ProcessDone(WaveSide::Input, m_recordTarget, this); }

void CWavDevice::Poll() {
    if (!m_present) return;
    ProcessOutput();
    ProcessInput();
    // The output stays open for a while after the last write, so a following sound of the same
    // shape can reuse it.
    if (m_output && m_endOfStream && m_playStream.IsEmpty()) {
        if (platform::TicksSince(m_lastWrite) > kEndCloseMs) {
            m_endOfStream = 0;
            CWavDevice::StopPlay();
        } else {
            // The test above is strictly greater, so one tick past the limit is the first moment
            // at which it succeeds.
            platform::WakeAt(m_lastWrite + kEndCloseMs + 1, "sound device closed");
        }
    }
    // Replaces at most one missing buffer per call.
    if (m_input && m_recordStream.GetCount() < kRecordBuffers) AddRecordBuffer();
}

bool CWavDevice::HasTimeLeft(uint32_t start, uint32_t limit) const { return platform::TicksSince(start) < limit; }

// Refuses further writes first, then resets the output so the back end returns its buffers. The
// loop drains before it tests the time, so the queue is processed at least once.
void CWavDevice::StopPlay() {
    m_accepting = false;
    if (!m_present || !m_output) return;
    platform::Wave().ResetOutput(m_output);
    const uint32_t start = platform::GetTickCount();
    for (;;) {
        ProcessOutput();
        if (m_playStream.IsEmpty() || !HasTimeLeft(start, kStopPlayWaitMs)) break;
        platform::Sleep(kWaitStepMs);
    }
    if (!m_playStream.IsEmpty()) ReportAssert(__FILE__, 213, AssertReach::kLocal);
    CloseOutput();
}

void CWavDevice::CloseOutput() {
    platform::Wave().CloseOutput(m_output);
    // Collects headers that were returned while the output was closing.
    ProcessOutput();
    m_output = 0;
}

void CWavDevice::StopRecord() {
    if (!m_present || !m_input) return;
    // Cleared first, so the buffers drained below are processed with a null target and
    // AddRecordBuffer adds no new ones.
    m_recordTarget = nullptr;
    ResetLevel();
    platform::Wave().StopInput(m_input);
    platform::Wave().ResetInput(m_input);
    const uint32_t start = platform::GetTickCount();
    for (;;) {
        ProcessInput();
        if (m_recordStream.IsEmpty() || !HasTimeLeft(start, kStopRecordWaitMs)) break;
        platform::Sleep(kWaitStepMs);
    }
    if (!m_recordStream.IsEmpty()) ReportAssert(__FILE__, 235, AssertReach::kLocal);
    CloseInput();
}

void CWavDevice::CloseInput() {
    const uint32_t start = platform::GetTickCount();
    // Closing can fail, so each retry resets and drains again. This wait has its own start time,
    // apart from the one in StopRecord, and the handle is given up when it runs out.
    while (!platform::Wave().CloseInput(m_input) && HasTimeLeft(start, kStopRecordWaitMs)) {
        platform::Wave().ResetInput(m_input);
        ProcessInput();
        platform::Sleep(kWaitStepMs);
    }
    ProcessInput();
    m_input = 0;
}
