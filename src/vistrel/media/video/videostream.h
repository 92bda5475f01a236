#pragma once
// CVideoStream: the gateway side of one video window's stream. It asks for a source, its stream,
// its quality and its capabilities, stops the stream, acknowledges each frame with the frame's
// whole size (the acknowledgements pace the gateway) and reports the decoder's buffer level. Of
// what arrives it keeps the stream's own answers and tells the window which picture content
// came; it draws nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "core/zvmsg.h"

class CVideoStream {
public:
    static constexpr int kStartFlags = 7;
    // Sends a message of ints from the window; 0 when it could not.
    using Sender = std::function<int(uint16_t id, std::initializer_list<int32_t> values)>;

    // What a message brought.
    enum class Arrival {
        kOther,        // not the stream's: the window's own (camera, audio, playback events)
        kAnswer,       // the stream's own, kept here; nothing for the window
        kSourceInfo,   // the source's two values (GetSourceInfo)
        kCaps,         // the source's capabilities (GetCaps)
        kTile,         // a tile of the picture, acknowledged
        kMpeg,         // MPEG-2 stream bytes
        kMpegTurned,   // MPEG-2 stream bytes of pictures turned by half a turn
        kJpeg,         // a whole JPEG picture, acknowledged
        kJpegFlipped,  // a whole JPEG picture to be shown upside down, acknowledged
        kStatusText,   // a line of text in place of the picture
    };

    // windowId: the window's sink id, which the start and stop requests name.
    CVideoStream(Sender send, int windowId, int source)
        : m_send(std::move(send)), m_windowId(windowId), m_source(source) {}

    // Selects the source (its quality first, when quality is 0 or more) and asks for its stream
    // of width x height pictures and for its capabilities; 1 when the requests went out.
    int Start(int source, int quality, int width, int height);
    // Asks the gateway to stop the stream; nothing without a source.
    void Stop();
    // 0 without a source.
    int SetQuality(int index);
    // The decoder holds this many bytes.
    void ReportBufferLevel(int fill);
    // Reads what a message brought; the stream's answers are kept and frames acknowledged.
    Arrival Take(CZVMSG* message);

    int GetSource() const { return m_source; }
    void SetSource(int source) { m_source = source; }
    bool IsStopPending() const { return m_stopPending; }
    int GetCapabilities() const { return m_capabilities; }
    void SetCapabilities(int caps) { m_capabilities = caps; }
    // The values of the last source and capabilities answers; 0 for those an answer lacked.
    const std::array<int32_t, 2>& GetSourceInfo() const { return m_sourceInfo; }
    const std::array<int32_t, 4>& GetCaps() const { return m_caps; }

private:
    void Acknowledge(const CZVMSG& message);

    Sender m_send;
    int m_windowId;
    int m_source;
    bool m_stopPending = false;
    int m_capabilities = 0;
    std::array<int32_t, 2> m_sourceInfo{};
    std::array<int32_t, 4> m_caps{};
};
