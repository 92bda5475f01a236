/*
 * These tests drive a CZVServer through its sink registry, its connection and its outgoing buffer.
 * Registry tests call the manager directly, while traffic tests put a fake gateway on the loopback
 * and let PollAll or a CZVQuery move the frames. A RecordingSink appends what it hears to a shared
 * log, so one comparison of strings checks both the recipients and their order. Timing mostly runs
 * on a virtual clock that the tests advance by hand, which makes limits checkable to the
 * millisecond. Connection, gateway, clock and log come from GatewaySession in the fixtures built
 * on it.
 */
#include "core/zvserver.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <set>

#include "core/gatheredsends.h"
#include "core/zvquery.h"
#include "core/zvreportrelay.h"
#include "core/zvsock.h"
#include "platform/report.h"
#include "platform/socket.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/assert_counter.h"
#include "support/gateway_session.h"
#include "support/loopback.h"
#include "support/search_responder.h"

namespace {

using testsupport::Bytes;
using testsupport::Frame;
using testsupport::GatewaySession;
using testsupport::PayloadReader;
using testsupport::PayloadWriter;
using testsupport::PollAllUntil;
using testsupport::RecordingSink;

// Requests use this id, and the handlers written out below answer with the id one higher, so
// 0x3000 is answered by 0x3001.
constexpr uint16_t kServedId = 0x3000;
// The log prints message ids in decimal, so this one shows up there as 16384 and its successor as
// 16385.
constexpr uint16_t kNotice = 0x4000;

// Sink ids ---------------------------------------------------------------------------------

TEST(SinkIds, WrapAfter7FFEToOneAndSkipIdsStillRegistered) {
    CZVServer server(ZVVariant::Tablet);
    CSocketSink first(server);
    EXPECT_EQ(first.GetId(), 2);
    ASSERT_TRUE(server.RegisterSink(&first));

    std::set<uint16_t> seen;
    uint16_t id = first.GetId();
    // The walk ends on the last id before the wrap. Starting from 2 it yields 3 to 0x7FFE, which
    // is 32764 values. The set would come out smaller if one of them were repeated.
    while (id != 0x7FFE) {
        id = server.NextQueryId();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 0x7FFEu - 2);  // 3 .. 0x7FFE, once each
    EXPECT_EQ(server.NextQueryId(), 1);
    // 2 still belongs to the registered sink.
    EXPECT_EQ(server.NextQueryId(), 3);
    server.UnregisterSink(&first);
    // The counter stands at 3 here, so it has to go round once more before the freed id 2 can come
    // up again.
    while (server.NextQueryId() != 0x7FFE) {
    }
    EXPECT_EQ(server.NextQueryId(), 1);
    EXPECT_EQ(server.NextQueryId(), 2);
}

TEST(SinkIds, RenewAndSwap) {
    CZVServer server(ZVVariant::Monitor);
    CSocketSink a(server), b(server);
    EXPECT_EQ(a.GetId(), 2);
    EXPECT_EQ(b.GetId(), 3);
    // The ids trade places between the two objects. Swapping with null leaves the id as it was.
    a.SwapId(&b);
    EXPECT_EQ(a.GetId(), 3);
    EXPECT_EQ(b.GetId(), 2);
    a.SwapId(nullptr);
    EXPECT_EQ(a.GetId(), 3);
    // Renewing draws from the manager's counter: 2 and 3 have been handed out, so the next is 4,
    // not a reuse of 2.
    a.RenewId();
    EXPECT_EQ(a.GetId(), 4);
}

// Registration -----------------------------------------------------------------------------

TEST(Registration, SecondRegistrationIsRefusedAndTheDestructorUnregisters) {
    testsupport::AssertCounter asserts;
    CZVServer server(ZVVariant::Tablet);
    EXPECT_EQ(server.FindSink(0), &server);  // the manager itself
    // The id is kept outside the inner scope because the lookup after it needs the number when the
    // sink itself is gone.
    uint16_t id = 0;
    {
        CSocketSink sink(server);
        id = sink.GetId();
        EXPECT_EQ(server.RegisterSink(&sink), 1);
        EXPECT_EQ(server.RegisterSink(&sink), 0);
        EXPECT_EQ(asserts.Count(), 1);
        EXPECT_EQ(asserts.LastSource(), "zvserver");
        EXPECT_EQ(server.FindSink(sink.GetId()), &sink);
    }
    EXPECT_EQ(server.FindSink(id), nullptr);
    EXPECT_EQ(server.FindSink(0), &server);
    // A null sink is refused with the same 0 as a duplicate.
    EXPECT_EQ(server.RegisterSink(nullptr), 0);
}

TEST(Registration, SinksOutlivingTheManagerAreDetached) {
    auto server = std::make_unique<CZVServer>(ZVVariant::Monitor);
    // The three sinks cover three states: still registered, registered and removed again, and
    // never registered. The last two show that the manager must reach sinks that are not in its
    // registry when it goes away.
    CSocketSink registered(*server), unregistered(*server), neverRegistered(*server);
    server->RegisterSink(&registered);
    server->RegisterSink(&unregistered);
    server->UnregisterSink(&unregistered);
    // The manager is destroyed explicitly first, because leaving it to the end of the scope would
    // destroy the sinks before it, in reverse order of declaration.
    server.reset();
    for (const CSocketSink* sink : {&registered, &unregistered, &neverRegistered})
        EXPECT_EQ(sink->GetServer(), nullptr);
}  // the sinks' destructors must not reach the deleted manager

TEST(Registration, AFinishedQueryOutlivesItsManager) {
    testsupport::VirtualClock clock;
    testsupport::FakeGateway gateway;
    gateway.Answer(kServedId, PayloadWriter().Int(7));
    auto server = std::make_unique<CZVServer>(ZVVariant::Tablet);
    ASSERT_TRUE(testsupport::ConnectToGateway(*server, gateway, clock));
    CZVQuery query(*server);
    query.SetTimeout(60000);
    int32_t value = 0;
    ASSERT_TRUE(query.QueryInt(value, kServedId));
    EXPECT_FALSE(server->IsRegistered(&query));  // it unregistered itself on the answer
    server.reset();
    EXPECT_EQ(query.GetServer(), nullptr);
    // A query without a manager fails with a plain false instead of sending or waiting.
    EXPECT_FALSE(query.QueryInt(value, kServedId));
}  // nor the query's

TEST(Registration, AnyBusy) {
    CZVServer server(ZVVariant::Tablet);
    CSocketSink sink(server);
    server.RegisterSink(&sink);
    EXPECT_FALSE(server.AnyBusy());
    sink.SetBusy(true);
    // One busy sink is enough, and its flag is read at the time of the call, without a new
    // registration.
    EXPECT_TRUE(server.AnyBusy());
}

// Dispatch and broadcast -------------------------------------------------------------------

TEST(Dispatch, ReachesTheHolderOfTheIdOrNobody) {
    CZVServer server(ZVVariant::Tablet);
    std::vector<std::string> log;
    RecordingSink a(server, "a", &log), b(server, "b", &log);
    server.RegisterSink(&a);
    server.RegisterSink(&b);
    // The sinks hold ids 2 and 3, so the first sender reaches b. 0 is the manager's own id and 99
    // belongs to nobody. 0x8003 differs from 3 just in its top bit, so a lookup that dropped that
    // bit would log b twice.
    for (uint16_t sender : {uint16_t(3), uint16_t(0), uint16_t(99), uint16_t(0x8003), uint16_t(0xFFFF)}) {
        CZVMSG message(sender, 0x10);
        server.Dispatch(&message);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"b:16"}));
}

// Five sinks, s0 to s4, are registered in order, and handlers set by a test change the registry
// while a broadcast is running. A log entry reads name, colon, message id.
class BroadcastWalk : public ::testing::Test {
protected:
    BroadcastWalk() {
        for (int i = 0; i < 5; ++i) {
            sinks.push_back(std::make_unique<RecordingSink>(server, "s" + std::to_string(i), &log));
            server.RegisterSink(sinks.back().get());
        }
    }
    void Broadcast() {
        CZVMSG message(CZVServer::kEverySink, 7);
        server.Broadcast(&message);
    }

    // The order of these members matters: the sinks are declared last and so destroyed first,
    // while the manager they unregister from and the log they write to still exist.
    CZVServer server{ZVVariant::Monitor};
    std::vector<std::string> log;
    std::vector<std::unique_ptr<RecordingSink>> sinks;
};

TEST_F(BroadcastWalk, ASinkThatUnregistersItselfDoesNotMakeTheWalkSkipItsSuccessor) {
    // Two neighbours remove themselves in turn. A walk that stepped by index after s1 left would
    // land on s3 and miss s2.
    sinks[1]->onMessage = [&] { server.UnregisterSink(sinks[1].get()); };
    sinks[2]->onMessage = [&] { server.UnregisterSink(sinks[2].get()); };
    Broadcast();
    EXPECT_EQ(log, (std::vector<std::string>{"s0:7", "s1:7", "s2:7", "s3:7", "s4:7"}));
}

TEST_F(BroadcastWalk, SinksRegisteredDuringTheWalkAreReachedAndRemovedOnesAreNot) {
    RecordingSink late(server, "late", &log);
    RecordingSink last(server, "last", &log);
    // s3 is destroyed while s0 is being handled, before the walk gets to it. A walk over a copied
    // list of pointers would call a deleted object.
    sinks[0]->onMessage = [&] { sinks[3].reset(); };  // its destructor unregisters it
    // A new sink goes to the end of the order, so late is heard after s4 although it was
    // registered during s1's turn.
    sinks[1]->onMessage = [&] { server.RegisterSink(&late); };
    // Registered by the tail itself, when the walk has nothing left after it.
    late.onMessage = [&] { server.RegisterSink(&last); };
    Broadcast();
    EXPECT_EQ(log, (std::vector<std::string>{"s0:7", "s1:7", "s2:7", "s4:7", "late:7", "last:7"}));
}

TEST_F(BroadcastWalk, ConnectionChangesWalkTheSameWay) {
    // No socket is involved: the notification is called directly, with true logged as "up".
    server.NotifyConnect(true);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(log.front(), "s0:up");
}

// Traffic through the fake gateway ---------------------------------------------------------

class Traffic : public GatewaySession {};

TEST_F(Traffic, MessagesForOtherSinksAreHeldBackDuringAQueryAndDeliveredInArrivalOrder) {
    RecordingSink seven(server, "a", &log), nine(server, "b", &log);
    server.RegisterSink(&seven);
    server.RegisterSink(&nine);
    Connect();
    // Connecting logged an "up" for both sinks, which would otherwise stand in front of the
    // entries compared below.
    log.clear();
    // The handler puts three unrelated frames in front of the answer, so the query has to read
    // past them to find its own. The answer goes to request.sender, the id of the asking query.
    gateway.On(kServedId, [&](const Frame& request) {
        return std::vector<Frame>{{seven.GetId(), 0x50, {}},
                                  {testsupport::kEverySink, kNotice, {}},
                                  {nine.GetId(), 0x51, {}},
                                  {request.sender, kServedId + 1, PayloadWriter().Int(5)}};
    });
    CZVQuery query(server);
    int32_t value = 0;
    ASSERT_TRUE(query.QueryInt(value, kServedId));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(log.empty());

    // A query of another sink does not receive them either.
    gateway.Answer(kServedId + 2, PayloadWriter().Int(6));
    CZVQuery other(server);
    ASSERT_TRUE(other.QueryInt(value, kServedId + 2));
    EXPECT_TRUE(log.empty());

    // Each PollAll delivers one held message. Three messages make four log entries because the
    // notice reaches both sinks: 0x50 is logged as 80, 0x4000 as 16384 twice, and 0x51 as 81.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(server.PollAll(), CZVServer::kPollWork);
    EXPECT_EQ(log, (std::vector<std::string>{"a:80", "a:16384", "b:16384", "b:81"}));
    EXPECT_NE(server.PollAll(), CZVServer::kPollWork);  // nothing more was held back
}

TEST_F(Traffic, ASinkMayQueryFromInsideItsOnMessage) {
    RecordingSink sink(server, "s", &log);
    server.RegisterSink(&sink);
    Connect();
    log.clear();
    gateway.Answer(kServedId, PayloadWriter().Int(8));
    int32_t value = 0;
    sink.onMessage = [&] {
        // The log grows by one entry per delivery, so this condition confines the nested query to
        // one of the two calls.
        if (log.size() == 1) {
            CZVQuery query(server);
            EXPECT_TRUE(query.QueryInt(value, kServedId));
        }
    };
    // Both notifications arrive together; the second waits in the buffer behind the
    // frame being handled while the query reads its answer.
    ASSERT_TRUE(
        gateway.PushFrames({{testsupport::kEverySink, kNotice, {}}, {testsupport::kEverySink, kNotice + 1, {}}}));
    ASSERT_TRUE(PollAllUntil(server, [&] { return log.size() == 2; }));
    EXPECT_EQ(value, 8);
    EXPECT_EQ(log, (std::vector<std::string>{"s:16384", "s:16385"}));
}

TEST_F(Traffic, SinksHearOfConnectionChangesOnlyFromPollAll) {
    RecordingSink sink(server, "s", &log);
    server.RegisterSink(&sink);
    Connect();
    EXPECT_EQ(log, (std::vector<std::string>{"s:up"}));

    // The gateway closes the connection when this request arrives, so the command fails for want
    // of an answer and the loss is first noticed inside the query's own poll.
    gateway.DropOn(kServedId);
    CZVQuery query(server);
    EXPECT_FALSE(query.Command0(kServedId));
    EXPECT_FALSE(server.IsConnected());
    // The query's own polls neither tell the sinks nor reconnect.
    clock.Advance(5000);
    EXPECT_EQ(server.Poll(nullptr, query.GetId()), CZVServer::kPollDown);
    EXPECT_EQ(log, (std::vector<std::string>{"s:up"}));
    EXPECT_EQ(gateway.Connections(), 1);

    // Five virtual seconds have passed, so a reconnect is already due. One call therefore reports
    // the loss and then the new connection, in that order.
    server.PollAll();
    EXPECT_EQ(log, (std::vector<std::string>{"s:up", "s:down", "s:up"}));
}

TEST_F(Traffic, ARestEndsAsSoonAsTheGatewaysDataIsThere) {
    Connect();
    ASSERT_TRUE(gateway.PushFrames({{testsupport::kEverySink, kNotice, {}}}));
    // On the system clock, where a rest without data would last its whole minute.
    platform::Clock* virtualClock = platform::InstallClock(nullptr);
    const uint32_t start = platform::GetTickCount();
    // The missing handle comes first to show that the wait passes over it and still watches the
    // real one.
    const int handles[] = {platform::kNoSocket, server.GetSocket()->GetHandle()};
    EXPECT_TRUE(platform::WaitForReadable(handles, 60000));
    const uint32_t rested = platform::TicksSince(start);
    platform::InstallClock(virtualClock);
    EXPECT_LT(rested, 60000u);
    EXPECT_EQ(server.PollAll(), CZVServer::kPollWork);

    // Without a connection, and under the virtual clock, it is a sleep of the time given.
    server.Disconnect();
    // The total runs on from earlier waits, so the sleep is measured as a difference.
    const uint64_t slept = clock.TotalSlept();
    const int none[] = {server.GetSocket()->GetHandle()};
    EXPECT_FALSE(platform::WaitForReadable(none, 10));
    EXPECT_EQ(clock.TotalSlept() - slept, 10u);
}

TEST_F(Traffic, ReconnectsAtMostOncePerSecond) {
    Connect();
    gateway.Drop();
    ASSERT_TRUE(PollAllUntil(server, [&] { return !server.IsConnected(); }));
    // Virtual time stands still in this loop, so repeated polls alone must not bring a reconnect
    // forward. At 999 ms the manager still holds back, and one more millisecond completes the
    // second.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(server.PollAll(), CZVServer::kPollDown);
    clock.Advance(999);
    EXPECT_EQ(server.PollAll(), CZVServer::kPollDown);
    EXPECT_FALSE(server.IsConnected());
    clock.Advance(1);
    server.PollAll();
    EXPECT_TRUE(server.IsConnected());
    EXPECT_TRUE(gateway.WaitForClient());
}

TEST(Reconnect, AFailedAttemptIsNotRepeatedWithinTheSecond) {
    testsupport::VirtualClock clock;
    // Bound but not yet listening: connections are refused until listen().
    const int port = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = testsupport::Loopback(0);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(port, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Binding to port 0 lets the system choose a free port, and the address is read back so that
    // the manager can be pointed at it.
    ASSERT_EQ(getsockname(port, reinterpret_cast<sockaddr*>(&address), &size), 0);

    CZVServer server(ZVVariant::Config);
    server.SetGatewayAddress(address);
    server.SetReconnect(true);
    // The first attempt is due after a full interval, so the clock moves before the first poll.
    // That attempt is refused, yet its tick is recorded, and the next interval counts from there.
    clock.Advance(CZVServer::kReconnectInterval);
    EXPECT_EQ(server.PollAll(), CZVServer::kPollDown);
    EXPECT_EQ(server.GetSocket()->LastAttemptTick(), clock.TickCount());

    // From here on a connect would succeed, so a manager still down one millisecond short of the
    // interval is holding back, not being refused. No accept is needed: the kernel completes
    // connections into the listen backlog.
    ASSERT_EQ(listen(port, 4), 0);
    clock.Advance(CZVServer::kReconnectInterval - 1);
    EXPECT_EQ(server.PollAll(), CZVServer::kPollDown);
    EXPECT_FALSE(server.IsConnected());
    clock.Advance(1);
    server.PollAll();
    EXPECT_TRUE(server.IsConnected());
    server.Disconnect();
    close(port);
}

TEST_F(Traffic, AfterDisconnectNothingReconnects) {
    Connect();
    // An explicit disconnect differs from a lost connection: it also ends reconnecting, so five
    // seconds later the poll still reports down. The manager without an address reports idle
    // instead.
    server.Disconnect();
    clock.Advance(5000);
    EXPECT_EQ(server.PollAll(), CZVServer::kPollDown);
    EXPECT_FALSE(server.IsConnected());

    // Without an address nothing is searched either.
    CZVServer fresh(ZVVariant::Tablet);
    clock.Advance(5000);
    EXPECT_EQ(fresh.PollAll(), CZVServer::kPollIdle);
    EXPECT_EQ(fresh.PollAll(), CZVServer::kPollIdle);
}

TEST_F(Traffic, RediscoverSearchesByNameAndReconnects) {
    testsupport::SearchResponder responder;
    responder.AddReply({{.address = "127.0.0.1", .port = gateway.Port(), .kind = 1, .name = "Pool"}});
    // The search is directed at the responder's port on the loopback address, in network byte
    // order. The settings must be in place before Rediscover sends its search.
    ZVNetConfig config = GetNetConfig();
    config.searchPort = responder.Port();
    config.broadcastAddress = htonl(INADDR_LOOPBACK);
    SetNetConfig(config);

    Connect();
    server.SetName("Pool");
    // The search waits on the virtual clock: it holds for real until the responder's thread has
    // answered, however slowly the machine lets it run.
    testsupport::HoldClockWhileGatewayAnswers(clock, gateway, server,
                                              [&responder] { return responder.Answered() < 1; });
    EXPECT_EQ(server.Rediscover(), 1);
    // The predicate is replaced by the default hold, because what the clock must now wait for is
    // the gateway answering the new connection.
    testsupport::HoldClockWhileGatewayAnswers(clock, gateway, server);
    EXPECT_TRUE(server.IsConnected());
    EXPECT_TRUE(gateway.WaitForRequest(ZVM_LOGIN_LOGINQ));
    // One connection is from Connect and the other from Rediscover, so the search led to a new
    // connection and not to keeping the old one.
    EXPECT_EQ(gateway.Connections(), 2);
}

// The manager listens for keep-alive datagrams on a port reserved for the test. Beat marks the
// moment from which the silence is counted.
class ManagerKeepAlive : public GatewaySession {
protected:
    void SetUp() override {
        ZVNetConfig config = GetNetConfig();
        config.keepAlivePort = keepAlivePort.Port();
        // The port has to be set before Connect, so that the connection is made with the reserved
        // one.
        SetNetConfig(config);
        Connect();
        sender = std::make_unique<testsupport::KeepAliveSender>(config.keepAlivePort);
    }
    // One datagram, read by the manager's polls.
    void Beat() {
        // Moving the clock first gives the datagram a tick of its own. Otherwise the zero awaited
        // below could be left over from an earlier beat at the same tick.
        clock.Advance(10);
        ASSERT_TRUE(sender->Send());
        ASSERT_TRUE(PollAllUntil(server, [&] { return server.GetSocket()->MsSinceKeepAlive() == 0; }));
    }

    testsupport::ReservedUdpPort keepAlivePort;
    std::unique_ptr<testsupport::KeepAliveSender> sender;
};

TEST_F(ManagerKeepAlive, SilenceAfterTheFirstDatagramDropsTheConnection) {
    Beat();
    // The limit is inclusive: exactly 5000 ms of silence is tolerated and 5001 ms is not.
    clock.Advance(5000);
    EXPECT_EQ(server.PollAll(), CZVServer::kPollIdle);
    clock.Advance(1);
    EXPECT_EQ(server.PollAll(), CZVServer::kPollDown);
    EXPECT_FALSE(server.IsConnected());
}

TEST_F(ManagerKeepAlive, RecentTrafficOnTheConnectionKeepsItUp) {
    Beat();
    clock.Advance(4000);
    const uint64_t before = server.GetSocket()->GetBytesReceived();
    ASSERT_TRUE(gateway.Push(kNotice, {}));
    ASSERT_TRUE(PollAllUntil(server, [&] { return server.GetSocket()->GetBytesReceived() > before; }));
    // The datagram is now 6000 ms old, beyond its limit, but the last traffic is 2000 ms old and
    // still counts as recent. At 2001 ms neither holds and the connection is dropped.
    clock.Advance(2000);
    EXPECT_TRUE(server.PollAll() != CZVServer::kPollDown && server.IsConnected());
    clock.Advance(1);
    EXPECT_EQ(server.PollAll(), CZVServer::kPollDown);
}

TEST_F(ManagerKeepAlive, NeverDroppedWithoutAFirstDatagramOrWithTheCheckOff) {
    // The silence is counted from a first datagram, so a gateway that has not sent one is not cut
    // off even after a minute.
    clock.Advance(60000);
    EXPECT_NE(server.PollAll(), CZVServer::kPollDown);
    Beat();
    server.SetKeepAlive(false);
    clock.Advance(60000);
    EXPECT_NE(server.PollAll(), CZVServer::kPollDown);
    EXPECT_TRUE(server.IsConnected());
}

// Gathered sends --------------------------------------------------------------------------

class GatheredSends : public GatewaySession {
protected:
    // Four consecutive ids from 0x3100 to 0x3103 mark the test's own messages. They lie clear of
    // kServedId, so the filter below can tell them from a query's request.
    static constexpr uint16_t kFirst = 0x3100;
    static constexpr int kCount = 4;

    // Message kFirst + i carries i and a text, so that the gateway can tell each one whole.
    static std::unique_ptr<CZVMSG> Numbered(int i) {
        auto message = std::make_unique<CZVMSG>(0, static_cast<uint16_t>(kFirst + i));
        // The number goes in before the text, and the reading side must take them out in the same
        // order.
        message->WriteInt(i);
        message->WriteString("gathered " + std::to_string(i));
        return message;
    }
    // The ids of the numbered messages the gateway received, in order.
    std::vector<uint16_t> NumberedReceived() const {
        std::vector<uint16_t> ids;
        // The gateway also records requests such as the login, so the ids outside the numbered
        // range are left out.
        for (const Frame& frame : gateway.Requests())
            if (frame.id >= kFirst && frame.id < kFirst + kCount) ids.push_back(frame.id);
        return ids;
    }
    // The count moves when bytes are written to the socket, not when Send accepts a message, which
    // is how the tests see whether something is still being gathered.
    uint64_t BytesSent() const { return server.GetSocket()->GetBytesSent(); }
};

TEST_F(GatheredSends, LeaveInOneWriteWhenTheGatheringEndsWholeAndInOrder) {
    Connect();
    const uint64_t before = BytesSent();
    uint64_t total = 0;
    {
        CGatheredSends pass(server);
        {
            CGatheredSends nested(server);
            for (int i = 0; i < kCount; ++i) {
                // The message is destroyed at the end of each round while its bytes are still
                // waiting, so Send has to have taken over the contents rather than the pointer.
                const std::unique_ptr<CZVMSG> message = Numbered(i);
                ASSERT_EQ(server.Send(message.get()), 1);
                total += static_cast<uint64_t>(message->GetTotalSize());
            }
        }
        // The inner gathering's end leaves them to the outer one.
        EXPECT_EQ(BytesSent(), before);
    }
    EXPECT_EQ(BytesSent(), before + total);
    // Waiting for the last message is enough, since one connection delivers its bytes in order and
    // the three before it must have arrived.
    ASSERT_TRUE(gateway.WaitForRequest(kFirst + kCount - 1));
    EXPECT_EQ(NumberedReceived(), (std::vector<uint16_t>{kFirst, kFirst + 1, kFirst + 2, kFirst + 3}));
    for (int i = 0; i < kCount; ++i) {
        const std::vector<Bytes> payloads = gateway.PayloadsOf(static_cast<uint16_t>(kFirst + i));
        ASSERT_EQ(payloads.size(), 1u);
        int32_t number = -1;
        std::string text;
        PayloadReader reader(payloads[0]);
        ASSERT_TRUE(reader.Int(&number) && reader.String(&text));
        EXPECT_EQ(number, i);
        EXPECT_EQ(text, "gathered " + std::to_string(i));
    }
}

TEST_F(GatheredSends, APollWritesWhatWasGatheredBeforeItWaitsSoAQueryIsAnswered) {
    Connect();
    gateway.Answer(kServedId, PayloadWriter().Int(7));
    // The gathering stays open for the whole test. If the query's request stayed in the buffer
    // until the end of the scope, the query would wait for an answer to something the gateway had
    // not received.
    CGatheredSends pass(server);
    const std::unique_ptr<CZVMSG> first = Numbered(0);
    ASSERT_EQ(server.Send(first.get()), 1);
    CZVQuery query(server);
    int32_t value = 0;
    ASSERT_TRUE(query.QueryInt(value, kServedId));
    EXPECT_EQ(value, 7);
    std::vector<uint16_t> ids;
    for (const Frame& frame : gateway.Requests())
        if (frame.id == kFirst || frame.id == kServedId) ids.push_back(frame.id);
    EXPECT_EQ(ids, (std::vector<uint16_t>{kFirst, kServedId}));
}

TEST_F(GatheredSends, BeyondTheLimitWhatWasGatheredLeavesFirst) {
    Connect();
    const uint64_t before = BytesSent();
    CGatheredSends pass(server);
    const std::unique_ptr<CZVMSG> first = Numbered(0);
    ASSERT_EQ(server.Send(first.get()), 1);
    // The payload alone is as large as the limit, so together with its header and the first
    // message it cannot fit.
    const std::vector<uint8_t> block(CZVServer::kGatherLimit, 0x5A);
    CZVMSG large(0, kFirst + 1);
    ASSERT_TRUE(large.WriteBytes(block.data(), static_cast<int32_t>(block.size())));
    ASSERT_EQ(server.Send(&large), 1);
    // Both sizes are counted while the gathering is still open, so neither message had to wait for
    // its end. The small one must go ahead of the large one to keep the order of the Send calls.
    EXPECT_EQ(BytesSent(), before + static_cast<uint64_t>(first->GetTotalSize() + large.GetTotalSize()));
    ASSERT_TRUE(gateway.WaitForRequest(kFirst + 1));
    EXPECT_EQ(NumberedReceived(), (std::vector<uint16_t>{kFirst, kFirst + 1}));
}

TEST_F(GatheredSends, AFailedWriteClosesTheConnectionAndTheSinksHearOfIt) {
    RecordingSink sink(server, "s", &log);
    server.RegisterSink(&sink);
    Connect();
    log.clear();
    const uint64_t before = BytesSent();
    {
        CGatheredSends pass(server);
        const std::unique_ptr<CZVMSG> message = Numbered(0);
        ASSERT_EQ(server.Send(message.get()), 1);
        // The connection can no longer be written to.
        ASSERT_EQ(shutdown(server.GetSocket()->GetHandle(), SHUT_WR), 0);
        // Send returned 1 earlier because it merely stored the message. The failure shows up when
        // the bytes are written, and it is the flush that returns 0 and closes the connection.
        EXPECT_EQ(server.FlushSends(), 0);
        EXPECT_FALSE(server.IsConnected());
        // Nothing more is taken for a connection that is gone.
        EXPECT_EQ(server.Send(message.get()), 0);
    }
    EXPECT_EQ(BytesSent(), before);
    // The clock has not moved since Connect, so no reconnect is due and the "down" is not followed
    // by an "up".
    server.PollAll();
    EXPECT_EQ(log, (std::vector<std::string>{"s:down"}));
}

TEST_F(GatheredSends, WhatWasGatheredForALostConnectionNeverReachesTheNext) {
    Connect();
    {
        CGatheredSends pass(server);
        ASSERT_EQ(server.Send(Numbered(0).get()), 1);
        // The socket is closed directly, without the manager's Disconnect, so the buffer has to be
        // recognised as stale by another route than that call.
        server.GetSocket()->Disconnect();
        Connect();
        ASSERT_EQ(server.Send(Numbered(1).get()), 1);
    }
    // The second message was sent later, so had the first been kept it would have reached the
    // gateway ahead of this one and would appear in the list.
    ASSERT_TRUE(gateway.WaitForRequest(kFirst + 1));
    EXPECT_EQ(NumberedReceived(), (std::vector<uint16_t>{kFirst + 1}));
}

// Reports to the gateway -------------------------------------------------------------------

TEST_F(Traffic, FailedChecksAndTracesGoToTheGatewayWhileARelayLives) {
    Connect();
    {
        // The connection must be up before the reports are made, and the scope ends this relay's
        // life ahead of the one created at the end.
        CZVReportRelay relay(server);
        {
            // Refused while the first relay lives, a second one leaves the first's hook in place.
            CZVReportRelay second(server);
        }
        ReportAssert("src/core/zvthing.cpp", 12, AssertReach::kGateway);
        ReportTrace("Gen 3");
        Frame frame;
        std::string text;
        ASSERT_TRUE(gateway.WaitForRequest(ZVM_DEBUG_ASSERT, &frame));
        // Sender 0 is the manager's own id, so the report does not come from a registered sink.
        // The text carries the file name without its directories, followed by the line.
        EXPECT_EQ(frame.sender, 0);
        ASSERT_TRUE(PayloadReader(frame.payload).String(&text));
        EXPECT_EQ(text, "zvthing.cpp(line 12: 4.0 Build 1499.0 Rel)");
        ASSERT_TRUE(gateway.WaitForRequest(ZVM_DEBUG_TRACE, &frame));
        ASSERT_TRUE(PayloadReader(frame.payload).String(&text));
        EXPECT_EQ(text, "Gen 3");
    }
    // Once the first relay is gone, the next one takes the reports.
    CZVReportRelay next(server);
    ReportTrace("Gen 4");
    Frame frame;
    std::string text;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_DEBUG_TRACE, &frame));
    ASSERT_TRUE(PayloadReader(frame.payload).String(&text));
    EXPECT_EQ(text, "Gen 4");
}

// Several managers at once -----------------------------------------------------------------

TEST(SeveralManagers, TwoThreadsTalkToTwoGatewaysAtOnce) {
    testsupport::VirtualClock clock;
    constexpr int kRounds = 50;
    // Each thread builds its own manager, log and sink, and shares just the clock. Results go into
    // a flag that is checked after the join, and a failed round ends the loop.
    auto run = [&clock](testsupport::FakeGateway& gateway, int32_t base, bool* ok) {
        CZVServer server(ZVVariant::Monitor);
        std::vector<std::string> log;
        RecordingSink sink(server, "s", &log);
        server.RegisterSink(&sink);
        *ok = sink.GetId() == 2 && testsupport::ConnectToGateway(server, gateway, clock);
        for (int i = 0; i < kRounds && *ok; ++i) {
            // A new query is created in each round and takes the next id, although the one before
            // is gone. With the sink at 2, round 7 uses id 10, and the first gateway answers it
            // with 1007.
            CZVQuery query(server);
            query.SetTimeout(60000);
            int32_t value = 0;
            // Each manager counts its own sink ids.
            *ok = query.GetId() == 3 + i && query.QueryInt1(value, kServedId, i) && value == base + i;
        }
    };
    // The answer is the base plus the number in the request, so a reply from the wrong gateway or
    // an earlier round gives a different value: round 4 expects 1004 from one and 2004 from the
    // other.
    auto echo = [](int32_t base) {
        return [base](const Frame& request) {
            int32_t i = 0;
            PayloadReader(request.payload).Int(&i);
            return std::vector<Frame>{{request.sender, kServedId + 1, PayloadWriter().Int(base + i)}};
        };
    };
    testsupport::FakeGateway first, second;
    first.On(kServedId, echo(1000));
    second.On(kServedId, echo(2000));
    bool firstOk = false, secondOk = false;
    // The gateway is passed with std::ref because std::thread copies its arguments. Gateways,
    // flags and clock are declared before the threads and outlive both joins.
    std::thread a(run, std::ref(first), 1000, &firstOk);
    std::thread b(run, std::ref(second), 2000, &secondOk);
    a.join();
    b.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
}

}  // namespace
