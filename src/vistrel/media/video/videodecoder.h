#pragma once
// CVideoDecoder: a video window's pictures out of what the gateway streams: the MPEG-2 stream,
// buffered and decoded a picture at a time (turned by half a turn when the stream says so), and
// whole JPEG pictures, the last of which is kept for drawing again. It hands out frames for the
// window to draw and draws nothing itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "av/mpegdecoder.h"
#include "av/videostreambuffer.h"

// A decoded picture of RGB565 pixels, lent until the decoder's next call: the MPEG-2 decoder's
// picture, which the JPEG pictures and the turned ones take too.
using CVideoFrame = CMpegPicture;

class CVideoDecoder {
public:
    // What a decoding step did.
    struct Step {
        // Bytes of the buffer were used.
        bool progressed = false;
        // The picture to show, when one was decoded.
        std::optional<CVideoFrame> frame;
    };

    CVideoDecoder() { m_stream.Reset(); }

    // ---- the MPEG-2 stream
    // A new stream starts: the buffer is emptied.
    void ResetStream() { m_stream.Reset(); }
    // The decoder exists from the stream's first chunk on.
    void StartMpeg();
    // A chunk that asks for it starts the stream and the decoder afresh.
    void Restart();
    // Whether that many bytes fit beside those buffered.
    bool HasRoomFor(int size) const { return size <= m_stream.GetFree(); }
    // More than one feed of the decoder is buffered.
    bool HoldsMoreThanAFeed() const { return m_stream.GetFill() > CMpegDecoder::kFeedSize; }
    // Buffers the bytes, an emptied buffer starting from its beginning.
    void Append(const uint8_t* bytes, int size);
    // The pictures decoded from now on are turned by half a turn.
    void SetTurned(bool turned) { m_turned = turned; }
    // Decodes up to the next picture while a feed is buffered; hidden: nothing would show a
    // picture, so none is decoded. behind: the B pictures are skipped.
    Step Decode(bool hidden, bool behind);
    int GetFill() const { return m_stream.GetFill(); }
    const CVideoStreamBuffer& GetStreamBuffer() const { return m_stream; }
    // Null before the stream's first chunk.

    // ---- whole JPEG pictures
    // The picture of the bytes; none for bytes that are no picture or one beyond the limits.
    std::optional<CVideoFrame> DecodeJpeg(const uint8_t* data, size_t size, bool rotated);
    // The last JPEG picture that decoded whole; none before the first. A picture that fails to
    // decode leaves it as it was.
    std::optional<CVideoFrame> GetLastPicture() const;

private:
    CVideoStreamBuffer m_stream;
    std::unique_ptr<CMpegDecoder> m_mpeg;
    bool m_turned = false;
    std::vector<uint16_t> m_turnBuffer;
    std::vector<uint16_t> m_lastPicture;
    std::vector<uint16_t> m_decoding;  // the picture being decoded, kept for its room
    int m_lastWidth = 0;
    int m_lastHeight = 0;
};
