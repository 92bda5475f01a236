/*
 * Holds the wave buffers a device plays or records on, and frees them in two steps. QueueDone only
 * links a finished header into a chain guarded by m_handOff. ProcessDone later takes that whole
 * chain, and ReclaimHeader reports, copies and deletes each owning buffer under the list's own
 * lock.
 */
#include "av/astream.h"

#include <memory>
#include <new>
#include <utility>

CAStream::~CAStream() { DeleteAll(); }

double CAStream::SumSeconds(bool pendingOnly) const {
    const uint32_t rate = m_format.avgBytesPerSec;
    if (rate == 0) return 0.0;
    auto lock = Lock();
    double seconds = 0.0;
    for (ZVPOSITION pos = GetHeadPosition(); pos;) {
        CWaveBuffer* buffer = GetNextBuffer(pos);
        if (pendingOnly && platform::IsWaveHeaderDone(*buffer->GetHeader())) continue;
        // The length is read as unsigned before the division; 44100 bytes at 88200 bytes a second
        // add 0.5.
        seconds += static_cast<double>(static_cast<uint32_t>(buffer->GetLength())) / rate;
    }
    return seconds;
}

double CAStream::GetTotalSeconds() const { return SumSeconds(false); }
double CAStream::GetPendingSeconds() const { return SumSeconds(true); }

CWaveBuffer* CAStream::AddCopy(const uint8_t* bytes, int32_t length) {
    std::unique_ptr<CWaveBuffer> buffer(new (std::nothrow) CWaveBuffer);
    if (!buffer || !buffer->SetData(bytes, length)) return nullptr;
    return AddBuffer(std::move(buffer));
}

CWaveBuffer* CAStream::AddEmpty() { return AddBuffer(std::unique_ptr<CWaveBuffer>(new (std::nothrow) CWaveBuffer)); }

CWaveBuffer* CAStream::AddRecorded(const platform::WaveHeader& header) {
    // The smaller count wins, so the copy stays within the buffer: 5000 recorded in a buffer of
    // 4096 copies 4096.
    const uint32_t length = header.bytesRecorded < header.bufferLength ? header.bytesRecorded : header.bufferLength;
    return AddCopy(header.data, static_cast<int32_t>(length));
}

CWaveBuffer* CAStream::AddBuffer(std::unique_ptr<CWaveBuffer> buffer) {
    if (!buffer || !AddTail(buffer.get())) return nullptr;
    // The list's node holds it now, and the stream deletes it when it takes it out.
    return buffer.release();
}

std::unique_ptr<CWaveBuffer> CAStream::Detach(CWaveBuffer* buffer) {
    auto lock = Lock();
    if (!buffer || !Contains(buffer)) return nullptr;
    Remove(buffer);
    return std::unique_ptr<CWaveBuffer>(buffer);
}

void CAStream::DeleteAll() {
    auto lock = Lock();
    while (!IsEmpty()) RemoveHeadBuffer();  // each buffer goes as it leaves
}

void CAStream::QueueDone(platform::WaveHeader* header) {
    std::lock_guard lock(m_handOff);
    header->next = nullptr;
    if (m_doneTail)
        m_doneTail->next = header;
    else
        m_doneHead = header;
    m_doneTail = header;
}

void CAStream::ProcessDone(WaveSide side, CAStream* target, CWaveReleaseListener* listener) {
    platform::WaveHeader* chain = nullptr;
    {
        // The lock covers only the handover, so QueueDone need not wait for the reclaiming;
        // headers queued meanwhile start a new chain for the next call.
        std::lock_guard lock(m_handOff);
        chain = m_doneHead;
        m_doneHead = m_doneTail = nullptr;
    }
    while (chain) {
        platform::WaveHeader* header = chain;
        // The link is read first, since reclaiming deletes the buffer that owns the header.
        chain = chain->next;
        header->next = nullptr;
        ReclaimHeader(header, side, target, listener);
    }
}

void CAStream::ReclaimHeader(platform::WaveHeader* header, WaveSide side, CAStream* target,
                             CWaveReleaseListener* listener) {
    auto lock = Lock();
    for (ZVPOSITION pos = GetHeadPosition(); pos;) {
        // GetNextBuffer moves pos on, so the node's own position is kept for RemoveAt.
        ZVPOSITION here = pos;
        CWaveBuffer* buffer = GetNextBuffer(pos);
        if (buffer->GetHeader() != header) continue;
        if (listener) listener->OnBufferReleased(side, *header);
        if (side == WaveSide::Input && target) target->AddRecorded(*header);
        // Deletion waits for the end of this block, because the listener and the copy above still
        // read the header.
        const std::unique_ptr<CWaveBuffer> reclaimed(buffer);
        RemoveAt(here);
    }
}
