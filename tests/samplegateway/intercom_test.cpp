// The sample house's intercom: its stations and the Garage that cannot talk, what the tablet says
// played back a second after it stops, the tone heard while listening to a station, and the
// call from the Kitchen that the "intercom" cue rings for ten seconds.
#include "samplegateway/media/intercom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/cues.h"
#include "support/gateway_session.h"
#include "support/keeping_sink.h"

namespace {

using samplegateway::Bytes;
using samplegateway::PayloadReader;
using samplegateway::PayloadWriter;

constexpr int32_t kRowType = 186;
constexpr uint32_t kStart = 50000;

class SampleIntercom : public testsupport::GatewaySession {
protected:
    SampleIntercom() { samplegateway::ServeIntercom(gateway.Engine(), *pacer); }
    void SetUp() override { Connect(); }
    void Send(uint16_t id, const Bytes& payload) { SendAndDrain(sink.GetId(), id, payload); }
    // The pacer's step at that many ms after the start; the messages it pushed are then in.
    void StepAt(uint32_t ms) {
        pacer->Run(kStart + ms);
        Drain();
    }
    size_t Count(uint16_t id) const { return sink.Of(id).size(); }
    static int32_t FirstInt(const testsupport::Received& received) {
        PayloadReader in(received.payload);
        int32_t value = -1;
        EXPECT_TRUE(in.Int(&value));
        return value;
    }

    std::shared_ptr<samplegateway::Pacer> pacer = std::make_shared<samplegateway::Pacer>();
    testsupport::KeepingSink sink{server};
};

TEST_F(SampleIntercom, ThreeStationsOfWhichTheGarageCannotTalk) {
    Send(ZVM_INTERCOM_GETSTATIONQ, {});
    const auto answers = sink.Of(ZVM_INTERCOM_GETSTATIONA);
    ASSERT_EQ(answers.size(), 1u);
    PayloadReader in(answers[0].payload);
    int32_t count = 0;
    ASSERT_TRUE(in.Int(&count));
    ASSERT_EQ(count, 3);
    for (auto [id, name] : {std::pair{5, "Kitchen"}, {6, "Garage"}, {7, "Front Door"}}) {
        int32_t station = 0;
        std::string text;
        ASSERT_TRUE(in.Int(&station) && in.String(&text));
        EXPECT_EQ(station, id);
        EXPECT_EQ(text, name);
    }
    for (auto [station, available] : {std::pair{5, 1}, {samplegateway::kUnavailableStation, 0}, {7, 1}}) {
        Send(ZVM_INTERCOM_COMMAND, PayloadWriter().Int(station));
        const auto states = sink.Of(ZVM_INTERCOM_TALKSTATE);
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(FirstInt(states.back()), available) << station;
    }
}

// What was said comes back as a live stream, so that the tablet's player plays it: its start, a
// chunk of a tenth of a second as each one's time comes, and its stop once the last one's time has
// passed.
TEST_F(SampleIntercom, WhatWasSaidIsPlayedBackASecondAfterTheTalkEndsAsALiveStream) {
    constexpr size_t kChunk = 1102;  // mu-law codes: a tenth of a second
    Bytes said(2 * kChunk + 3);
    for (size_t i = 0; i < said.size(); ++i) said[i] = static_cast<uint8_t>(i * 7);
    uint8_t format[20] = {};
    Send(ZVM_INTERCOM_STARTTALK, PayloadWriter().Raw(format, sizeof format).Int(kRowType).Int(7));
    Send(ZVM_INTERCOM_AUDIODATA, PayloadWriter().Int(static_cast<int32_t>(said.size())).Raw(said.data(), said.size()));
    // A count beyond what the message holds adds nothing.
    Send(ZVM_INTERCOM_AUDIODATA, PayloadWriter().Int(100000).Raw(said.data(), 5));
    Send(ZVM_INTERCOM_STOPTALK, {});
    StepAt(0);
    StepAt(samplegateway::kEchoDelayMs - 1);
    EXPECT_EQ(Count(ZVM_INTERCOM_AUDIOSTART), 0u);
    constexpr uint32_t kPlays = samplegateway::kEchoDelayMs;
    constexpr uint32_t kChunkMs = samplegateway::kEchoChunkMs;
    struct Moment {
        uint32_t at;
        size_t chunks;
        size_t stops;
    } moments[] = {
        {kPlays, 1, 0},
        {kPlays + kChunkMs - 1, 1, 0},
        {kPlays + kChunkMs, 2, 0},
        {kPlays + 2 * kChunkMs, 3, 0},
        {kPlays + 3 * kChunkMs - 1, 3, 0},
        {kPlays + 3 * kChunkMs, 3, 1},
    };
    for (const Moment& moment : moments) {
        StepAt(moment.at);
        EXPECT_EQ(Count(ZVM_AUDIO_STREAMULAW), moment.chunks) << moment.at;
        EXPECT_EQ(Count(ZVM_INTERCOM_AUDIOSTOP), moment.stops) << moment.at;
    }
    const auto starts = sink.Of(ZVM_INTERCOM_AUDIOSTART);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(FirstInt(starts[0]), 7);
    // The start first, the stop last, and the chunks between them are what was said.
    const auto& order = sink.received;
    const auto start = std::find_if(order.begin(), order.end(),
                                    [](const testsupport::Received& r) { return r.id == ZVM_INTERCOM_AUDIOSTART; });
    ASSERT_NE(start, order.end());
    Bytes played;
    for (auto r = start + 1; r != order.end() && r->id == ZVM_AUDIO_STREAMULAW; ++r) {
        PayloadReader in(r->payload);
        int32_t count = 0;
        ASSERT_TRUE(in.Int(&count));
        const size_t at = played.size();
        played.resize(at + static_cast<size_t>(count));
        ASSERT_TRUE(in.Raw(played.data() + at, static_cast<size_t>(count)));
    }
    EXPECT_EQ(played, said);
    EXPECT_EQ(order.back().id, ZVM_INTERCOM_AUDIOSTOP);
    // Played once only.
    StepAt(3 * samplegateway::kEchoDelayMs);
    EXPECT_EQ(Count(ZVM_INTERCOM_AUDIOSTART), 1u);
}

TEST_F(SampleIntercom, ListeningToAStationPlaysAToneUntilTheTabletLetsGo) {
    Send(ZVM_INTERCOM_INCOMINGCALL, PayloadWriter().Int(kRowType).Int(7));
    StepAt(0);
    const auto starts = sink.Of(ZVM_INTERCOM_AUDIOSTART);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(FirstInt(starts[0]), 7);
    StepAt(samplegateway::kToneStepMs);
    StepAt(2 * samplegateway::kToneStepMs);
    const auto tone = sink.Of(ZVM_AUDIO_STREAMPCM);
    ASSERT_GE(tone.size(), 2u);
    PayloadReader in(tone.back().payload);
    int32_t bytes = 0;
    ASSERT_TRUE(in.Int(&bytes));
    EXPECT_GT(bytes, 0);
    EXPECT_EQ(in.Left(), static_cast<size_t>(bytes));
    Send(ZVM_INTERCOM_ENDCALL, PayloadWriter().Int(kRowType).Int(7));
    StepAt(3 * samplegateway::kToneStepMs);
    EXPECT_EQ(Count(ZVM_INTERCOM_AUDIOSTOP), 1u);
    const size_t played = Count(ZVM_AUDIO_STREAMPCM);
    StepAt(10 * samplegateway::kToneStepMs);
    EXPECT_EQ(Count(ZVM_AUDIO_STREAMPCM), played);
}

TEST_F(SampleIntercom, TheCueRingsTheKitchenForTenSeconds) {
    StepAt(0);
    EXPECT_EQ(Count(ZVM_INTERCOM_INCOMINGCALL), 0u);
    ASSERT_TRUE(samplegateway::RunCue(gateway.Engine(), "intercom"));
    StepAt(1);
    const auto calls = sink.Of(ZVM_INTERCOM_INCOMINGCALL);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(FirstInt(calls[0]), samplegateway::kIntercomCaller);
    StepAt(samplegateway::kCallLengthMs);
    EXPECT_EQ(Count(ZVM_INTERCOM_ENDCALL), 0u);
    StepAt(1 + samplegateway::kCallLengthMs);
    const auto ends = sink.Of(ZVM_INTERCOM_ENDCALL);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(FirstInt(ends[0]), samplegateway::kIntercomCaller);
}

}  // namespace
