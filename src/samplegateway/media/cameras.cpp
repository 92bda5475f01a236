/*
 * Plays the part of several cameras: it draws test pictures, encodes them and streams them with
 * sounds to the windows that asked. Requests arrive at CamerasService and go on to one shared
 * Cameras object, where most of them just change state under its mutex and return their answer.
 * The sending is done by Step, which the pacer calls with its time; a stream or a late answer gets
 * its first time there, not in the request. Acknowledgements hold back the JPEG pictures and
 * buffer reports the MPEG-2 chunks, each through a field of the window's stream.
 */
#include "samplegateway/media/cameras.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/slides.h"
#include "samplegateway/media/audiostreams.h"
#include "samplegateway/media/cameravideo.h"
#include "samplegateway/media/media.h"

namespace samplegateway {
namespace {

// Start forces the sides asked for into this range, so the picture code can allocate and divide
// without checking for zero, negative or huge sizes.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 1024;
// SendTiles gives each column and row after the first the whole rest of the picture, which fits
// just while there are two across.
constexpr int kTilesAcross = 2;
constexpr int kTiles = kTilesAcross * kTilesAcross;
constexpr int kTurnEvery = 10;
constexpr int kWideSource = 320;
constexpr int kWidePicture = 640;
// The MPEG-2 file's two seconds (60 pictures at 29.97 a second).
constexpr uint32_t kMpegFileMs = 2002;
constexpr int32_t kWideQuality = 2;

// The result is an index from 0 to 2, the range SetQuality accepts too. A width of 352 gives 1.
int QualityOf(int width) { return width >= kWidePicture ? 2 : width >= kWideSource ? 1 : 0; }

// The rectangle's RGB rows cut out of a picture width pixels wide.
Bytes Cut(const Bytes& rgb, int width, int x, int y, int w, int h) {
    // The rectangle has to lie inside the picture, as nothing is checked here. In a picture 352
    // wide, row 1 from x 176 starts at byte 3 * (352 + 176) = 1584.
    Bytes part;
    for (int row = y; row < y + h; ++row) {
        const auto first = rgb.begin() + 3 * (static_cast<ptrdiff_t>(row) * width + x);
        part.insert(part.end(), first, first + 3 * w);
    }
    return part;
}

// The rows turned by half a turn.
Bytes Turned(const Bytes& rgb) {
    Bytes turned(rgb.size());
    // Reversing the order of the pixels swaps top with bottom and left with right in one go, so
    // the width isn't needed. In a 2 x 2 picture pixel 0 goes to place 3. The three bytes of a
    // pixel keep their order, or red and blue would change places.
    const size_t pixels = rgb.size() / 3;
    for (size_t i = 0; i < pixels; ++i)
        std::copy_n(rgb.begin() + static_cast<ptrdiff_t>(3 * i), 3,
                    turned.begin() + static_cast<ptrdiff_t>(3 * (pixels - 1 - i)));
    return turned;
}

// One window's stream of a camera.
struct CameraStream {
    int camera = 0;
    ClientSink window;
    int width = 0;
    int height = 0;
    std::optional<uint32_t> next_ms;  // from the first step
    // Counts what was sent, not what was left out. For the MPEG-2 camera it counts chunks.
    int picture = 0;
    int unacknowledged = 0;  // messages
    // Where the next chunk starts in the file; it stays below the file's size.
    size_t mpeg_offset = 0;
    // The window's last report. It starts at 0, so chunks flow before the first one arrives.
    int32_t buffer_level = 0;
};

// Where camera 1 points, as its capability answer reports it: x and y in percent, the
// position along its single axis and the preset chosen.
struct CameraAim {
    int32_t x = 50;
    int32_t y = 50;
    int32_t axis = 0;
    int32_t preset = 0;
};

// An answer complete except for its time, which the first step to see it fills in.
struct DueAnswer {
    std::optional<uint32_t> due_ms;  // from the first step
    Frame frame;
};

// The one mutex guards all the state below, and the private methods expect it to be held. Frames
// are pushed with it held as well, so PushFrames must not come back into this class on the same
// thread: a std::mutex can't be locked twice.
class Cameras {
public:
    explicit Cameras(Gateway& gateway) : m_gateway(gateway) {}

    // Streams and sounds want every step; a late answer its time.
    Pacer::Due Step(uint32_t now_ms) {
        std::lock_guard lock(m_mutex);
        for (auto& [window, stream] : m_streams) Send(stream, now_ms);
        // A sound whose Send returns false is over and is removed. The loop goes on from the
        // iterator erase returns, as the old one is no longer valid.
        for (auto sound = m_sounds.begin(); sound != m_sounds.end();)
            sound = sound->second.Send(m_gateway, now_ms) ? std::next(sound) : m_sounds.erase(sound);
        for (auto answer = m_due.begin(); answer != m_due.end();) {
            if (!answer->due_ms) answer->due_ms = now_ms + kCameraMoveMs;
            // The signed difference keeps the order right when the 32-bit milliseconds wrap. An
            // answer seen at 4294967200 is due at 204; at 4294967290 the difference is -210, so it
            // still waits.
            if (static_cast<int32_t>(now_ms - *answer->due_ms) < 0) {
                ++answer;
                continue;
            }
            m_gateway.PushFrames({answer->frame});
            answer = m_due.erase(answer);
        }
        Pacer::Due due;
        if (!m_streams.empty() || !m_sounds.empty()) due = now_ms;
        // Each answer left has its time by now, since the loop above set it. With no streams,
        // sounds or answers the result stays empty.
        for (const DueAnswer& answer : m_due) due = EarlierDue(due, answer.due_ms, now_ms);
        return due;
    }

    // {camera, window, width, height, flags} -> the capabilities; the pictures start.
    std::vector<Frame> Start(const Frame& request) {
        PayloadReader reader(request.payload);
        int32_t camera = 0, window = 0, width = 0, height = 0;
        // Reading stops at the first number missing and the rest stay 0, so a short request still
        // starts a stream, with its missing sides raised to 16.
        reader.Int(&camera) && reader.Int(&window) && reader.Int(&width) && reader.Int(&height);
        std::lock_guard lock(m_mutex);
        CameraStream& stream = m_streams[SinkOf(request, window)];
        // Starting again for the same window replaces the whole stream: the picture number, the
        // unacknowledged count and the place in the file go back to 0, and the next step sets a
        // new time.
        stream = {.camera = camera,
                  .window = SinkOf(request, window),
                  .width = std::clamp(width, kMinSide, kMaxSide),
                  .height = std::clamp(height, kMinSide, kMaxSide)};
        const int32_t caps = camera == kTiledCamera ? kZoomRectCapability : 0;
        return {{request.sender, ZVM_VIDEO_STARTSTREAMA, PayloadWriter().Int(caps)}};
    }

    // {camera} -> the capabilities: camera 1's aim, zeros for the others.
    std::vector<Frame> Caps(const Frame& request) {
        PayloadReader reader(request.payload);
        int32_t camera = 0;
        reader.Int(&camera);
        std::lock_guard lock(m_mutex);
        return {{request.sender, ZVM_VIDEO_GETCAPSA, AimOf(camera)}};
    }

    // {camera, x, y} or {camera, axis position}: camera 1 turns, and every window of it is told.
    void Aim(const Frame& request) {
        PayloadReader reader(request.payload);
        int32_t camera = 0, a = 0, b = 0;
        // Requests for other cameras end here, with neither a change nor a message.
        if (!reader.Int(&camera) || !reader.Int(&a) || camera != kTiledCamera) return;
        std::lock_guard lock(m_mutex);
        // An axis request carries one value and an XY request two. If the second is missing the
        // aim stays as it was, but the windows are told all the same.
        if (request.id == ZVM_AV_SETAXIS) {
            m_aim.axis = std::clamp(a, 0, 100);
        } else if (reader.Int(&b)) {
            m_aim.x = std::clamp(a, 0, 100);
            m_aim.y = std::clamp(b, 0, 100);
        }
        std::vector<Frame> told;
        for (const auto& [window, stream] : m_streams)
            if (stream.camera == camera) told.push_back(ToSink(window, ZVM_VIDEO_GETCAPSA, AimOf(camera)));
        m_gateway.PushFrames(told);
    }

    // {camera, index}: the camera's pictures come in that quality from now on.
    void SetQuality(const Frame& request) {
        PayloadReader reader(request.payload);
        int32_t camera = 0, index = 0;
        // An index outside 0 to 2 is ignored and the earlier choice stays.
        if (!reader.Int(&camera) || !reader.Int(&index) || index < 0 || index > 2) return;
        std::lock_guard lock(m_mutex);
        // Kept by camera and not by stream, so the choice also holds for streams started later and
        // outlives Stop and Closed. It changes the number written into the tiles, not the JPEG
        // encoding.
        m_qualities[camera] = index;
    }

    // {camera, window} -> the stop's answer.
    std::vector<Frame> Stop(const Frame& request) {
        PayloadReader reader(request.payload);
        int32_t camera = 0, window = 0;
        reader.Int(&camera) && reader.Int(&window);
        std::lock_guard lock(m_mutex);
        // Erasing a window that has no stream does nothing, and the answer goes out either way.
        m_streams.erase(SinkOf(request, window));
        return {{request.sender, ZVM_VIDEO_STOPSTREAMA, {}}};
    }

    void Acknowledge(const Frame& request) {
        std::lock_guard lock(m_mutex);
        auto stream = m_streams.find(SinkOf(request));
        // One acknowledgement stands for one message, so camera 1 needs four of them to free a
        // picture. The floor of 0 keeps surplus ones from saving up room for more than two
        // pictures.
        if (stream != m_streams.end()) stream->second.unacknowledged = std::max(0, stream->second.unacknowledged - 1);
    }

    void BufferLevel(const Frame& request) {
        PayloadReader reader(request.payload);
        int32_t level = 0;
        if (!reader.Int(&level)) return;
        std::lock_guard lock(m_mutex);
        auto stream = m_streams.find(SinkOf(request));
        // The level is just noted here; SendMpeg compares it when the next chunk falls due.
        if (stream != m_streams.end()) stream->second.buffer_level = level;
    }

    // {camera, player} -> the sound's format; a tone plays to the player until it is stopped.
    std::vector<Frame> StartSound(const Frame& request) {
        PayloadReader reader(request.payload);
        int32_t camera = 0, player = 0;
        reader.Int(&camera) && reader.Int(&player);
        std::vector<int16_t> tone;
        AppendTone(tone, {440, 1000});
        std::lock_guard lock(m_mutex);
        // Sounds are kept by camera, so a second player asking for the same camera takes the sound
        // over from the first.
        m_sounds.insert_or_assign(camera, SampleFeed(SinkOf(request, player), tone, false, true));
        return {{request.sender, ZVM_VIDEO_STARTAUDIOA, StreamFormat()}};
    }

    void StopSound(const Frame& request) {
        PayloadReader reader(request.payload);
        int32_t camera = 0;
        reader.Int(&camera);
        std::lock_guard lock(m_mutex);
        // The player isn't compared: the camera's sound ends whoever asks.
        m_sounds.erase(camera);
    }

    void AnswerLater(const Frame& request) {
        std::lock_guard lock(m_mutex);
        // The answer's id is the request's plus one, so a request may be sent here just if its
        // answer is numbered that way. The time stays empty because the pacer's clock isn't known
        // here.
        m_due.push_back({std::nullopt, ToSink(SinkOf(request), static_cast<uint16_t>(request.id + 1), {})});
    }

    // What was kept for the connection's windows and players goes with it.
    void Closed(ConnectionId connection) {
        // The aim and the chosen qualities belong to the cameras and stay. Late answers have to go
        // too, or Step would push them to a connection that is gone.
        std::lock_guard lock(m_mutex);
        std::erase_if(m_streams, [connection](const auto& entry) { return entry.first.connection == connection; });
        std::erase_if(m_sounds,
                      [connection](const auto& entry) { return entry.second.Sink().connection == connection; });
        std::erase_if(m_due, [connection](const DueAnswer& due) { return due.frame.connection == connection; });
    }

private:
    Bytes AimOf(int32_t camera) const {
        // The zeros are spelled out because a default CameraAim points at 50, 50.
        const CameraAim aim = camera == kTiledCamera ? m_aim : CameraAim{0, 0, 0, 0};
        return PayloadWriter().Int(aim.x).Int(aim.y).Int(aim.axis).Int(aim.preset);
    }

    int QualityFor(const CameraStream& stream) const {
        const auto chosen = m_qualities.find(stream.camera);
        // A choice made for the camera goes before the width: a 640-wide stream is marked 2 until,
        // say, 0 is chosen.
        return chosen != m_qualities.end() ? chosen->second : QualityOf(stream.width);
    }

    void Send(CameraStream& stream, uint32_t now_ms) {
        // Setting the time to now makes the first picture due in this very step.
        if (!stream.next_ms) stream.next_ms = now_ms;
        if (stream.camera == kMpegCamera) {
            SendMpeg(stream, now_ms);
            return;
        }
        // A stream of an unknown camera stays in the map, but nothing is sent for it.
        if (stream.camera != kTiledCamera && stream.camera != kJpegCamera && stream.camera != kDvrStream) return;
        const int messages = stream.camera == kTiledCamera ? kTiles : 1;
        // A late step catches up. With next_ms at 1000 and now at 1250, the times 1000, 1100 and
        // 1200 are handled and next_ms ends at 1300; without acknowledgements camera 2 sends the
        // first two and leaves out the third. The time moves on before the check, or a held-back
        // stream would loop here forever.
        while (static_cast<int32_t>(now_ms - *stream.next_ms) >= 0) {
            *stream.next_ms += kPictureMs;
            // A picture whose time comes while two wait for their acknowledgement is left out.
            if (stream.unacknowledged >= kMaxUnacknowledgedPictures * messages) continue;
            // Drawn from the count of pictures sent, so the bars go on from where they were after
            // pictures were left out.
            const Bytes rgb = CameraPicture(stream.camera, stream.picture, stream.width, stream.height);
            if (stream.camera == kTiledCamera)
                SendTiles(stream, rgb);
            else
                SendPicture(stream, rgb);
            // Raising the count after the push is in time: Acknowledge waits for the mutex, which
            // is held until the step ends.
            stream.unacknowledged += messages;
            ++stream.picture;
        }
    }

    void SendTiles(const CameraStream& stream, const Bytes& rgb) {
        std::vector<Frame> tiles;
        // The halves are rounded down and the second column and row take what is left, so odd
        // sizes lose no pixels: 353 becomes 176 and 177.
        const int w0 = stream.width / kTilesAcross;
        const int h0 = stream.height / kTilesAcross;
        for (int tile = 0; tile < kTiles; ++tile) {
            const int column = tile % kTilesAcross;
            const int row = tile / kTilesAcross;
            const int x = column * w0, y = row * h0;
            const int w = column ? stream.width - w0 : w0;
            const int h = row ? stream.height - h0 : h0;
            const Bytes jpeg = EncodeJpeg(w, h, Cut(rgb, stream.width, x, y, w, h));
            PayloadWriter tileMessage;
            // Eight numbers come first, among them the picture's number, which the four tiles
            // share, and the tile's place and size. The JPEG fills the rest of the message without
            // a length of its own.
            tileMessage.Int(QualityFor(stream)).Int(1).Int(stream.picture).Int(x).Int(y).Int(w).Int(h).Int(0);
            tileMessage.Raw(jpeg.data(), jpeg.size());
            tiles.push_back(ToSink(stream.window, ZVM_VIDEO_TILE, tileMessage));
        }
        m_gateway.PushFrames(tiles);
    }

    void SendPicture(const CameraStream& stream, const Bytes& rgb) {
        // True for pictures 9, 19, 29 and so on. The message id changes along with the rows, as it
        // alone tells the window to turn the picture back.
        const bool turned = stream.picture % kTurnEvery == kTurnEvery - 1;
        const Bytes jpeg = EncodeJpeg(stream.width, stream.height, turned ? Turned(rgb) : rgb);
        m_gateway.PushFrames({ToSink(stream.window, turned ? ZVM_VIDEO_FRAMEFLIPPED : ZVM_VIDEO_FRAME,
                                     PayloadWriter().Raw(jpeg.data(), jpeg.size()))});
    }

    void SendMpeg(CameraStream& stream, uint32_t now_ms) {
        const std::span<const uint8_t> file = CameraVideo352x240();
        // The chunk's share of the playing time: in a file of 500000 bytes, 5000 bytes last 5000 *
        // 2002 / 500000 = 20 ms. The file must not be empty, which would divide by zero, nor above
        // 10010000 bytes, where the result is 0 and the loop below would not end.
        const uint32_t chunkMs = static_cast<uint32_t>(uint64_t{kMpegChunkSize} * kMpegFileMs / file.size());
        while (static_cast<int32_t>(now_ms - *stream.next_ms) >= 0) {
            *stream.next_ms += chunkMs;
            // While paused the time runs on but the offset stays, so no part of the file is
            // skipped and no burst follows the pause.
            if (stream.buffer_level > kMpegPauseLevel) continue;
            // The file's last chunk is cut short at its end: 12000 bytes go out as 5000, 5000 and
            // 2000.
            const size_t size = std::min<size_t>(kMpegChunkSize, file.size() - stream.mpeg_offset);
            PayloadWriter chunk;
            // The leading 1 is the reset and goes with the first chunk sent. When the file starts
            // over the count runs on, so no second reset is sent.
            chunk.Int(stream.picture == 0 ? 1 : 0).Int(static_cast<int32_t>(size)).Int(kWideQuality << 8);
            chunk.Raw(file.data() + stream.mpeg_offset, size);
            m_gateway.PushFrames({ToSink(stream.window, ZVM_VIDEO_MPEGDATA, chunk)});
            ++stream.picture;
            // Becomes 0 exactly when the end is reached, since no chunk crosses it.
            stream.mpeg_offset = (stream.mpeg_offset + size) % file.size();
        }
    }

    // Held by reference, so the gateway has to outlive this object.
    Gateway& m_gateway;
    std::mutex m_mutex;
    std::map<ClientSink, CameraStream> m_streams;  // by window
    std::map<int32_t, SampleFeed> m_sounds;        // by camera
    std::vector<DueAnswer> m_due;
    CameraAim m_aim;
    std::map<int32_t, int32_t> m_qualities;  // by camera, once one was chosen
};

}  // namespace

// The same arguments give the same bytes, as no state is kept between pictures.
Bytes CameraPicture(int camera, int number, int width, int height) {
    Bytes rgb(static_cast<size_t>(width) * height * 3);
    // At least 1, because the bars' pattern divides by it.
    const int bar = std::max(1, width / 8);
    // The bars move 4 pixels a picture and repeat after a light and a dark one. At width 352 a bar
    // is 44 wide, so picture 22 looks like picture 0 again.
    const int offset = number * 4 % (2 * bar);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = &rgb[3 * (static_cast<size_t>(y) * width + x)];
            if (y < height / 2) {
                // The sky, lighter towards the horizon; camera 2's in the evening.
                const int shade = 255 * y / std::max(1, height);
                // In the upper half shade stays below 128, so the sums fit a byte: red reaches at
                // most 120 + 63 = 183 and blue 160 + 42 = 202.
                pixel[0] = static_cast<uint8_t>(camera == kJpegCamera ? 120 + shade / 2 : 40 + shade / 3);
                pixel[1] = static_cast<uint8_t>(camera == kJpegCamera ? 60 + shade / 3 : 90 + shade / 3);
                pixel[2] = static_cast<uint8_t>(camera == kJpegCamera ? 90 : 160 + shade / 3);
            } else {
                // The lawn, with bars moving to the right.
                const bool light = ((x + bar - offset) / bar) % 2 == 0;
                pixel[0] = static_cast<uint8_t>(light ? 70 : 40);
                pixel[1] = static_cast<uint8_t>(light ? 150 : 100);
                pixel[2] = static_cast<uint8_t>(light ? 60 : 40);
            }
        }
    }
    // A red block at the top left, to tell which way up the picture is.
    for (int y = height / 10; y < height / 4; ++y)
        for (int x = width / 10; x < width / 4; ++x) {
            // Drawn over the finished sky. At 352 x 240 the block covers columns 35 to 87 and rows
            // 24 to 59; in a turned picture it lands at the bottom right.
            uint8_t* pixel = &rgb[3 * (static_cast<size_t>(y) * width + x)];
            pixel[0] = 220;
            pixel[1] = 30;
            pixel[2] = 30;
        }
    return rgb;
}

namespace {

// The cameras' requests, read and answered by the cameras.
class CamerasService {
public:
    explicit CamerasService(std::shared_ptr<Cameras> cameras) : m_cameras(std::move(cameras)) {}

    std::vector<Frame> SelectSource(const Frame& request) {
        return {{request.sender, ZVM_VIDEO_SELECTSOURCEA, PayloadWriter().Int(0).Int(0)}};
    }
    std::vector<Frame> Caps(const Frame& request) { return m_cameras->Caps(request); }
    std::vector<Frame> Aim(const Frame& request) {
        m_cameras->Aim(request);
        return {};
    }
    // The request is taken and an empty list returned, so it gets neither an answer nor an effect.
    std::vector<Frame> Noted(const Frame&) { return {}; }
    std::vector<Frame> SetQuality(const Frame& request) {
        m_cameras->SetQuality(request);
        return {};
    }
    std::vector<Frame> Start(const Frame& request) { return m_cameras->Start(request); }
    std::vector<Frame> Stop(const Frame& request) { return m_cameras->Stop(request); }
    std::vector<Frame> Acknowledge(const Frame& request) {
        m_cameras->Acknowledge(request);
        return {};
    }
    std::vector<Frame> BufferLevel(const Frame& request) {
        m_cameras->BufferLevel(request);
        return {};
    }
    std::vector<Frame> StartSound(const Frame& request) { return m_cameras->StartSound(request); }
    std::vector<Frame> StopSound(const Frame& request) {
        m_cameras->StopSound(request);
        return {};
    }
    // The empty list means no answer for now: Step pushes it once its time has come.
    std::vector<Frame> Move(const Frame& request) {
        m_cameras->AnswerLater(request);
        return {};
    }

private:
    const std::shared_ptr<Cameras> m_cameras;
};

}  // namespace

void ServeCameras(Gateway& gateway, Pacer& pacer) {
    auto cameras = std::make_shared<Cameras>(gateway);
    // The pacer's function holds the cameras by shared pointer, as the service does, so they live
    // as long as either of them is kept.
    pacer.Add("the cameras' streams", [cameras](uint32_t now_ms) { return cameras->Step(now_ms); });
    ForgetClosed(gateway, cameras);
    // Both aim requests share one handler, which tells them apart by their id. The four moves
    // share one as well, since their answers differ just in the id derived from the request's.
    const Served<CamerasService> table[] = {
        {ZVM_VIDEO_SELECTSOURCEQ, &CamerasService::SelectSource},
        {ZVM_VIDEO_GETCAPSQ, &CamerasService::Caps},
        {ZVM_AV_SETXY, &CamerasService::Aim},
        {ZVM_AV_SETAXIS, &CamerasService::Aim},
        {ZVM_AV_STEP, &CamerasService::Noted},
        {ZVM_AV_SETPRESET, &CamerasService::Noted},
        {ZVM_VIDEO_SETQUALITY, &CamerasService::SetQuality},
        {ZVM_VIDEO_STARTSTREAMQ, &CamerasService::Start},
        {ZVM_VIDEO_STOPSTREAMQ, &CamerasService::Stop},
        {ZVM_VIDEO_FRAMEACK, &CamerasService::Acknowledge},
        {ZVM_VIDEO_BUFFERLEVEL, &CamerasService::BufferLevel},
        {ZVM_VIDEO_STARTAUDIOQ, &CamerasService::StartSound},
        {ZVM_VIDEO_STOPAUDIO, &CamerasService::StopSound},
        {ZVM_VIDEO_CAMERALEFTQ, &CamerasService::Move},
        {ZVM_VIDEO_CAMERARIGHTQ, &CamerasService::Move},
        {ZVM_VIDEO_CAMERAUPQ, &CamerasService::Move},
        {ZVM_VIDEO_CAMERADOWNQ, &CamerasService::Move},
    };
    ServeTable(gateway, std::make_shared<CamerasService>(cameras), table);
}

}  // namespace samplegateway
