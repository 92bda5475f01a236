// The sample house's calendar and weather: the notes of a month and a stored note that replaces
// one, the weather record and a day's picture at the size asked, and the notice that the weather
// changed every ten minutes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/messages/mediamessages.h"
#include "gfx/jpegdecode.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/times.h"
#include "samplegateway/media/calendar.h"
#include "samplegateway/media/weather.h"
#include "support/gateway_session.h"
#include "support/keeping_sink.h"

namespace {

using samplegateway::Bytes;
using samplegateway::PayloadReader;
using samplegateway::PayloadWriter;

CZVTime Day(int month, int day) {
    CZVTime time;
    time.Set(2011, month, 0, day, 0, 0, 0, 0);
    time.Normalize();
    return time;
}

// The time alone is the whole request for a month or a day; a stored note follows it in the
// closing message.
Bytes TimePayload(const CZVTime& time) {
    PayloadWriter out;
    samplegateway::WriteTime(out, time);
    return out;
}

class SampleCalendarWeather : public testsupport::GatewaySession {
protected:
    // The handlers are registered before SetUp connects, so they are in place for the first
    // request. The pacer is a member with an initializer and thus exists before this body runs.
    SampleCalendarWeather() {
        samplegateway::ServeCalendar(gateway.Engine());
        samplegateway::ServeWeather(gateway.Engine(), *pacer);
    }
    void SetUp() override { Connect(); }
    // Returns once the exchange has drained, so the caller finds the answer in the sink at once.
    void Send(uint16_t id, const Bytes& payload) { SendAndDrain(sink.GetId(), id, payload); }
    // Asks for the month and returns its marked days, where bit n - 1 stands for day n. The answer
    // repeats a time before the mask, so that must be read first. The sink keeps older answers
    // too, hence the last one; without any the mask is 0.
    uint32_t MonthMask(int month) {
        Send(ZVM_CALENDAR_GETMONTHQ, TimePayload(Day(month, 1)));
        const auto answers = sink.Of(ZVM_CALENDAR_GETMONTHA);
        if (answers.empty()) return 0;
        PayloadReader in(answers.back().payload);
        int32_t mask = 0;
        EXPECT_TRUE(samplegateway::ReadTime(in));
        EXPECT_TRUE(in.Int(&mask));
        return static_cast<uint32_t>(mask);
    }
    // Returns the last answer's raw bytes. No answer gives no bytes at all, which differs from an
    // empty note, whose payload still holds a zero count.
    Bytes Note(int month, int day) {
        Send(ZVM_CALENDAR_GETDAYQ, TimePayload(Day(month, day)));
        const auto answers = sink.Of(ZVM_CALENDAR_GETDAYA);
        return answers.empty() ? Bytes() : answers.back().payload;
    }

    std::shared_ptr<samplegateway::Pacer> pacer = std::make_shared<samplegateway::Pacer>();
    testsupport::KeepingSink sink{server};
};

TEST_F(SampleCalendarWeather, AStoredNoteComesBackAndMarksItsDay) {
    // Bits 2, 13 and 14 are the 3rd, the 14th and the 15th.
    constexpr uint32_t kSampleDays = 1u << 2 | 1u << 13 | 1u << 14;
    EXPECT_EQ(MonthMask(6), kSampleDays);
    EXPECT_EQ(Note(6, 3), samplegateway::SampleNote(3));
    // A note on the 20th, and the 3rd cleared.
    const Bytes stroke = PayloadWriter().Int(1).Int(2).Short(10).Short(20).Short(30).Short(40);
    Bytes closing = TimePayload(Day(6, 20));
    closing.insert(closing.end(), stroke.begin(), stroke.end());
    Send(ZVM_CALENDAR_CLOSEDAY, closing);
    Bytes cleared = TimePayload(Day(6, 3));
    const Bytes empty = PayloadWriter().Int(0);
    cleared.insert(cleared.end(), empty.begin(), empty.end());
    Send(ZVM_CALENDAR_CLOSEDAY, cleared);
    EXPECT_EQ(Note(6, 20), stroke);
    // A cleared day answers with the empty note that was stored and does not fall back to its
    // sample note.
    EXPECT_EQ(Note(6, 3), empty);
    // Bit 2 goes with the cleared 3rd, and bit 19 comes with the note on the 20th.
    EXPECT_EQ(MonthMask(6), (kSampleDays & ~(1u << 2)) | 1u << 19);
    // Another month keeps the sample notes.
    EXPECT_EQ(MonthMask(7), kSampleDays);
}

TEST_F(SampleCalendarWeather, ADaysPictureIsAJpegOfTheSizeAskedWithItsByteCount) {
    Send(ZVM_WEATHER_GETICONQ, PayloadWriter().Int(2).Int(48).Int(48));
    const auto answers = sink.Of(ZVM_WEATHER_GETICONA);
    ASSERT_EQ(answers.size(), 1u);
    PayloadReader in(answers[0].payload);
    int32_t count = 0;
    ASSERT_TRUE(in.Int(&count));
    ASSERT_GT(count, 0);
    EXPECT_GE(in.Left(), static_cast<size_t>(count));
    int width = 0, height = 0;
    // The picture starts after the 4 bytes of the count.
    ASSERT_TRUE(ReadJpegSize(answers[0].payload.data() + 4, static_cast<size_t>(count), &width, &height));
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 48);
}

TEST_F(SampleCalendarWeather, TheWeatherChangesEveryTenMinutes) {
    // A start other than zero shows that the period runs from the pacer's first step, not from
    // tick 0.
    const uint32_t start = 50000;
    // Steps the pacer to that many ms after the start and returns all notices received so far, not
    // just the new ones. The calls must therefore go forward in time.
    auto changes = [&](uint32_t at) {
        pacer->Run(start + at);
        Drain();
        return sink.Of(ZVM_WEATHER_CHANGED).size();
    };
    EXPECT_EQ(changes(0), 0u);
    EXPECT_EQ(changes(samplegateway::kWeatherChangeMs - 1), 0u);
    EXPECT_EQ(changes(samplegateway::kWeatherChangeMs), 1u);
    // One ms short of the second period still gives one notice, so the first was not repeated in
    // between.
    EXPECT_EQ(changes(2 * samplegateway::kWeatherChangeMs - 1), 1u);
    EXPECT_EQ(changes(2 * samplegateway::kWeatherChangeMs), 2u);
}

}  // namespace
