// A video window's stream protocol alone: the requests it sends, the answers it keeps (whole,
// short and broken), the frames it acknowledges with their whole size, and the tiles it drops
// after a stop.
#include "vistrel/media/video/videostream.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/messages/mediamessages.h"

namespace {

// Drives a CVideoStream from both ends without a window or a gateway. Requests leave through the
// callback given to the stream, which records each one in a list; answers and frames enter through
// the fixture's Take, which builds a message and returns how the stream classed it. The tests
// compare the whole list, so a missing, extra or reordered request fails. The list keeps growing
// within a test, so it is cleared before a step that is to be judged alone.
struct SentRequest {
    uint16_t id;
    std::vector<int32_t> values;
    bool operator==(const SentRequest&) const = default;
};

// GoogleTest builds a new fixture for each test, so no recorded request or pending stop carries
// over from one to the next.
class VideoStreamProtocol : public ::testing::Test {
protected:
    static constexpr int kWindowId = 42;
    static constexpr int kSource = 3;

    // Takes a message of the ints followed by that many bytes.
    CVideoStream::Arrival Take(uint16_t id, const std::vector<int32_t>& ints, size_t bytes = 0) {
        CZVMSG message(0, id);
        for (int32_t value : ints) message.WriteInt(value);
        // The bytes count up from 0, so two or more left over at the end of an answer would show
        // as a non-zero value if they were read as part of an int.
        for (size_t i = 0; i < bytes; ++i) message.WriteByte(static_cast<uint8_t>(i));
        message.ResetPosition();
        return stream.Take(&message);
    }

    std::vector<SentRequest> sent;
    int sendWorks = 1;
    // Declared after the list and the result because the callback uses both through this: they are
    // built before the stream and outlive it.
    CVideoStream stream{[this](uint16_t id, std::initializer_list<int32_t> values) {
                            sent.push_back({id, values});
                            return sendWorks;
                        },
                        kWindowId, kSource};
};

TEST_F(VideoStreamProtocol, StartAsksForTheSourceItsStreamAndCapabilities) {
    EXPECT_EQ(stream.Start(5, 2, 160, 120), 1);
    EXPECT_EQ(sent, (std::vector<SentRequest>{{ZVM_VIDEO_SETQUALITY, {5, 2}},
                                              {ZVM_VIDEO_SELECTSOURCEQ, {5}},
                                              {ZVM_VIDEO_STARTSTREAMQ, {5, kWindowId, 160, 120, 7}},
                                              {ZVM_VIDEO_GETCAPSQ, {5}}}));
    EXPECT_EQ(stream.GetSource(), 5);
    // Without a quality the source keeps its own; a stream that cannot be asked for reports it.
    sent.clear();
    sendWorks = 0;
    // The callback now returns 0 for every request. The stream is still asked for after the failed
    // source selection, but once that request fails too, Start returns 0 and does not ask for
    // capabilities.
    EXPECT_EQ(stream.Start(5, -1, 160, 120), 0);
    EXPECT_EQ(sent, (std::vector<SentRequest>{{ZVM_VIDEO_SELECTSOURCEQ, {5}},
                                              {ZVM_VIDEO_STARTSTREAMQ, {5, kWindowId, 160, 120, 7}}}));
}

TEST_F(VideoStreamProtocol, WithoutASourceNothingIsStoppedOrTuned) {
    // A negative source means none. Stop must not become pending here: no request goes out, so no
    // answer would come to end the dropping of tiles.
    stream.SetSource(-1);
    stream.Stop();
    EXPECT_EQ(stream.SetQuality(1), 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(stream.IsStopPending());
}

TEST_F(VideoStreamProtocol, TilesAfterAStopAreDroppedUnacknowledgedUntilItIsAnswered) {
    stream.Stop();
    EXPECT_EQ(sent, (std::vector<SentRequest>{{ZVM_VIDEO_STOPSTREAMQ, {kSource, kWindowId}}}));
    sent.clear();
    // A dropped tile is reported as kAnswer, not kTile, so the caller is given nothing to draw.
    EXPECT_EQ(Take(ZVM_VIDEO_TILE, {}, 40), CVideoStream::Arrival::kAnswer);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Take(ZVM_VIDEO_STOPSTREAMA, {}), CVideoStream::Arrival::kAnswer);
    EXPECT_FALSE(stream.IsStopPending());
    EXPECT_EQ(Take(ZVM_VIDEO_TILE, {}, 40), CVideoStream::Arrival::kTile);
    EXPECT_EQ(sent, (std::vector<SentRequest>{{ZVM_VIDEO_FRAMEACK, {48}}}));
    // A new start takes the stop back too.
    stream.Stop();
    // No stop answer is delivered here; Start alone clears the pending stop.
    stream.Start(kSource, -1, 16, 16);
    EXPECT_FALSE(stream.IsStopPending());
}

TEST_F(VideoStreamProtocol, FramesAreAcknowledgedWithTheirWholeSize) {
    using Arrival = CVideoStream::Arrival;
    // The acknowledged size is the payload plus 8: 40 bytes give 48, and an empty tile still gives
    // 8. Tiles and whole pictures are acknowledged, stream bytes are not.
    struct Case {
        const char* what;
        uint16_t id;
        size_t bytes;
        Arrival arrival;
        std::vector<int32_t> acknowledged;  // empty: no acknowledgement
    } cases[] = {
        {"a tile", ZVM_VIDEO_TILE, 40, Arrival::kTile, {48}},
        {"an empty tile", ZVM_VIDEO_TILE, 0, Arrival::kTile, {8}},
        {"a picture", ZVM_VIDEO_FRAME, 3, Arrival::kJpeg, {11}},
        {"a picture upside down", ZVM_VIDEO_FRAMEFLIPPED, 1000, Arrival::kJpegFlipped, {1008}},
        {"stream bytes", ZVM_VIDEO_MPEGDATA, 12, Arrival::kMpeg, {}},
        {"turned stream bytes", ZVM_VIDEO_MPEGDATAEX, 12, Arrival::kMpegTurned, {}},
        {"a status text", ZVM_VIDEO_STATUSTEXT, 5, Arrival::kStatusText, {}},
        {"a status", ZVM_VIDEO_STATUS, 4, Arrival::kAnswer, {}},
        {"a camera's answer", ZVM_VIDEO_CAMERALEFTA, 0, Arrival::kOther, {}},
        {"a playback event", ZVM_VIDEO_EVENT, 9, Arrival::kOther, {}},
    };
    for (const Case& c : cases) {
        // One stream serves all the cases, so the previous acknowledgement has to go first.
        sent.clear();
        EXPECT_EQ(Take(c.id, {}, c.bytes), c.arrival) << c.what;
        const std::vector<SentRequest> expected = c.acknowledged.empty()
                                                      ? std::vector<SentRequest>{}
                                                      : std::vector<SentRequest>{{ZVM_VIDEO_FRAMEACK, c.acknowledged}};
        EXPECT_EQ(sent, expected) << c.what;
    }
}

TEST_F(VideoStreamProtocol, AnswersKeepTheValuesTheyHoldAndZeroForTheRest) {
    // The ints are followed by loose bytes too few to make another int. With {7} and 2 bytes, the
    // first value is 7 and the cut one reads as zero, giving {7, 0, 0, 0}.
    struct Case {
        const char* what;
        uint16_t id;
        std::vector<int32_t> ints;
        size_t bytes;
        std::vector<int32_t> kept;
    } cases[] = {
        {"capabilities", ZVM_VIDEO_GETCAPSA, {1, 2, 3, 4}, 0, {1, 2, 3, 4}},
        {"more capabilities than are read", ZVM_VIDEO_GETCAPSA, {1, 2, 3, 4, 5}, 0, {1, 2, 3, 4}},
        {"two capabilities", ZVM_VIDEO_GETCAPSA, {1, 2}, 0, {1, 2, 0, 0}},
        {"a capability cut short", ZVM_VIDEO_GETCAPSA, {7}, 2, {7, 0, 0, 0}},
        {"no capabilities", ZVM_VIDEO_GETCAPSA, {}, 0, {0, 0, 0, 0}},
        {"the source's values", ZVM_VIDEO_SELECTSOURCEA, {5, 6}, 0, {5, 6}},
        {"one value of the source", ZVM_VIDEO_SELECTSOURCEA, {5}, 3, {5, 0}},
        {"a started stream's capabilities", ZVM_VIDEO_STARTSTREAMA, {0x400}, 0, {0x400}},
        {"a started stream without them", ZVM_VIDEO_STARTSTREAMA, {}, 3, {0}},
    };
    for (const Case& c : cases) {
        // An earlier answer's values do not stay behind.
        Take(c.id, {9, 9, 9, 9});
        Take(c.id, c.ints, c.bytes);
        std::vector<int32_t> kept;
        // Each answer has its own getter: four capabilities, two source values, or the single
        // value of a started stream.
        if (c.id == ZVM_VIDEO_GETCAPSA) kept.assign(stream.GetCaps().begin(), stream.GetCaps().end());
        if (c.id == ZVM_VIDEO_SELECTSOURCEA) kept.assign(stream.GetSourceInfo().begin(), stream.GetSourceInfo().end());
        if (c.id == ZVM_VIDEO_STARTSTREAMA) kept = {stream.GetCapabilities()};
        EXPECT_EQ(kept, c.kept) << c.what;
    }
}

TEST_F(VideoStreamProtocol, TheBufferLevelIsReportedAsItIs) {
    stream.ReportBufferLevel(4999);
    // The level travels alone, without the source or the window id.
    EXPECT_EQ(sent, (std::vector<SentRequest>{{ZVM_VIDEO_BUFFERLEVEL, {4999}}}));
}

}  // namespace
