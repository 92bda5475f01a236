/*
 * Simulates one output and one input line by queueing the caller's header pointers and returning
 * them through a callback. Submit and AddInputBuffer append to a line's queue; Step, run by a
 * worker thread about every millisecond, takes due buffers off the front, copying output into
 * m_played or writing the signal into input. One mutex guards both lines, the test controls and
 * the counters. Callbacks run with that mutex held, so they must not call back into this object. A
 * line must be open to take buffers, and input also needs StartInput before the clock fills it.
 */
#include "support/null_wave.h"

#include <chrono>

#include "platform/clock.h"

namespace testsupport {

using platform::WaveHandle;
using platform::WaveHeader;

// m_thread is declared last, so every other field is initialised before Run starts using it.
NullWaveBackend::NullWaveBackend(bool present)
    : m_present(present), m_previous(platform::InstallWaveBackend(this)), m_thread([this] { Run(); }) {}

NullWaveBackend::~NullWaveBackend() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, so the worker cannot miss the change between testing m_stop and
        // starting to wait.
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    platform::InstallWaveBackend(m_previous);
}

void NullWaveBackend::Run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        Step();
        // The wait releases the mutex so other calls can get in. It is timed because nothing
        // signals a move of the installed clock, which has to be polled.
        m_wake.wait_for(lock, std::chrono::milliseconds(1));
    }
}

uint32_t NullWaveBackend::DurationOf(const Line& line, const WaveHeader& header) {
    const uint32_t rate = line.format.avgBytesPerSec;
    // Playing time in whole milliseconds, rounded down: 320 bytes at 16000 bytes a second last 20.
    // The product is taken in 64 bits so that large buffers do not overflow, and a rate of zero
    // makes a buffer due at once.
    return rate ? static_cast<uint32_t>(uint64_t{header.bufferLength} * 1000 / rate) : 0;
}

bool NullWaveBackend::HeadDue(const Line& line, uint32_t now) const {
    // The unsigned difference stays right when the tick count wraps past zero.
    return !line.headers.empty() && (m_instant || now - line.headStart >= DurationOf(line, *line.headers.front()));
}

void NullWaveBackend::Step() {
    const uint32_t now = platform::GetTickCount();
    while (m_output.open && HeadDue(m_output, now)) {
        // Advancing by the duration rather than to now keeps consecutive buffers free of drift.
        // With two 20 ms buffers, a start at 100 and now at 145, both are handed back and the
        // start ends at 140. It must precede PlayHead, which removes the head.
        m_output.headStart += DurationOf(m_output, *m_output.headers.front());
        PlayHead();
    }
    while (m_input.open && m_input.started && HeadDue(m_input, now)) {
        m_input.headStart += DurationOf(m_input, *m_input.headers.front());
        FillHead();
    }
}

bool NullWaveBackend::Behind() const {
    std::lock_guard lock(m_mutex);
    const uint32_t now = platform::GetTickCount();
    return (m_output.open && HeadDue(m_output, now)) || (m_input.open && m_input.started && HeadDue(m_input, now));
}

void NullWaveBackend::PlayHead() {
    const WaveHeader& header = *m_output.headers.front();
    const size_t at = m_played.size();
    m_played.resize(at + header.bufferLength);
    // Volume is applied when the buffer plays, so a change made after Submit still affects buffers
    // waiting in the queue.
    platform::CopyWithVolume(m_output.format, m_volume, header.data, m_played.data() + at, header.bufferLength);
    ++m_completed;
    HandBack(m_output);
}

void NullWaveBackend::FillHead() {
    WaveHeader& header = *m_input.headers.front();
    // Samples are written low byte first: 0x1234 becomes 0x34, 0x12. Testing i + 1 keeps the
    // second byte inside the buffer, and m_signalIndex runs on from one buffer to the next so the
    // signal has no breaks.
    for (uint32_t i = 0; i + 1 < header.bufferLength; i += 2) {
        const auto sample = static_cast<uint16_t>(m_signal ? m_signal(m_signalIndex) : 0);
        ++m_signalIndex;
        header.data[i] = static_cast<uint8_t>(sample);
        header.data[i + 1] = static_cast<uint8_t>(sample >> 8);
    }
    header.bytesRecorded = header.bufferLength;
    HandBack(m_input);
}

void NullWaveBackend::HandBack(Line& line) {
    WaveHeader* header = line.headers.front();
    line.headers.pop_front();
    // The header is off the queue and marked done before the callback sees it.
    platform::MarkWaveHeaderDone(*header);
    line.done(line.instance, header);
}

void NullWaveBackend::SetSubmitResult(platform::WaveSubmit result) {
    std::lock_guard lock(m_mutex);
    m_submitResult = result;
}

void NullWaveBackend::SetOpenFails(bool fails) {
    std::lock_guard lock(m_mutex);
    m_openFails = fails;
}

void NullWaveBackend::SetInstant(bool instant) {
    std::lock_guard lock(m_mutex);
    m_instant = instant;
}

void NullWaveBackend::SetInputSignal(std::function<int16_t(uint64_t)> signal) {
    std::lock_guard lock(m_mutex);
    m_signal = std::move(signal);
    // The next sample filled asks the new signal for index 0.
    m_signalIndex = 0;
}

void NullWaveBackend::CompleteAll() {
    std::lock_guard lock(m_mutex);
    while (!m_output.headers.empty()) PlayHead();
}

// Works from the queue alone, so it fills buffers even when the input has not been started.
void NullWaveBackend::FillAll() {
    std::lock_guard lock(m_mutex);
    while (!m_input.headers.empty()) FillHead();
}

std::vector<uint8_t> NullWaveBackend::Played() const {
    std::lock_guard lock(m_mutex);
    return m_played;
}

std::vector<int16_t> NullWaveBackend::PlayedSamples() const {
    std::lock_guard lock(m_mutex);
    // Halving the size drops an odd last byte. The bytes FF FF give 65535, which the cast turns
    // into -1.
    std::vector<int16_t> samples(m_played.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(m_played[2 * i] | m_played[2 * i + 1] << 8);
    return samples;
}

void NullWaveBackend::ClearPlayed() {
    std::lock_guard lock(m_mutex);
    m_played.clear();
}

int NullWaveBackend::QueuedOutput() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_output.headers.size());
}

int NullWaveBackend::QueuedInput() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_input.headers.size());
}

bool NullWaveBackend::IsOutputOpen() const {
    std::lock_guard lock(m_mutex);
    return m_output.open;
}

bool NullWaveBackend::IsInputOpen() const {
    std::lock_guard lock(m_mutex);
    return m_input.open;
}

platform::WaveFormat NullWaveBackend::OutputFormat() const {
    std::lock_guard lock(m_mutex);
    return m_output.format;
}

int NullWaveBackend::OutputOpens() const {
    std::lock_guard lock(m_mutex);
    return m_outputOpens;
}

uint64_t NullWaveBackend::Completed() const {
    std::lock_guard lock(m_mutex);
    return m_completed;
}

WaveHandle NullWaveBackend::OpenOutput(const platform::WaveFormat& format, platform::WaveDoneCallback done,
                                       void* instance) {
    std::lock_guard lock(m_mutex);
    // One output may be open at a time; 0 is the refusal, distinct from kOutput.
    if (!m_present || m_openFails || m_output.open || !done) return 0;
    m_output = Line{.open = true, .format = format, .done = done, .instance = instance};
    ++m_outputOpens;
    return kOutput;
}

// Keeps the pointer, not a copy, so the header and its data must stay alive until the callback
// returns it. A refused header is left unchanged.
platform::WaveSubmit NullWaveBackend::Submit(WaveHandle output, WaveHeader* header) {
    {
        std::lock_guard lock(m_mutex);
        if (output != kOutput || !m_output.open || !header) return platform::WaveSubmit::Failed;
        if (m_submitResult != platform::WaveSubmit::Taken) return m_submitResult;
        header->flags &= ~platform::kWaveHeaderDone;
        // Only a buffer joining an empty queue starts now; a later one starts when its predecessor
        // ends.
        if (m_output.headers.empty()) m_output.headStart = platform::GetTickCount();
        m_output.headers.push_back(header);
    }
    m_wake.notify_all();
    return platform::WaveSubmit::Taken;
}

// Returns the buffers unplayed: they reach neither m_played nor m_completed, and the line stays
// open.
void NullWaveBackend::ResetOutput(WaveHandle output) {
    std::lock_guard lock(m_mutex);
    if (output != kOutput) return;
    while (!m_output.headers.empty()) HandBack(m_output);
}

void NullWaveBackend::CloseOutput(WaveHandle output) {
    std::lock_guard lock(m_mutex);
    if (output != kOutput) return;
    while (!m_output.headers.empty()) HandBack(m_output);
    m_output.open = false;
}

void NullWaveBackend::SetVolume(uint32_t leftRight) {
    std::lock_guard lock(m_mutex);
    m_volume = leftRight;
}

uint32_t NullWaveBackend::GetVolume() {
    std::lock_guard lock(m_mutex);
    return m_volume;
}

WaveHandle NullWaveBackend::OpenInput(const platform::WaveFormat& format, platform::WaveDoneCallback done,
                                      void* instance) {
    std::lock_guard lock(m_mutex);
    if (!m_present || m_openFails || m_input.open || !done) return 0;
    m_input = Line{.open = true, .format = format, .done = done, .instance = instance};
    return kInput;
}

bool NullWaveBackend::AddInputBuffer(WaveHandle input, WaveHeader* header) {
    std::lock_guard lock(m_mutex);
    if (input != kInput || !m_input.open || !header || m_submitResult != platform::WaveSubmit::Taken) return false;
    header->flags &= ~platform::kWaveHeaderDone;
    header->bytesRecorded = 0;
    if (m_input.headers.empty()) m_input.headStart = platform::GetTickCount();
    m_input.headers.push_back(header);
    return true;
}

bool NullWaveBackend::StartInput(WaveHandle input) {
    std::lock_guard lock(m_mutex);
    if (input != kInput || !m_input.open) return false;
    m_input.started = true;
    // Timing restarts here, so time that buffers spent queued before the start does not count as
    // recording.
    m_input.headStart = platform::GetTickCount();
    return true;
}

void NullWaveBackend::StopInput(WaveHandle input) {
    std::lock_guard lock(m_mutex);
    // Queued buffers stay with the line until it is started again, filled on request, reset or
    // closed.
    if (input == kInput) m_input.started = false;
}

void NullWaveBackend::ResetInput(WaveHandle input) {
    std::lock_guard lock(m_mutex);
    if (input != kInput) return;
    while (!m_input.headers.empty()) HandBack(m_input);
}

// Unfilled buffers go back with bytesRecorded still 0, as AddInputBuffer set it.
bool NullWaveBackend::CloseInput(WaveHandle input) {
    std::lock_guard lock(m_mutex);
    if (input != kInput) return false;
    while (!m_input.headers.empty()) HandBack(m_input);
    m_input.open = false;
    return true;
}

}  // namespace testsupport
