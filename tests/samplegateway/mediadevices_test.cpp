// The sample house's media devices: the player's information and menu as two answers, its
// chapter list from the top asked for, and the notice every ten seconds to the controls
// registered for the player, paced on the virtual clock.
#include "samplegateway/media/mediadevices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "support/gateway_session.h"
#include "support/keeping_sink.h"

namespace {

constexpr int32_t kDevice = samplegateway::kMediaRoomDevice;

using samplegateway::PayloadReader;
using testsupport::KeepingSink;
using testsupport::Received;

// The constructor installs the handlers before SetUp connects, so they are in place when the first
// request arrives. What the sink keeps adds up through a test, so the expected counts include
// earlier answers.
class SampleDevices : public testsupport::GatewaySession {
protected:
    SampleDevices() {
        std::string error;
        auto house = samplegateway::House::Load(ZV_SAMPLE_HOUSE, &error);
        // A constructor can't hold an ASSERT, so a failed load is recorded here and the check on
        // the next line keeps the empty result from being dereferenced.
        EXPECT_TRUE(house) << error;
        if (house) samplegateway::ServeMediaDevices(gateway.Engine(), *house, *pacer);
    }
    void SetUp() override { Connect(); }
    void Send(uint16_t id, const std::vector<int32_t>& values) {
        CZVMSG message(sink.GetId(), id);
        for (int32_t value : values) message.WriteInt(value);
        SendAndDrain(message);
    }
    // ms counts from start, not from the last call: RunAt(0) puts the pacer at 50000, RunAt(5) at
    // 50005.
    void RunAt(uint32_t ms) {
        pacer->Run(start + ms);
        Drain();
    }
    // count, top and the row texts of a list answer.
    static std::vector<std::string> ListOf(const Received& answer) {
        PayloadReader in(answer.payload);
        int32_t count = 0, top = 0, unused = 0;
        std::vector<std::string> read;
        // The third integer is read just to reach the row texts behind it. An answer too short for
        // all three gives an empty list, which matches no expected one.
        if (!in.Int(&count) || !in.Int(&top) || !in.Int(&unused)) return read;
        read = {std::to_string(count), std::to_string(top)};
        for (std::string text; in.String(&text);) read.push_back(text);
        return read;
    }

    std::shared_ptr<samplegateway::Pacer> pacer = std::make_shared<samplegateway::Pacer>();
    uint32_t start = 50000;
    KeepingSink sink{server};
};

TEST_F(SampleDevices, ThePlayerAnswersWithItsInformationThenItsMenu) {
    Send(ZVM_MEDIA_GETSOURCEINFOQ, {kDevice});
    const std::vector<Received> answers = sink.Of(ZVM_MEDIA_GETSOURCEINFOA);
    ASSERT_EQ(answers.size(), 2u);
    // The starting values differ from the expected ones, so a field left unread can't pass.
    int32_t status = -1, flag = -1, count = 0;
    std::string first, last;
    PayloadReader info(answers[0].payload);
    // The order is fixed: status, four strings, flag. The last three strings share a variable
    // because they are read just to get to the flag.
    ASSERT_TRUE(info.Int(&status) && info.String(&first) && info.String(&last) && info.String(&last) &&
                info.String(&last) && info.Int(&flag));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(first, "Media Room");
    EXPECT_EQ(flag, 0);
    // Both answers carry the same message id; the status tells them apart, 0 for the information
    // and 1 for the menu.
    PayloadReader menu(answers[1].payload);
    ASSERT_TRUE(menu.Int(&status) && menu.Int(&count));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(count, 5);
    // Another device has nothing to tell.
    Send(ZVM_MEDIA_GETSOURCEINFOQ, {kDevice + 1});
    EXPECT_EQ(sink.Of(ZVM_MEDIA_GETSOURCEINFOA).size(), 2u);
}

TEST_F(SampleDevices, TheChapterListAnswersSixRowsFromTheTopAskedFor) {
    Send(ZVM_MEDIA_GETLISTQ, {kDevice});
    Send(ZVM_MEDIA_SETLISTPOSITION, {kDevice, 37});
    Send(ZVM_MEDIA_SETLISTPOSITION, {kDevice, 500});
    Send(ZVM_MEDIA_GETLISTQ, {kDevice});
    const std::vector<Received> answers = sink.Of(ZVM_MEDIA_GETLISTA);
    // Moving the top is answered with a list too, so two queries and two moves make four answers.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(ListOf(answers[0]), (std::vector<std::string>{"40", "0", "Chapter 1", "Chapter 2", "Chapter 3",
                                                            "Chapter 4", "Chapter 5", "Chapter 6"}));
    // The top counts from zero: 37 puts Chapter 38 first, which leaves three of the 40 rows to
    // send.
    EXPECT_EQ(ListOf(answers[1]), (std::vector<std::string>{"40", "37", "Chapter 38", "Chapter 39", "Chapter 40"}));
    // A top of 500 lies past the end and is held to the last row, 40 - 1 = 39.
    EXPECT_EQ(ListOf(answers[2]), (std::vector<std::string>{"40", "39", "Chapter 40"}));
    // The top stays where it was moved.
    EXPECT_EQ(ListOf(answers[3]), (std::vector<std::string>{"40", "39", "Chapter 40"}));
}

TEST_F(SampleDevices, RegisteredControlsHearANoticeEveryTenSeconds) {
    RunAt(0);
    Send(ZVM_MEDIA_REGISTERSOURCE, {kDevice, sink.GetId()});
    RunAt(samplegateway::kDeviceNoticeMs - 1);
    EXPECT_TRUE(sink.Of(ZVM_MEDIA_GETSOURCEINFOA).empty());
    RunAt(samplegateway::kDeviceNoticeMs);
    ASSERT_EQ(sink.Of(ZVM_MEDIA_GETSOURCEINFOA).size(), 1u);
    int32_t status = -1, flag = 0;
    std::string line, notice;
    const std::vector<Received> notices = sink.Of(ZVM_MEDIA_GETSOURCEINFOA);
    PayloadReader pushed(notices[0].payload);
    // A notice has the layout of the information answer, but its flag is 1 and the notice text
    // follows.
    ASSERT_TRUE(pushed.Int(&status) && pushed.String(&line) && pushed.String(&line) && pushed.String(&line) &&
                pushed.String(&line) && pushed.Int(&flag) && pushed.String(&notice));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(notice, "Playing");
    // The same device and sink pair ends the registration, so the count stays at one after the
    // second period.
    Send(ZVM_MEDIA_UNREGISTERSOURCE, {kDevice, sink.GetId()});
    RunAt(2 * samplegateway::kDeviceNoticeMs);
    EXPECT_EQ(sink.Of(ZVM_MEDIA_GETSOURCEINFOA).size(), 1u);
}

}  // namespace
