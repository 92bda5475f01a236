/*
 * Runs the link over a real connection manager and a fake gateway on loopback, with time taken
 * from a virtual clock. The first tests cover waiting, caching and a lost connection. The last one
 * takes a pool model through a whole exchange: it loads the configuration, subscribes, reads a
 * status, switches a circuit and reads the status the gateway then pushes. Gateway answers are
 * scripted before the call that triggers them, and pushed messages reach a sink only while the
 * manager is polled.
 */
#include "core/serverlink.h"

#include <gtest/gtest.h>

#include "core/basinsetup.h"
#include "core/pool_fixtures.h"
#include "core/zvquery.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/gateway_session.h"

namespace {

using testsupport::Bytes;
using testsupport::Frame;
using testsupport::PayloadWriter;
using testsupport::PollAllUntil;

constexpr uint16_t kRequest = 0x3000;

Bytes PayloadOf(const CZVMSG& message) { return Bytes(message.GetData(), message.GetData() + message.GetLength()); }

class ServerLink : public testsupport::GatewaySession {
protected:
    // Each test starts with the login already answered and read, so only its own traffic follows.
    void SetUp() override { Connect(); }
};

TEST_F(ServerLink, AskWaitsTheCallersTimeOut) {
    // The gateway takes the request but sends no frame back, so the wait can only end by its
    // time-out.
    gateway.On(kRequest, [](const Frame&) { return std::vector<Frame>{}; });
    CServerLink link(server);
    CZVMSG request(0, kRequest);
    const uint32_t start = clock.TickCount();
    EXPECT_EQ(link.Ask(request, 1234), nullptr);
    // The difference is virtual time: the wait must pass 1234 ms but end before 1334.
    EXPECT_GT(clock.TickCount() - start, 1234u);
    EXPECT_LT(clock.TickCount() - start, 1234u + 100);
}

TEST_F(ServerLink, AskOutlivesTheQueryAndUsesTheCacheOnlyWhenAsked) {
    ASSERT_TRUE(QACacheInit(server));
    int answers = 0;
    gateway.On(kRequest, [&answers](const Frame& request) {
        return std::vector<Frame>{{request.sender, kRequest + 1, PayloadWriter().Int(++answers)}};
    });
    struct Case {
        int useCache;
        std::vector<int32_t> seen;
    };
    // Without the cache the gateway is asked twice and counts 1, 2. With it the first request gets
    // 3 and the second gets the same 3 without reaching the gateway.
    for (const Case& c : {Case{0, {1, 2}}, Case{1, {3, 3}}}) {
        CServerLink link(server, c.useCache);
        std::vector<int32_t> seen;
        for (int i = 0; i < 2; ++i) {
            CZVMSG request(0, kRequest);
            // Gives the two cases different payloads, while both requests within a case are equal.
            request.WriteInt(c.useCache);
            auto answer = link.Ask(request, kDefaultQueryTimeout);
            ASSERT_NE(answer, nullptr) << c.useCache;
            EXPECT_EQ(answer->GetId(), kRequest + 1);
            seen.push_back(IntsOf(*answer).at(0));
        }
        EXPECT_EQ(seen, c.seen) << c.useCache;
    }
    QACacheShutdown(server);
}

TEST_F(ServerLink, SendFailsWithoutAConnection) {
    CServerLink link(server);
    CZVMSG message(0, kRequest);
    EXPECT_EQ(link.Send(message), 1);
    server.Disconnect();
    EXPECT_EQ(link.Send(message), 0);
    EXPECT_EQ(link.Ask(message, kDefaultQueryTimeout), nullptr);
}

// The tablet's pool page as far as the connection goes: it builds its model,
// subscribes to the status and feeds every status message to the model.
class PoolPage : public CSocketSink {
public:
    PoolPage(CZVServer& server, CGatewayLink& link) : CSocketSink(server), pool(link, ZVVariant::Tablet, 0) {
        // Open hands out this sink's id, so the page must be registered before statuses can
        // arrive.
        server.RegisterSink(this);
    }

    void Open() {
        CZVMSG subscribe(0, ZVM_POOL_SUBSCRIBE);
        subscribe.WriteInt(pool.GetControllerIndex());
        // The subscription goes out with sender 0 and names the sink in its payload; the status
        // query below names it as the sender instead.
        subscribe.WriteInt(GetId());
        pool.Link().Send(subscribe);
        CZVMSG status(GetId(), ZVM_POOL_GETSTATUSQ);
        status.WriteInt(pool.GetControllerIndex());
        pool.Link().Send(status);
    }

    // The message id is not looked at: the answer to the query and a pushed change have the same
    // layout.
    void OnMessage(CZVMSG* message) override { statuses += pool.ReadStatus(*message); }

    CBasinSetup pool;
    int statuses = 0;
};

TEST_F(ServerLink, PoolCircuitSwitchedThroughTheManager) {
    ConfigFixture config;
    // Must be scripted before PoolPage is built, because its constructor loads the model. The
    // tablet gets the short form.
    gateway.Answer(ZVM_POOL_GETCONFIGQ, PayloadOf(*ConfigAnswer(config, ZVVariant::Tablet)));
    StatusFixture status;
    gateway.Answer(ZVM_POOL_GETSTATUSQ, PayloadOf(*StatusMessage(status)));

    CServerLink link(server);
    PoolPage page(server, link);
    ASSERT_TRUE(page.pool.IsLoaded());
    EXPECT_EQ(page.pool.GetControllerName(), "Backyard");
    ASSERT_EQ(page.pool.GetCircuitCount(), 4);
    Frame frame;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_POOL_GETCONFIGQ, &frame));
    EXPECT_EQ(frame.payload, Bytes(PayloadWriter().Int(0).Int(0)));

    page.Open();
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_POOL_SUBSCRIBE, &frame));
    EXPECT_EQ(frame.sender, 0);
    EXPECT_EQ(frame.payload, Bytes(PayloadWriter().Int(0).Int(page.GetId())));
    ASSERT_TRUE(PollAllUntil(server, [&] { return page.statuses == 1; }));
    EXPECT_EQ(page.pool.GetAirTemp(), 80);
    CPoolCircuit* aux = page.pool.FindCircuitById(502);
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->GetState(), 1);

    // The gateway switches the circuit and tells the subscribed sink.
    StatusFixture switched;
    // The handler below reads this status by reference when the request arrives, so it must be
    // complete before SetCircuitState.
    switched.air = 82;
    switched.bodies[0].temperature = 79;
    switched.circuits[1].state = 0;
    const uint16_t subscriber = page.GetId();
    // The frame is addressed to the subscribed sink, as the request itself carries sender 0.
    gateway.On(ZVM_POOL_SETCIRCUIT, [&](const Frame&) {
        return std::vector<Frame>{{subscriber, ZVM_POOL_STATUSCHANGED, PayloadOf(*StatusMessage(switched))}};
    });
    page.pool.SetCircuitState(aux, false);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_POOL_SETCIRCUIT, &frame));
    EXPECT_EQ(frame.sender, 0);
    EXPECT_EQ(frame.payload, Bytes(PayloadWriter().Int(0).Int(502).Int(0)));
    ASSERT_TRUE(PollAllUntil(server, [&] { return page.statuses == 2; }));
    EXPECT_EQ(page.pool.GetAirTemp(), 82);
    EXPECT_EQ(page.pool.GetBody(0)->temperature, 79);
    // The pointer was taken before the second status, so reading a status must update the circuits
    // in place.
    EXPECT_EQ(aux->GetState(), 0);
    EXPECT_TRUE(gateway.Errors().empty());
}

}  // namespace
