/*
 * Runs queries against a fake gateway that answers from its own thread, with time-outs measured on
 * a clock the tests control. A test says how the gateway reacts to kQueryId. The query then
 * registers itself as a sink, sends its request under its own id and waits until an answer,
 * another message for its id, a lost connection, a cancel or the time-out ends the wait. Silence,
 * the count of unanswered queries and the answer cache belong to the server, so they carry over
 * from one query to the next within a test.
 */
#include "core/zvquery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/zvsocket.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/gateway_session.h"

namespace {

using testsupport::Bytes;
using testsupport::Frame;
using testsupport::PayloadWriter;
using testsupport::PollAllUntil;
using testsupport::RecordingSink;

// The expected answer to a request carries its id plus one; the tests below show that another id
// sent to the query's sink makes it fail.
constexpr uint16_t kQueryId = 0x3000;

class Queries : public testsupport::GatewaySession {
protected:
    void SetUp() override { Connect(); }

    // Answers kQueryId with the given id and payload.
    void AnswerWith(uint16_t id, Bytes payload) {
        // The handler captures by value because it runs later, on the gateway's thread, when the
        // arguments of AnswerWith are gone. It replies to request.sender, the waiting query's sink
        // id, and that is how the answer finds its query.
        gateway.On(kQueryId, [id, payload](const Frame& request) {
            return std::vector<Frame>{{request.sender, id, payload}};
        });
    }
};

TEST_F(Queries, AnswerArrives) {
    AnswerWith(kQueryId + 1, PayloadWriter().Int(42).String("x"));
    CZVQuery query(server);
    CZVMSG* answer = nullptr;
    // Sender 0 is a placeholder: the query puts its own id there before sending, as the check on
    // sent.sender shows.
    CZVMSG request(0, kQueryId);
    request.WriteInt(9);
    ASSERT_TRUE(query.Query(&answer, &request));
    int32_t value = 0;
    ASSERT_TRUE(answer->ReadInt(value));
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(server.IsRegistered(&query));

    Frame sent;
    ASSERT_TRUE(gateway.WaitForRequest(kQueryId, &sent));
    EXPECT_EQ(sent.sender, query.GetId());
    EXPECT_EQ(sent.payload, Bytes(PayloadWriter().Int(9)));
}

TEST_F(Queries, NullAnswerPointerSucceeds) {
    AnswerWith(kQueryId + 1, {});
    CZVQuery query(server);
    CZVMSG request(0, kQueryId);
    // With no pointer to fill, success means just that the right answer came, even one without a
    // payload.
    EXPECT_TRUE(query.Query(nullptr, &request));
}

TEST_F(Queries, TypedHelpersSendTheirValuesInOrderAndReadTheFirstValue) {
    // One answer serves both kinds of helper. A string starts with its character count, so the
    // integer helpers read 5 from "seven" and succeed, while the string helpers read the text.
    AnswerWith(kQueryId + 1, PayloadWriter().String("seven"));
    // A helper call and the payload it should send: the arguments in call order, with the string
    // last.
    struct Case {
        std::function<int(CZVQuery&)> call;
        Bytes payload;
    };
    int32_t value = 0;
    std::string text;
    CZVMSG* answer = nullptr;
    const std::vector<Case> cases = {
        {[&](CZVQuery& q) { return q.Command0(kQueryId); }, {}},
        {[&](CZVQuery& q) { return q.Command1(kQueryId, 1); }, PayloadWriter().Int(1)},
        {[&](CZVQuery& q) { return q.Command2(kQueryId, 1, 2); }, PayloadWriter().Int(1).Int(2)},
        {[&](CZVQuery& q) { return q.CommandString(kQueryId, "s"); }, PayloadWriter().String("s")},
        {[&](CZVQuery& q) { return q.QueryAnswer1(&answer, kQueryId, 1); }, PayloadWriter().Int(1)},
        {[&](CZVQuery& q) { return q.QueryAnswer2(&answer, kQueryId, 1, 2); }, PayloadWriter().Int(1).Int(2)},
        {[&](CZVQuery& q) { return q.QueryAnswerString(&answer, kQueryId, 1, 2, "s"); },
         PayloadWriter().Int(1).Int(2).String("s")},
        {[&](CZVQuery& q) { return q.QueryInt(value, kQueryId); }, {}},
        {[&](CZVQuery& q) { return q.QueryInt1(value, kQueryId, 1); }, PayloadWriter().Int(1)},
        {[&](CZVQuery& q) { return q.QueryInt2(value, kQueryId, 1, 2); }, PayloadWriter().Int(1).Int(2)},
        {[&](CZVQuery& q) { return q.QueryInt3(value, kQueryId, 1, 2, 3); }, PayloadWriter().Int(1).Int(2).Int(3)},
        {[&](CZVQuery& q) { return q.QueryInt4(value, kQueryId, 1, 2, 3, 4); },
         PayloadWriter().Int(1).Int(2).Int(3).Int(4)},
        {[&](CZVQuery& q) { return q.QueryIntString(value, kQueryId, "s"); }, PayloadWriter().String("s")},
        {[&](CZVQuery& q) { return q.QueryIntString1(value, kQueryId, 1, "s"); }, PayloadWriter().Int(1).String("s")},
        {[&](CZVQuery& q) { return q.QueryIntString2(value, kQueryId, 1, 2, "s"); },
         PayloadWriter().Int(1).Int(2).String("s")},
        {[&](CZVQuery& q) { return q.QueryString(text, kQueryId); }, {}},
        {[&](CZVQuery& q) { return q.QueryString1(text, kQueryId, 1); }, PayloadWriter().Int(1)},
        {[&](CZVQuery& q) { return q.QueryString2(text, kQueryId, 1, 2); }, PayloadWriter().Int(1).Int(2)},
        {[&](CZVQuery& q) { return q.QueryString3(text, kQueryId, 1, 2, 3); }, PayloadWriter().Int(1).Int(2).Int(3)},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A new query for each case, so nothing a previous helper left behind can carry over.
        CZVQuery query(server);
        EXPECT_EQ(cases[i].call(query), 1) << "case " << i;
        Frame sent;
        ASSERT_TRUE(gateway.WaitForRequest(kQueryId, &sent)) << "case " << i;
        EXPECT_EQ(sent.payload, cases[i].payload) << "case " << i;
    }
    EXPECT_EQ(text, "seven");
    // Now a real integer. The cases above left 5 in value, so 42 can come only from this answer.
    AnswerWith(kQueryId + 1, PayloadWriter().Int(42));
    CZVQuery query(server);
    EXPECT_TRUE(query.QueryInt2(value, kQueryId, 1, 2));
    EXPECT_EQ(value, 42);
}

TEST_F(Queries, TypedHelpersLeaveTheOutputAloneWhenTheValueCannotBeRead) {
    AnswerWith(kQueryId + 1, {});
    CZVQuery query(server);
    int32_t value = 5;
    std::string text = "kept";
    // The answer arrives and has the right id, but its payload is empty. The helper reports
    // failure although the exchange itself worked.
    EXPECT_FALSE(query.QueryInt(value, kQueryId));
    EXPECT_FALSE(query.QueryString(text, kQueryId));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(text, "kept");
}

TEST_F(Queries, AGatewayThreadThatRunsLateIsStillWaitedFor) {
    // What a loaded machine does to the fake gateway's thread; the time-out is
    // on the test's clock and must not run out meanwhile.
    gateway.On(kQueryId, [](const Frame& request) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return std::vector<Frame>{{request.sender, kQueryId + 1, PayloadWriter().Int(5)}};
    });
    CZVQuery query(server);
    int32_t value = 0;
    EXPECT_TRUE(query.QueryInt(value, kQueryId));
    EXPECT_EQ(value, 5);
}

TEST_F(Queries, TimesOutOnTheClock) {
    // No frames in the list means that the gateway takes the request and says nothing.
    gateway.On(kQueryId, [](const Frame&) { return std::vector<Frame>{}; });
    CZVQuery query(server);
    // Tick counts are unsigned, so the difference below stays right even if the counter wraps
    // between the two readings.
    const uint32_t start = clock.TickCount();
    EXPECT_FALSE(query.Command0(kQueryId));
    EXPECT_GT(clock.TickCount() - start, CZVQuery::kDefaultTimeout);
    EXPECT_LT(clock.TickCount() - start, CZVQuery::kDefaultTimeout + 100);
    EXPECT_FALSE(server.IsRegistered(&query));
    // Running out of time ends the query but not the connection.
    EXPECT_TRUE(server.IsConnected());
}

// A gateway that hangs freezes the tablet's screen once an action, not once a
// query: after a query of an action went unanswered, the action's next ones
// fail at once, unsent (also one sent before), and count as unanswered. The
// time-out stops nothing beyond its action: the next one asks again.
TEST_F(Queries, AfterAnUnansweredQueryTheActionsNextFailAtOnceAndTheNextActionAsksAgain) {
    constexpr uint16_t kOther = 0x3010;
    server.StartAction();
    gateway.On(kQueryId, [](const Frame&) { return std::vector<Frame>{}; });
    gateway.Answer(kOther, PayloadWriter().Int(1));
    CZVQuery first(server), second(server);
    CZVMSG request(0, kQueryId), again(0, kQueryId);
    // Both requests are on their way before the first wait, so second stands for a query that was
    // already sent when the gateway proved unresponsive.
    ASSERT_TRUE(first.Send(&request));
    ASSERT_TRUE(second.Send(&again));
    uint32_t start = clock.TickCount();
    EXPECT_FALSE(first.Wait(nullptr));
    EXPECT_GT(clock.TickCount() - start, CZVQuery::kDefaultTimeout);
    start = clock.TickCount();
    EXPECT_FALSE(second.Wait(nullptr));
    EXPECT_FALSE(first.Command0(kOther));
    // The clock has not moved at all: neither the query already sent nor the new one waited.
    EXPECT_EQ(clock.TickCount() - start, 0u);
    EXPECT_TRUE(gateway.RequestsOf(kOther).empty());
    EXPECT_FALSE(server.IsRegistered(&second));
    // One for the wait that ran out, one for the query already sent, and one for the query that
    // was held back.
    EXPECT_EQ(server.GetUnansweredCount(), 3u);

    server.StartAction();
    EXPECT_TRUE(first.Command0(kOther));
    EXPECT_EQ(gateway.RequestsOf(kOther).size(), 1u);
    EXPECT_EQ(server.GetUnansweredCount(), 3u);
}

// A sink that counts how often the gateway was heard again after a silence.
class HearingSink : public CSocketSink {
public:
    explicit HearingSink(CZVServer& server) : CSocketSink(server) { server.RegisterSink(this); }
    ~HearingSink() override {
        // The server was given a plain pointer to this sink, so it has to be taken back before the
        // sink is gone. Nothing is left to do when there is no server to give it back to.
        if (CZVServer* server = GetServer()) server->UnregisterSink(this);
    }
    void OnHeardAgain() override { ++heard; }
    int heard = 0;
};

// A question of an action that went unanswered, or a change noted as unconfirmed, makes the
// gateway silent beyond the action, until it sends anything: then every sink hears it again, once
// (it may have taken a change and lost only its word). Nothing is silent without actions, and a
// new connection ends a silence without it.
TEST_F(Queries, AGatewayLeftUnansweredIsSilentUntilItSendsAnythingAndEverySinkHearsItOnce) {
    constexpr uint16_t kNotice = 0x3100;
    HearingSink first(server), second(server);
    gateway.On(kQueryId, [](const Frame&) { return std::vector<Frame>{}; });
    CZVQuery query(server);
    // No action has been started yet, so this time-out must not make the gateway silent.
    EXPECT_FALSE(query.Command0(kQueryId));
    server.NoteSilence();
    EXPECT_FALSE(server.IsSilent()) << "without actions";

    for (const bool byQuery : {true, false}) {
        SCOPED_TRACE(byQuery ? "an unanswered question" : "an unconfirmed change");
        server.StartAction();
        if (byQuery)
            EXPECT_FALSE(query.Command0(kQueryId));
        else
            server.NoteSilence();
        // Starts a new action, and then polls with nothing received; neither may end the silence.
        server.StartAction();
        server.PollAll();
        EXPECT_TRUE(server.IsSilent()) << "the silence outlasts its action";
        // The counters run on through both rounds, so each round compares with its own starting
        // value.
        const int heardBefore = first.heard;
        ASSERT_TRUE(gateway.Push(kNotice, {}));
        ASSERT_TRUE(PollAllUntil(server, [&] { return !server.IsSilent(); }));
        // Extra polls after the silence has ended: a sink told again on a later one would push the
        // counter past one.
        server.PollAll();
        server.PollAll();
        EXPECT_EQ(first.heard, heardBefore + 1);
        EXPECT_EQ(second.heard, first.heard);
    }

    // The last action started in the loop still counts, so noting a silence takes effect here,
    // unlike at the start of the test.
    server.NoteSilence();
    ASSERT_TRUE(server.IsSilent());
    const int heardBefore = first.heard;
    // The silence has to end with the connection itself, before Connect and without a word to the
    // sinks.
    gateway.Drop();
    ASSERT_TRUE(PollAllUntil(server, [&] { return !server.IsConnected(); }));
    EXPECT_FALSE(server.IsSilent());
    Connect();
    server.PollAll();
    EXPECT_EQ(first.heard, heardBefore) << "a new connection is told by OnConnect";
}

// Without actions (the configuration program, the monitor) every query is
// waited out.
TEST_F(Queries, WithoutActionsEveryQueryIsWaitedOut) {
    gateway.On(kQueryId, [](const Frame&) { return std::vector<Frame>{}; });
    CZVQuery query(server);
    EXPECT_FALSE(query.Command0(kQueryId));
    // Timed from the second query: an unanswered one before it must not shorten its wait when
    // there are no actions.
    const uint32_t start = clock.TickCount();
    EXPECT_FALSE(query.Command0(kQueryId));
    EXPECT_GT(clock.TickCount() - start, CZVQuery::kDefaultTimeout);
    EXPECT_EQ(gateway.RequestsOf(kQueryId).size(), 2u);
}

// What a busy machine does to a waiting thread: the frames come during one of the wait's idle
// pauses, and the thread runs again only after the time-out. Answers whether the wait took
// its answer.
class HeldUpQueries : public Queries {
protected:
    // Sends a query the gateway ignores, then uses the first idle pause of its wait to push the
    // frames and move the clock past the time-out, so the wait resumes with both in place. True
    // means that the answer came through and carried 5.
    bool WaitHeldUpWhile(const std::vector<Frame>& arriving) {
        gateway.On(kQueryId, [](const Frame&) { return std::vector<Frame>{}; });
        CZVQuery query(server);
        CZVMSG request(0, kQueryId);
        if (!query.Send(&request) || !gateway.WaitForRequest(kQueryId)) return false;
        const uint64_t before = server.GetSocket()->GetBytesReceived();
        bool heldUp = false;
        clock.HoldWhile([&] {
            // Acts in the first pause only. Later pauses must pass untouched, or the frames would
            // arrive twice and the clock would jump again.
            if (heldUp) return false;
            heldUp = true;
            // A copy, because the query's id is known only now and has to replace the placeholder
            // sender.
            std::vector<Frame> frames = arriving;
            for (Frame& frame : frames)
                if (frame.sender == kQuerySink) frame.sender = query.GetId();
            EXPECT_TRUE(gateway.PushFrames(frames));
            // On the real clock: the virtual one is in the middle of a pause.
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // Moves the clock on only when data is waiting at the socket; otherwise the wait could
            // time out with nothing to find. The limit keeps a lost push from hanging the test.
            while (!IsReadableNow(server.GetSocket()->GetHandle()) && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            clock.Advance(CZVQuery::kDefaultTimeout + 1000);
            return false;
        });
        CZVMSG* answer = nullptr;
        const bool answered = query.Wait(&answer, nullptr);
        EXPECT_TRUE(heldUp);
        // Shows that the wait read from the socket after it was held up, and did not give up on
        // the clock alone.
        EXPECT_GT(server.GetSocket()->GetBytesReceived(), before);
        int32_t value = 0;
        return answered && answer->ReadInt(value) && value == 5;
    }
    // Stands for the waiting query's own sink id.
    static constexpr uint16_t kQuerySink = 0xFFFE;
};

// The time-out is judged after a look at what has come, so the answer is taken.
TEST_F(HeldUpQueries, AnAnswerThatCameMeanwhileIsTaken) {
    EXPECT_TRUE(WaitHeldUpWhile({{kQuerySink, kQueryId + 1, PayloadWriter().Int(5)}}));
}

// The look is short: behind a stream of other messages, the late answer is not waited for.
TEST_F(HeldUpQueries, ALateLookEndsBehindAStreamOfOtherMessages) {
    // The answer is the 41st frame, behind 40 that are not for this query.
    std::vector<Frame> frames(40, Frame{CZVServer::kEverySink, 0x2001, PayloadWriter().Int(1)});
    frames.push_back({kQuerySink, kQueryId + 1, PayloadWriter().Int(5)});
    EXPECT_FALSE(WaitHeldUpWhile(frames));
}

TEST_F(Queries, AnyOtherAnswerForItsSinkFailsAtOnce) {
    // Two wrong ids, one unrelated to the request and one next to the expected answer. Both reach
    // the query's sink, and that is enough to end its wait.
    for (uint16_t id : {uint16_t(0x000D), uint16_t(kQueryId + 2)}) {
        AnswerWith(id, {});
        CZVQuery query(server);
        const uint32_t start = clock.TickCount();
        EXPECT_FALSE(query.Command0(kQueryId)) << id;
        EXPECT_LT(clock.TickCount() - start, 1000u) << id;
    }
}

TEST_F(Queries, ConnectionLossDuringTheWaitFails) {
    // The gateway closes the connection on receiving the request, so the query is already waiting
    // when the loss comes.
    gateway.DropOn(kQueryId);
    CZVQuery query(server);
    const uint32_t start = clock.TickCount();
    EXPECT_FALSE(query.Command0(kQueryId));
    EXPECT_LT(clock.TickCount() - start, 1000u);
    EXPECT_FALSE(server.IsConnected());
}

TEST_F(Queries, NothingIsSentWithoutAConnection) {
    server.Disconnect();
    CZVQuery query(server);
    EXPECT_FALSE(query.Command0(kQueryId));
    // The failed send has to take the registration back, or the server would keep a pointer to a
    // query that is about to go.
    EXPECT_FALSE(server.IsRegistered(&query));
}

TEST_F(Queries, AStatusSinkCancels) {
    class Cancel : public CStatusSink {
        // Zero stops the wait. The gateway here does not answer, so nothing but this or the
        // time-out could end it.
        int Continue() override { return 0; }
    } cancel;
    gateway.On(kQueryId, [](const Frame&) { return std::vector<Frame>{}; });
    CZVQuery query(server);
    CZVMSG request(0, kQueryId);
    ASSERT_TRUE(query.Send(&request));
    EXPECT_FALSE(query.Wait(nullptr, &cancel));
    EXPECT_FALSE(server.IsRegistered(&query));
}

TEST_F(Queries, ALateAnswerIsDropped) {
    // Would write any message that reaches it to the log, so an empty log shows that the late
    // answer was passed to nobody.
    RecordingSink sink(server, "s", &log);
    server.RegisterSink(&sink);
    gateway.On(kQueryId, [](const Frame&) { return std::vector<Frame>{}; });
    CZVQuery query(server);
    EXPECT_FALSE(query.Command0(kQueryId));
    // Noted after the time-out and before the push, so growth beyond it means that the late answer
    // itself has arrived; without that wait an empty log would prove nothing.
    const uint64_t before = server.GetSocket()->GetBytesReceived();
    ASSERT_TRUE(gateway.Push(kQueryId + 1, {}, query.GetId()));
    ASSERT_TRUE(PollAllUntil(server, [&] { return server.GetSocket()->GetBytesReceived() > before; }));
    server.PollAll();
    EXPECT_TRUE(log.empty());
}

// The answer cache ------------------------------------------------------------------------

class Cache : public Queries {
protected:
    void SetUp() override {
        // The base class connects first; the handler and the cache are set up on that connected
        // server.
        Queries::SetUp();
        ASSERT_TRUE(QACacheInit(server));
        gateway.On(kQueryId, [this](const Frame& request) {
            return std::vector<Frame>{{request.sender, kQueryId + 1, PayloadWriter().Int(++answers)}};
        });
    }
    // One test shuts the cache down itself, so a second shutdown has to be harmless.
    void TearDown() override { QACacheShutdown(server); }

    // Queries through the cache; the answer is read from its start.
    int32_t Ask(int32_t argument, CZVMSG** kept = nullptr, CZVQuery* query = nullptr) {
        // The second argument lets the query use the cache; queries built without it go to the
        // gateway.
        CZVQuery local(server, true);
        CZVQuery& q = query ? *query : local;
        CZVMSG request(0, kQueryId);
        request.WriteInt(argument);
        CZVMSG* answer = nullptr;
        if (!q.Query(&answer, &request)) return -1;
        if (kept) *kept = answer;
        int32_t value = -1;
        answer->ReadInt(value);
        // Rewinds, so that a caller who keeps the answer can read it from the start again.
        answer->ResetPosition();
        return value;
    }
    uint64_t BytesSent() const { return server.GetSocket()->GetBytesSent(); }

    int answers = 0;
};

TEST_F(Cache, ARepeatedRequestIsAnsweredWithoutTraffic) {
    EXPECT_EQ(Ask(1), 1);
    const uint64_t sent = BytesSent();
    EXPECT_EQ(Ask(1), 1);
    EXPECT_EQ(Ask(1), 1);
    // The number alone could be a coincidence; an unchanged byte count shows that the socket was
    // not used.
    EXPECT_EQ(BytesSent(), sent);
    EXPECT_EQ(Ask(2), 2);  // another request
    EXPECT_GT(BytesSent(), sent);
}

TEST_F(Cache, AnswersHandedOutAreCopiesThatOutliveTheCache) {
    // Two queries, so that both ways of getting an answer are covered: the first is filled by the
    // gateway, the second by the cache. Both live until their answers have been read.
    CZVQuery missed(server, true), hit(server, true);
    CZVMSG* fromGateway = nullptr;
    CZVMSG* fromCache = nullptr;
    EXPECT_EQ(Ask(1, &fromGateway, &missed), 1);
    EXPECT_EQ(Ask(1, &fromCache, &hit), 1);
    QACacheShutdown(server);
    int32_t value = 0;
    EXPECT_TRUE(fromGateway->ReadInt(value) && value == 1);
    EXPECT_TRUE(fromCache->ReadInt(value) && value == 1);
}

TEST_F(Cache, EntriesExpireAfterAnHour) {
    EXPECT_EQ(Ask(1), 1);
    // An entry is still good at exactly its lifetime and expires one tick later. The hit in
    // between does not renew it, or the next question would still get 1.
    clock.Advance(CQACacheList::kLifetime);
    EXPECT_EQ(Ask(1), 1);
    clock.Advance(1);
    EXPECT_EQ(Ask(1), 2);
    // The answer fetched after the expiry has been cached in its turn.
    EXPECT_EQ(Ask(1), 2);
}

TEST_F(Cache, OnlyQueriesThatAskForItAndOnlyTheirOwnManagersCache) {
    CZVServer other(ZVVariant::Tablet);
    EXPECT_EQ(Ask(1), 1);
    CZVQuery plain(server);
    int32_t value = 0;
    ASSERT_TRUE(plain.QueryInt1(value, kQueryId, 1));
    // The cache held 1 for this request, and a query that did not ask for the cache goes past it
    // to the gateway.
    EXPECT_EQ(value, 2);
    EXPECT_EQ(other.GetAnswerCache(), nullptr);
    EXPECT_EQ(QACacheInit(server), 0);  // one cache per manager
    QACacheClear(server);
    // After the clear the same request is the third to reach the gateway.
    EXPECT_EQ(Ask(1), 3);
}

// A write names the requests whose answers it changes: once it is sent, answered or not, those
// answers are asked of the gateway again; the others stay cached.
TEST_F(Cache, AWriteDropsTheCachedAnswersItChanges) {
    constexpr uint16_t kWrite = 0x3020;
    EXPECT_EQ(Ask(1), 1);
    EXPECT_EQ(Ask(2), 2);
    // Sends a write that names the requests made stale. Each is built like the request in Ask,
    // with the same id and argument, because that is what the cache compares.
    const auto write = [this](std::initializer_list<int32_t> changed) {
        std::vector<std::unique_ptr<CZVMSG>> changes;
        for (const int32_t argument : changed) {
            changes.push_back(std::make_unique<CZVMSG>(0, kQueryId));
            changes.back()->WriteInt(argument);
        }
        // The write does not use the cache itself, yet it still drops entries from the server's
        // cache.
        CZVQuery query(server);
        query.SetChanges(std::move(changes));
        return query.Command0(kWrite);
    };
    gateway.Answer(kWrite, {});
    EXPECT_TRUE(write({1}));
    EXPECT_EQ(Ask(1), 3);
    EXPECT_EQ(Ask(2), 2);
    gateway.On(kWrite, [](const Frame&) { return std::vector<Frame>{}; });
    // An unanswered write may still have been carried out, so its entries are dropped as well.
    EXPECT_FALSE(write({1, 2}));
    // Writes have an id of their own and do not raise the counter: after 1, 2 and 3, the two
    // dropped requests fetch 4 and 5.
    EXPECT_EQ(Ask(1), 4);
    EXPECT_EQ(Ask(2), 5);
}

TEST(CacheList, HoldsAtMost101EntriesAndDropsTheOldest) {
    testsupport::VirtualClock clock;
    CQACacheList cache;
    auto message = [](int32_t value) {
        auto m = std::make_unique<CZVMSG>(0, kQueryId);
        m->WriteInt(value);
        return m;
    };
    // Request and answer carry the same number, and the numbers rise with age, so 0 is the oldest
    // entry.
    for (int i = 0; i < 101; ++i) cache.Insert(message(i), message(i));
    EXPECT_EQ(cache.GetCount(), 101);
    cache.Insert(message(101), message(101));
    EXPECT_EQ(cache.GetCount(), 101);
    EXPECT_EQ(cache.Lookup(*message(0)), nullptr);
    // Entry 1 is still there, so making room cost exactly one entry.
    ASSERT_NE(cache.Lookup(*message(1)), nullptr);
    ASSERT_NE(cache.Lookup(*message(101)), nullptr);
    // Sender ids do not count.
    auto stamped = message(50);
    // Requests are stamped with the id of the query that sends them, so a lookup that compared
    // senders would miss a repeat from another query.
    stamped->SetSenderId(77);
    EXPECT_NE(cache.Lookup(*stamped), nullptr);
}

}  // namespace
