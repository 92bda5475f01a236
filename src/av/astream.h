#pragma once
// A queue of wave buffers that the wave device plays or records on. The
// stream owns its buffers. The sound system's thread links every buffer it
// hands back into the done chain (QueueDone); the main thread reclaims the
// chain (ProcessDone), and only then is a buffer deleted.
#include <cstdint>
#include <memory>
#include <mutex>

#include "av/syncoblist.h"
#include "av/wavebuffer.h"
#include "platform/wave.h"

// Which side of the device a stream's buffers went through.
enum class WaveSide { Output, Input };

// What a stream tells of each buffer it reclaims: the wave device counts and measures them.
class CWaveReleaseListener {
public:
    virtual ~CWaveReleaseListener() = default;
    virtual void OnBufferReleased(WaveSide side, const platform::WaveHeader& header) = 0;
};

class CAStream : public CSyncObList {
public:
    CAStream() = default;
    ~CAStream() override;

    platform::WaveFormat& GetFormat() { return m_format; }

    // Playing time of every buffer, and of those not yet handed back; 0 at a
    // byte rate of 0.
    virtual double GetTotalSeconds() const;
    virtual double GetPendingSeconds() const;
    // A new buffer appended with a copy of the bytes; null, nothing appended,
    // when memory runs out.
    virtual CWaveBuffer* AddCopy(const uint8_t* bytes, int32_t length);
    virtual CWaveBuffer* AddEmpty();
    // A copy of the bytes a header recorded.
    virtual CWaveBuffer* AddRecorded(const platform::WaveHeader& header);
    // Appends the buffer at the tail, and the stream owns it from then on; null, the buffer
    // deleted, when memory runs out or for a null buffer.
    virtual CWaveBuffer* AddBuffer(std::unique_ptr<CWaveBuffer> buffer);
    // Takes the buffer out of the stream and hands it to the caller; null
    // when the stream does not hold it.
    std::unique_ptr<CWaveBuffer> Detach(CWaveBuffer* buffer);
    // The stream's items, which are all wave buffers, read as such: the first (null when
    // empty), the one at a position of a GetNext walk, and the first taken out.
    CWaveBuffer* GetHeadBuffer() const { return static_cast<CWaveBuffer*>(GetHead()); }
    CWaveBuffer* GetNextBuffer(ZVPOSITION& position) const { return static_cast<CWaveBuffer*>(GetNext(position)); }
    std::unique_ptr<CWaveBuffer> RemoveHeadBuffer() {
        return std::unique_ptr<CWaveBuffer>(static_cast<CWaveBuffer*>(RemoveHead()));
    }
    void DeleteAll();

    // From the sound system's thread: links a handed-back header at the end
    // of the done chain.
    void QueueDone(platform::WaveHeader* header);
    // Reclaims the done chain, oldest first: the listener, when there is one,
    // is told of each buffer, a recorded one is copied into the target when
    // there is one, and the buffer is deleted. A header no buffer owns is ignored.
    void ProcessDone(WaveSide side, CAStream* target, CWaveReleaseListener* listener);

private:
    double SumSeconds(bool pendingOnly) const;
    void ReclaimHeader(platform::WaveHeader* header, WaveSide side, CAStream* target, CWaveReleaseListener* listener);

    platform::WaveFormat m_format;
    std::mutex m_handOff;
    platform::WaveHeader* m_doneHead = nullptr;
    platform::WaveHeader* m_doneTail = nullptr;
};
