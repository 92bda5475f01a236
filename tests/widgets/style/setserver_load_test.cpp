// The style object against a fake gateway: the settings request and the
// notices that the settings changed.
#include <gtest/gtest.h>

#include "samplegateway/common/payloadwriter.h"
#include "support/fake_gateway.h"
#include "support/gateway_session.h"
#include "support/setserver_peer.h"
#include "support/widget_harness.h"
#include "widgets/style/setserver.h"

namespace {

using testsupport::Frame;
using testsupport::PayloadWriter;

class SettingsFromGateway : public ::testing::Test {
protected:
    // The virtual clock stands while the gateway owes an answer: a load times out only on one the
    // gateway leaves unanswered, never on a busy machine.
    SettingsFromGateway() { testsupport::HoldClockWhileGatewayAnswers(harness.Clock(), gateway, server); }
    ~SettingsFromGateway() override { harness.Clock().HoldWhile({}); }
    void Connect() { ASSERT_TRUE(testsupport::ConnectToGateway(server, gateway, harness.Clock())); }

    testsupport::FakeGateway gateway;
    testsupport::WidgetHarness harness{320, 240};
    CZVServer& server = harness.Server();
    CSetServer& style = harness.Style();
};

TEST_F(SettingsFromGateway, LoadSendsTheLayoutTypeAndTakesTheAnswer) {
    gateway.Answer(ZVM_UI_GETSETTINGSQ, PayloadWriter().Int(2));
    Connect();
    ASSERT_EQ(style.Load(0, 0), 1);
    Frame sent;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_UI_GETSETTINGSQ, &sent));
    EXPECT_EQ(sent.payload, testsupport::Bytes(PayloadWriter().Int(3)));  // 320 x 240
    EXPECT_EQ(style.IsThemed(), 0);
    EXPECT_TRUE(CSetServerTestPeer::IsLoaded(style));
}

TEST_F(SettingsFromGateway, ChangedNoticeReloadsAndFlushesOnce) {
    gateway.Answer(ZVM_UI_GETSETTINGSQ, PayloadWriter().Int(2));
    Connect();
    // What connecting brought in is handled first: the style's load on connecting may have flushed
    // the caches already.
    while (server.PollAll() == CZVServer::kPollWork) {
    }
    const int flushed = harness.Root().cacheFlushes;
    ASSERT_TRUE(gateway.Push(ZVM_UI_SETTINGSCHANGED, {}));
    ASSERT_TRUE(testsupport::PollAllUntil(server, [&] { return harness.Root().cacheFlushes > flushed; }));
    // Whatever else the notice brought in is handled, and a pass of the main loop ends: the notice
    // flushed the caches once.
    while (server.PollAll() == CZVServer::kPollWork) {
    }
    harness.Idle();
    EXPECT_EQ(harness.Root().cacheFlushes, flushed + 1);
    EXPECT_TRUE(CSetServerTestPeer::IsLoaded(style));
    EXPECT_EQ(style.GetFlags(), 0x21100);
}

TEST_F(SettingsFromGateway, NoAnswerLeavesTheStyleUnloaded) {
    gateway.On(ZVM_UI_GETSETTINGSQ, [](const Frame&) { return std::vector<Frame>{}; });
    Connect();
    EXPECT_EQ(style.Load(0, 0), 0);
    EXPECT_FALSE(CSetServerTestPeer::IsLoaded(style));
    EXPECT_EQ(style.GetFlags(), 0x81);
}

}  // namespace
