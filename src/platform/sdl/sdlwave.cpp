// The wave backend on SDL's audio devices: one playback and one capture
// device, opened for the caller's format (SDL converts to what the hardware
// takes). SDL calls the fill functions on its audio thread with the device
// locked; the main thread locks the device to edit a queue.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <new>

#include "platform/sdl/sdlwave.h"

namespace platform {
namespace {

// Buffers queued on one SDL device, handed back once played or filled.
struct SdlQueue {
    // The queue is SDL's userdata for the device, so it must outlive the device. Both headers and
    // offset are shared with the audio thread and change only with the device locked. The headers
    // belong to the caller, who gets each back through done.
    SDL_AudioDeviceID device = 0;
    WaveFormat format;
    WaveDoneCallback done = nullptr;
    void* instance = nullptr;
    std::deque<WaveHeader*> headers;
    uint32_t offset = 0;  // bytes of the head buffer already played
    const std::atomic<uint32_t>* volume = nullptr;

    // The header is marked done before the callback runs, so the callback already sees the flag.
    // It runs on the audio thread for a finished buffer and on the caller's thread for a drained
    // one.
    void HandBack(WaveHeader* header) {
        MarkWaveHeaderDone(*header);
        done(instance, header);
    }
    // Hands back every queued buffer on the calling thread.
    void Drain() {
        SDL_LockAudioDevice(device);
        std::deque<WaveHeader*> taken;
        // Swapping the whole list out keeps the lock short and lets the callbacks run without it.
        // The offset goes back to zero with it, or the next buffer submitted would start partway
        // in.
        taken.swap(headers);
        offset = 0;
        SDL_UnlockAudioDevice(device);
        for (WaveHeader* header : taken) HandBack(header);
    }
};

// Fills one request from as many queued buffers as it takes. With 2048 bytes asked for and a
// single buffer with 500 left, it copies 500, hands that buffer back and writes 1548 bytes of
// silence.
void FillOutput(void* userdata, Uint8* stream, int length) {
    auto* queue = static_cast<SdlQueue*>(userdata);
    uint32_t left = static_cast<uint32_t>(length);
    while (left && !queue->headers.empty()) {
        WaveHeader* header = queue->headers.front();
        // The offset stays below the head's length between rounds, so the subtraction cannot wrap.
        // An empty buffer gives a take of 0 and is handed back at once.
        const uint32_t take = std::min(left, header->bufferLength - queue->offset);
        CopyWithVolume(queue->format, queue->volume->load(), header->data + queue->offset, stream, take);
        stream += take;
        left -= take;
        queue->offset += take;
        if (queue->offset >= header->bufferLength) {
            // The queue is brought up to date before the callback, which then finds neither the
            // finished header nor its offset there.
            queue->headers.pop_front();
            queue->offset = 0;
            queue->HandBack(header);
        }
    }
    // Unsigned 8-bit samples rest at the middle value 0x80, signed 16-bit ones at 0.
    const int silence = queue->format.bitsPerSample == 8 ? 0x80 : 0;
    std::memset(stream, silence, left);
}

// Spreads the captured bytes over the queued buffers, each handed back when full. Progress is kept
// in the header itself, so a buffer drained early still tells how much of it was recorded. Bytes
// that arrive with no buffer queued are dropped.
void FillInput(void* userdata, Uint8* stream, int length) {
    auto* queue = static_cast<SdlQueue*>(userdata);
    uint32_t left = static_cast<uint32_t>(length);
    while (left && !queue->headers.empty()) {
        WaveHeader* header = queue->headers.front();
        const uint32_t take = std::min(left, header->bufferLength - header->bytesRecorded);
        std::memcpy(header->data + header->bytesRecorded, stream, take);
        stream += take;
        left -= take;
        header->bytesRecorded += take;
        if (header->bytesRecorded >= header->bufferLength) {
            queue->headers.pop_front();
            queue->HandBack(header);
        }
    }
}

// The queue behind a handle: the handles that the backend gives out are its queues' addresses.
SdlQueue* QueueOf(WaveHandle handle) {
    return reinterpret_cast<SdlQueue*>(handle);  // NOLINT(performance-no-int-to-ptr)
}

class SdlBackend : public WaveBackend {
public:
    bool HasDevice() override { return SDL_WasInit(SDL_INIT_AUDIO) != 0 && SDL_GetCurrentAudioDriver() != nullptr; }

    WaveHandle OpenOutput(const WaveFormat& format, WaveDoneCallback done, void* instance) override {
        return Open(format, done, instance, 0, FillOutput);
    }

    WaveSubmit Submit(WaveHandle output, WaveHeader* header) override {
        auto* queue = QueueOf(output);
        if (!queue || !header) return WaveSubmit::Failed;
        // Cleared before queueing: once the header is in the queue, the audio thread may set the
        // flag at any moment, and a later clear would wipe it out.
        header->flags &= ~kWaveHeaderDone;
        SDL_LockAudioDevice(queue->device);
        queue->headers.push_back(header);
        SDL_UnlockAudioDevice(queue->device);
        return WaveSubmit::Taken;
    }

    void ResetOutput(WaveHandle output) override {
        if (auto* queue = QueueOf(output)) queue->Drain();
    }

    void CloseOutput(WaveHandle output) override { Close(QueueOf(output)); }

    void SetVolume(uint32_t leftRight) override { m_volume.store(leftRight); }
    uint32_t GetVolume() override { return m_volume.load(); }

    WaveHandle OpenInput(const WaveFormat& format, WaveDoneCallback done, void* instance) override {
        return Open(format, done, instance, 1, FillInput);
    }

    bool AddInputBuffer(WaveHandle input, WaveHeader* header) override {
        auto* queue = QueueOf(input);
        if (!queue || !header) return false;
        header->flags &= ~kWaveHeaderDone;
        // FillInput continues from this count, so a reused buffer must start again at zero.
        header->bytesRecorded = 0;
        SDL_LockAudioDevice(queue->device);
        queue->headers.push_back(header);
        SDL_UnlockAudioDevice(queue->device);
        return true;
    }

    bool StartInput(WaveHandle input) override {
        auto* queue = QueueOf(input);
        if (!queue) return false;
        SDL_PauseAudioDevice(queue->device, 0);
        return true;
    }

    void StopInput(WaveHandle input) override {
        // Pausing leaves the buffers queued, a partly filled one included; ResetInput is what
        // hands them back.
        if (auto* queue = QueueOf(input)) SDL_PauseAudioDevice(queue->device, 1);
    }

    void ResetInput(WaveHandle input) override {
        if (auto* queue = QueueOf(input)) queue->Drain();
    }

    bool CloseInput(WaveHandle input) override {
        Close(QueueOf(input));
        return true;
    }

private:
    // Opens a device for either direction and returns its queue's address as the handle, or 0 on
    // failure. The queue is filled in before the device is opened, since SDL gets its address as
    // userdata.
    WaveHandle Open(const WaveFormat& format, WaveDoneCallback done, void* instance, int capture,
                    SDL_AudioCallback fill) {
        if (!HasDevice() || !done || !format.IsPlayableShape() || format.samplesPerSec == 0) return 0;
        auto* queue = new (std::nothrow) SdlQueue;
        if (!queue) return 0;
        queue->format = format;
        queue->done = done;
        queue->instance = instance;
        queue->volume = &m_volume;
        SDL_AudioSpec wanted{};
        wanted.freq = static_cast<int>(format.samplesPerSec);
        wanted.format = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        wanted.channels = static_cast<Uint8>(format.channels);
        wanted.samples = 512;
        wanted.callback = fill;
        wanted.userdata = queue;
        SDL_AudioSpec obtained{};
        // The last argument, 0, allows no change of format, so SDL converts and the fill functions
        // see exactly the caller's format.
        queue->device = SDL_OpenAudioDevice(nullptr, capture, &wanted, &obtained, 0);
        if (queue->device == 0) {
            delete queue;
            return 0;
        }
        // SDL opens devices paused. Playback runs from here on, giving silence until a buffer
        // comes, while capture waits for StartInput.
        if (!capture) SDL_PauseAudioDevice(queue->device, 0);
        return reinterpret_cast<WaveHandle>(queue);
    }

    void Close(SdlQueue* queue) {
        if (!queue) return;
        // The order matters: pausing stops further fills, draining needs the device still open for
        // its lock, and closing ends SDL's use of the queue before it is deleted.
        SDL_PauseAudioDevice(queue->device, 1);
        queue->Drain();
        SDL_CloseAudioDevice(queue->device);
        delete queue;
    }

    // One volume for all outputs, read by the audio thread for each piece it copies, so a change
    // also reaches buffers already queued.
    std::atomic<uint32_t> m_volume{0xFFFFFFFF};
};

}  // namespace

WaveBackend& SdlWaveBackend() {
    static SdlBackend backend;
    return backend;
}

}  // namespace platform
