// The sample gateway's cues: an offered program comes whole through the
// tablet's downloader, in chunks, typed commands push their notices, and a
// silent gateway answers and pushes nothing until it speaks again, a muted one does what it is
// asked and says nothing of it, and one silent on one question answers every other.
#include "samplegateway/cues.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/downloader.h"
#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/gateway_session.h"
#include "support/temp_dir.h"

namespace {

class Cues : public testsupport::GatewaySession {};

TEST_F(Cues, AnOfferedProgramComesWholeThroughTheDownloader) {
    testsupport::TempDir dir;
    std::string program(3 * 65536 + 17, '\0');
    for (size_t i = 0; i < program.size(); ++i) program[i] = static_cast<char>(i * 7);
    std::ofstream(dir.File("offered"), std::ios::binary) << program;
    ASSERT_TRUE(samplegateway::OfferProgramUpdate(gateway.Engine(), dir.File("offered")));
    EXPECT_FALSE(samplegateway::OfferProgramUpdate(gateway.Engine(), dir.File("missing")));
    Connect();
    CFileDownloader downloader(server, nullptr, dir.File("received"));
    CZVMSG request(downloader.GetId(), ZVM_UPDATE_GETTABLETFILEQ);
    request.WriteInt(0);
    ASSERT_EQ(downloader.Download(&request), 1);
    std::stringstream received;
    received << std::ifstream(dir.File("received"), std::ios::binary).rdbuf();
    EXPECT_EQ(received.str(), program);
}

TEST_F(Cues, TypedCommandsPushTheirNotices) {
    testsupport::RecordingSink sink(server, "main", &log);
    ASSERT_TRUE(server.RegisterSink(&sink));
    Connect();
    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "update"));
    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "web http://pool.example/"));
    EXPECT_FALSE(samplegateway::RunCue(gateway.Engine(), "reboot"));
    for (const char* broken : {"push", "push 0x10000", "push 0x0078 \"open", "push 0x0077 1x", "push \"a\""})
        EXPECT_FALSE(samplegateway::RunCue(gateway.Engine(), broken)) << broken;
    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "push 0x0078 \"Kitchen\""));
    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "push 0x3CAC 2 -7"));
    const std::vector<std::string> wanted = {
        "main:" + std::to_string(ZVM_SYSCONFIG_PREPAREUPDATE), "main:" + std::to_string(ZVM_UI_SETPAGEVARIABLE),
        "main:" + std::to_string(ZVM_TABLET_IDENTIFY), "main:" + std::to_string(ZVM_TABLET_SHOWPAGE)};
    EXPECT_TRUE(testsupport::PollAllUntil(server, [&] {
        std::vector<std::string> messages;
        for (const std::string& entry : log)
            if (entry.find(":up") == std::string::npos) messages.push_back(entry);
        return messages == wanted;
    }));
    server.UnregisterSink(&sink);
}

// While silent the gateway keeps the connection and reads every request, but
// neither answers nor pushes; once it speaks again, what was asked meanwhile
// stays unanswered and new requests are answered. TCP keeps the order: an
// answer or notice of the silence would arrive before those after it.
TEST_F(Cues, ASilentGatewayAnswersNothingUntilItSpeaks) {
    constexpr uint16_t kAsk = 0x3000;
    constexpr uint16_t kNotice = 0x4000;
    gateway.Answer(kAsk, testsupport::PayloadWriter().Int(7));
    testsupport::RecordingSink sink(server, "main", &log);
    ASSERT_TRUE(server.RegisterSink(&sink));
    Connect();
    auto ask = [&] {
        CZVMSG request(sink.GetId(), kAsk);
        ASSERT_TRUE(server.Send(&request));
        ASSERT_TRUE(gateway.WaitForRequest(kAsk));
        Drain();
    };

    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "silence"));
    ask();
    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "push 0x4000 1"));
    CZVQuery query(server);
    query.SetTimeout(500);
    EXPECT_EQ(query.Command0(kAsk), 0);
    EXPECT_TRUE(gateway.Connected());
    EXPECT_TRUE(server.IsConnected());

    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "speak"));
    ask();
    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "push 0x4000 2"));
    const std::vector<std::string> wanted = {"main:" + std::to_string(kAsk + 1), "main:" + std::to_string(kNotice)};
    EXPECT_TRUE(testsupport::PollAllUntil(server, [&] {
        std::vector<std::string> messages;
        for (const std::string& entry : log)
            if (entry.find(":up") == std::string::npos) messages.push_back(entry);
        return messages == wanted;
    }));
    EXPECT_EQ(query.Command0(kAsk), 1);
    server.UnregisterSink(&sink);
}

// A muted gateway carries out what it is asked and loses every answer and notice; once it speaks
// again, what it took meanwhile is what it answers.
TEST_F(Cues, AMutedGatewayDoesWhatItIsAskedAndAnswersNothingUntilItSpeaks) {
    constexpr uint16_t kSet = 0x3004;
    constexpr uint16_t kGet = 0x3006;
    int32_t stored = 1;
    gateway.On(kSet, [&stored](const samplegateway::Frame& request) {
        samplegateway::PayloadReader(request.payload).Int(&stored);
        return std::vector<samplegateway::Frame>{{request.sender, kSet + 1, {}}};
    });
    gateway.On(kGet, [&stored](const samplegateway::Frame& request) {
        return std::vector<samplegateway::Frame>{
            {request.sender, kGet + 1, samplegateway::PayloadWriter().Int(stored)}};
    });
    Connect();
    CZVQuery query(server);
    query.SetTimeout(500);
    int32_t value = 0;

    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "mute"));
    EXPECT_EQ(query.Command1(kSet, 9), 0);
    EXPECT_EQ(query.QueryInt(value, kGet), 0);
    EXPECT_TRUE(gateway.Connected());
    EXPECT_TRUE(server.IsConnected());

    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "speak"));
    EXPECT_EQ(query.QueryInt(value, kGet), 1);
    EXPECT_EQ(value, 9);
}

// Silenced on one request id, the gateway leaves those requests unanswered and answers every other,
// until it speaks on that id again; a cue without a whole id is none.
TEST_F(Cues, AGatewaySilentOnOneQuestionAnswersEveryOther) {
    constexpr uint16_t kAsk = 0x3000;
    constexpr uint16_t kOther = 0x3002;
    gateway.Answer(kAsk, testsupport::PayloadWriter().Int(7));
    gateway.Answer(kOther, testsupport::PayloadWriter().Int(8));
    Connect();
    for (const char* broken : {"silence 0x10000", "silence x", "speak 12a", "silence "})
        EXPECT_FALSE(samplegateway::RunCue(gateway.Engine(), broken)) << broken;
    CZVQuery query(server);
    query.SetTimeout(500);
    int32_t value = 0;

    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "silence 0x3000"));
    EXPECT_EQ(query.QueryInt(value, kAsk), 0);
    EXPECT_EQ(query.QueryInt(value, kOther), 1);
    EXPECT_EQ(value, 8);
    EXPECT_FALSE(gateway.Engine().Silent());

    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "speak 12288"));
    EXPECT_EQ(query.QueryInt(value, kAsk), 1);
    EXPECT_EQ(value, 7);
}

}  // namespace
