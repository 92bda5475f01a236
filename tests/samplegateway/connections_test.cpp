// The sample gateway serves the tablet, the configuration program and the monitor at once, as a
// gateway does: each connection with its own login, a change told to every connection that
// subscribed to it, what it keeps of a connection only while that is open, and, silent, nothing
// changed of what it is asked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/coremessages.h"
#include "core/messages/lightingmessages.h"
#include "core/messages/mediamessages.h"
#include "core/messages/setupmessages.h"
#include "core/messages/shellmessages.h"
#include "samplegateway/common/keptbounds.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/cues.h"
#include "samplegateway/media/audiostreams.h"
#include "samplegateway/media/weather.h"
#include "support/gateway_session.h"
#include "support/keeping_sink.h"
#include "support/sample_installation.h"

namespace {

using samplegateway::PayloadReader;

constexpr int32_t kPoolController = 0;
constexpr int32_t kAuxCircuit = 500;  // off in the house
constexpr int32_t kCheckObject = 4711;
constexpr uint32_t kPacerStart = 70000;
constexpr int32_t kLivingRoom = 1;
constexpr int32_t kPatio = 2;
constexpr int32_t kLivingMusicServer = 41;
constexpr int32_t kMusicServerKind = 3000;
constexpr int32_t kPatioFmTuner = 24;
constexpr int32_t kFmTunerKind = 3100;

// One program of those the gateway serves: its connection manager and a sink that keeps what
// reaches it. Each program draws its sink ids itself, so theirs may be the same.
struct Client {
    explicit Client(ZVVariant variant) : server(variant) {}
    CZVServer server;
    testsupport::KeepingSink sink{server};
};

class SeveralClients : public ::testing::Test {
protected:
    SeveralClients() {
        // Time stands while a request is on its way to the gateway or it still answers one.
        clock.HoldWhile([this] {
            return gateway.Owes() || std::any_of(m_clients.begin(), m_clients.end(), [](Client* client) {
                       return testsupport::RequestsOnTheirWay(client->server);
                   });
        });
    }
    ~SeveralClients() override { clock.HoldWhile({}); }

    void Connect(Client& client) { ASSERT_TRUE(testsupport::ConnectToGateway(client.server, gateway, clock)); }
    void ConnectAll() {
        for (Client* client : {&tablet, &configurator, &monitor}) Connect(*client);
    }
    // Sends the values from the client's sink and waits until the gateway has answered it and every
    // client has taken what reached it.
    void Send(Client& from, uint16_t id, const std::vector<int32_t>& values) {
        CZVMSG message(from.sink.GetId(), id);
        for (int32_t value : values) message.WriteInt(value);
        ASSERT_TRUE(from.server.Send(&message));
        ASSERT_TRUE(gateway.WaitForRequest(id));
        Drain();
    }
    void Drain() {
        ASSERT_TRUE(testsupport::WaitUntil(
            [this] {
                return !gateway.Owes() && std::none_of(m_clients.begin(), m_clients.end(), [](Client* client) {
                    return testsupport::AnswersWaiting(client->server) ||
                           testsupport::RequestsOnTheirWay(client->server);
                });
            },
            [this] {
                bool worked = false;
                for (Client* client : m_clients) worked = client->server.PollAll() == CZVServer::kPollWork || worked;
                return worked;
            }));
    }
    // The first value of the last message of that id the client received; -1 without one.
    static int32_t LastValue(const Client& client, uint16_t id) {
        const std::vector<testsupport::Received> received = client.sink.Of(id);
        int32_t value = -1;
        if (!received.empty()) PayloadReader(received.back().payload).Int(&value);
        return value;
    }
    // The pacer's step at that many ms after the start; what it pushed is then taken.
    void StepAt(uint32_t ms) {
        pacer->Run(kPacerStart + ms);
        Drain();
    }

    testsupport::VirtualClock clock;
    testsupport::FakeGateway gateway;
    std::shared_ptr<samplegateway::Pacer> pacer = testsupport::ServeSampleInstallation(gateway);
    Client tablet{ZVVariant::Tablet};
    Client configurator{ZVVariant::Config};
    Client monitor{ZVVariant::Monitor};
    // A second tablet, which ConnectAll leaves out.
    Client kitchenTablet{ZVVariant::Tablet};

private:
    std::vector<Client*> m_clients{&tablet, &configurator, &monitor, &kitchenTablet};
};

TEST_F(SeveralClients, ServesTheTabletTheConfigurationProgramAndTheMonitorAtOnce) {
    ConnectAll();
    EXPECT_EQ(gateway.Engine().OpenConnections(), 3);
    const std::vector<testsupport::LoginRecord> logins = gateway.Logins();
    ASSERT_EQ(logins.size(), 3u);
    std::set<std::pair<samplegateway::ConnectionId, int32_t>> loggedIn;
    for (size_t i = 0; i < logins.size(); ++i) {
        EXPECT_TRUE(logins[i].accepted) << logins[i].client_name;
        loggedIn.insert({static_cast<samplegateway::ConnectionId>(i + 1), logins[i].client_type});
    }

    // Each is answered on its own connection, and its requests carry its own login's client type.
    for (Client* client : {&monitor, &tablet, &configurator}) Send(*client, ZVM_POOL_GETSTATUSQ, {kPoolController});
    for (const Client* client : {&tablet, &configurator, &monitor})
        EXPECT_EQ(client->sink.Of(ZVM_POOL_GETSTATUSQ + 1).size(), 1u);
    std::set<std::pair<samplegateway::ConnectionId, int32_t>> asked;
    for (const testsupport::Frame& request : gateway.RequestsOf(ZVM_POOL_GETSTATUSQ))
        asked.insert({request.connection, request.client_type});
    EXPECT_EQ(asked, loggedIn);
}

TEST_F(SeveralClients, AChangeIsToldToEveryConnectionThatSubscribed) {
    ConnectAll();
    Send(tablet, ZVM_POOL_SUBSCRIBE, {kPoolController, tablet.sink.GetId()});
    Send(monitor, ZVM_POOL_SUBSCRIBE, {kPoolController, monitor.sink.GetId()});
    Send(configurator, ZVM_POOL_SETCIRCUIT, {kPoolController, kAuxCircuit, 1});
    EXPECT_EQ(tablet.sink.Of(ZVM_POOL_STATUSCHANGED).size(), 1u);
    EXPECT_EQ(monitor.sink.Of(ZVM_POOL_STATUSCHANGED).size(), 1u);
    EXPECT_TRUE(configurator.sink.Of(ZVM_POOL_STATUSCHANGED).empty());

    // A notice for every sink reaches every program.
    Send(tablet, ZVM_UI_SETCHECKSTATE, {kCheckObject, 1});
    for (const Client* client : {&tablet, &configurator, &monitor})
        EXPECT_EQ(LastValue(*client, ZVM_UI_SETCHECKSTATE), kCheckObject);

    // Once the tablet has gone, the others are still served and told.
    tablet.server.Disconnect();
    ASSERT_TRUE(testsupport::WaitUntil([this] { return gateway.Engine().OpenConnections() == 2; }));
    Send(configurator, ZVM_POOL_SETCIRCUIT, {kPoolController, kAuxCircuit, 0});
    EXPECT_EQ(monitor.sink.Of(ZVM_POOL_STATUSCHANGED).size(), 2u);
    EXPECT_TRUE(configurator.sink.Of(ZVM_POOL_STATUSCHANGED).empty());
}

// A check or device state one program sets is what the gateway answers every program afterwards,
// each object on its own.
TEST_F(SeveralClients, AStateSetIsWhatEveryProgramIsAnsweredAfterwards) {
    ConnectAll();
    const struct {
        uint16_t set, ask;
    } kinds[] = {{ZVM_UI_SETCHECKSTATE, ZVM_UI_GETCHECKSTATEQ},
                 {ZVM_DEVICE_SETSTATE, ZVM_DEVICE_GETSTATEQ},
                 {ZVM_DEVICE_SETSTATE, ZVM_DEVICE_GETSTATEEXQ}};
    for (const auto& kind : kinds) {
        Send(tablet, kind.set, {kCheckObject, 1});
        for (Client* client : {&configurator, &tablet}) {
            for (const int32_t object : {kCheckObject, kCheckObject + 1}) {
                Send(*client, kind.ask, {object});
                const std::vector<testsupport::Received> answers = client->sink.Of(kind.ask + 1);
                ASSERT_FALSE(answers.empty()) << kind.ask;
                int32_t answered = -1, state = -1;
                PayloadReader in(answers.back().payload);
                EXPECT_TRUE(in.Int(&answered) && in.Int(&state));
                EXPECT_EQ(answered, object);
                EXPECT_EQ(state, object == kCheckObject ? 1 : 0) << kind.ask << " of " << object;
            }
        }
        Send(tablet, kind.set, {kCheckObject, 0});
    }
}

// The gateway asks each tablet that logs in to play its announcements five seconds after its own
// login, whoever logs in meanwhile, and keeps nothing for a client that has gone.
TEST_F(SeveralClients, EachTabletIsAskedToPlayFiveSecondsAfterItsOwnLogin) {
    Connect(tablet);
    StepAt(0);
    Connect(configurator);
    StepAt(1000);
    configurator.server.Disconnect();
    ASSERT_TRUE(testsupport::WaitUntil([this] { return gateway.Engine().OpenConnections() == 1; }));
    Connect(kitchenTablet);
    StepAt(3000);
    StepAt(samplegateway::kAnnouncementDelayMs);
    EXPECT_EQ(tablet.sink.Of(ZVM_AUDIO_PLAYSOURCE).size(), 1u);
    EXPECT_EQ(LastValue(tablet, ZVM_AUDIO_PLAYSOURCE), samplegateway::kAnnouncedPcmSource);
    EXPECT_TRUE(kitchenTablet.sink.Of(ZVM_AUDIO_PLAYSOURCE).empty());
    StepAt(3000 + samplegateway::kAnnouncementDelayMs - 1);
    EXPECT_TRUE(kitchenTablet.sink.Of(ZVM_AUDIO_PLAYSOURCE).empty());
    StepAt(3000 + samplegateway::kAnnouncementDelayMs);
    EXPECT_EQ(LastValue(kitchenTablet, ZVM_AUDIO_PLAYSOURCE), samplegateway::kAnnouncedPcmSource);
    EXPECT_EQ(tablet.sink.Of(ZVM_AUDIO_PLAYSOURCE).size(), 1u);
    StepAt(2 * samplegateway::kAnnouncementDelayMs);
    EXPECT_EQ(LastValue(tablet, ZVM_AUDIO_PLAYSOURCE), samplegateway::kAnnouncedMuLawSource);
    EXPECT_EQ(kitchenTablet.sink.Of(ZVM_AUDIO_PLAYSOURCE).size(), 1u);
    EXPECT_TRUE(configurator.sink.Of(ZVM_AUDIO_PLAYSOURCE).empty());
}

// What only a tablet acts on goes to the tablets alone: the announcements it plays after its login,
// the intercom's ring and the call's end, and the weather's change. The configuration program and
// the monitor, logged in beside it, hear none of them.
TEST_F(SeveralClients, OnlyTheTabletHearsTheAnnouncementsTheIntercomAndTheWeather) {
    const uint16_t tabletNotices[] = {ZVM_AUDIO_PLAYSOURCE, ZVM_INTERCOM_INCOMINGCALL, ZVM_INTERCOM_ENDCALL,
                                      ZVM_WEATHER_CHANGED};
    ConnectAll();
    StepAt(0);
    ASSERT_TRUE(samplegateway::RunCue(gateway.Engine(), "intercom"));
    for (uint32_t ms = samplegateway::kAnnouncementDelayMs; ms <= samplegateway::kWeatherChangeMs;
         ms += samplegateway::kAnnouncementDelayMs)
        StepAt(ms);
    for (uint16_t id : tabletNotices) {
        EXPECT_FALSE(tablet.sink.Of(id).empty()) << std::hex << id;
        EXPECT_TRUE(configurator.sink.Of(id).empty()) << std::hex << id;
        EXPECT_TRUE(monitor.sink.Of(id).empty()) << std::hex << id;
    }
}

// A silent gateway hangs as a stuck one does: what it is asked meanwhile changes nothing, neither
// the home page nor the pool, and nobody is told of a change. Spoken to again, the same writes do
// change both.
TEST_F(SeveralClients, ASilentGatewayChangesNothingItIsAsked) {
    ConnectAll();
    Send(tablet, ZVM_POOL_SUBSCRIBE, {kPoolController, tablet.sink.GetId()});
    Send(configurator, ZVM_POOL_GETSTATUSQ, {kPoolController});
    const testsupport::Bytes before = configurator.sink.Of(ZVM_POOL_GETSTATUSQ + 1).back().payload;
    const std::function<void()> writes = [this] {
        Send(configurator, ZVM_LAYOUT_SETHOMEPAGEQ, {2});
        Send(configurator, ZVM_POOL_SETCIRCUIT, {kPoolController, kAuxCircuit, 1});
    };

    ASSERT_TRUE(samplegateway::RunCue(gateway.Engine(), "silence"));
    writes();
    ASSERT_TRUE(samplegateway::RunCue(gateway.Engine(), "speak"));
    Send(configurator, ZVM_LAYOUT_GETHOMEPAGEQ, {});
    Send(configurator, ZVM_POOL_GETSTATUSQ, {kPoolController});
    EXPECT_EQ(LastValue(configurator, ZVM_LAYOUT_GETHOMEPAGEQ + 1), 1);
    EXPECT_EQ(configurator.sink.Of(ZVM_POOL_GETSTATUSQ + 1).back().payload, before);
    EXPECT_TRUE(tablet.sink.Of(ZVM_POOL_STATUSCHANGED).empty());
    EXPECT_TRUE(configurator.sink.Of(ZVM_LAYOUT_SETHOMEPAGEQ + 1).empty());

    writes();
    Send(configurator, ZVM_LAYOUT_GETHOMEPAGEQ, {});
    Send(configurator, ZVM_POOL_GETSTATUSQ, {kPoolController});
    EXPECT_EQ(LastValue(configurator, ZVM_LAYOUT_GETHOMEPAGEQ + 1), 2);
    EXPECT_NE(configurator.sink.Of(ZVM_POOL_GETSTATUSQ + 1).back().payload, before);
    EXPECT_EQ(tablet.sink.Of(ZVM_POOL_STATUSCHANGED).size(), 1u);
}

// A messaging source is told only to the connections that subscribed to it: an incoming call, its
// caller and its sound to the tablet that subscribed to the answering machine, a new message to the
// monitor that subscribed to the Email box; neither hears of the other's, nor the configuration
// program of either.
TEST_F(SeveralClients, AMessagingSourceIsToldOnlyToTheConnectionsThatSubscribedToIt) {
    constexpr int32_t kVoiceMail = 0;
    constexpr int32_t kEmailBox = 3;
    const uint16_t callMessages[] = {ZVM_PHONE_INCOMINGCALL, ZVM_PHONE_CALLERID,  ZVM_PHONE_CALLAUDIO,
                                     ZVM_AUDIO_STREAMPCM,    ZVM_AUDIO_STREAMEND, ZVM_PHONE_CALLENDED};
    ConnectAll();
    Send(tablet, ZVM_MESSAGES_SUBSCRIBEQ, {kVoiceMail, 1});
    Send(monitor, ZVM_MESSAGES_SUBSCRIBEQ, {kEmailBox, 1});

    ASSERT_TRUE(samplegateway::RunCue(gateway.Engine(), "call"));
    StepAt(0);
    StepAt(3000);  // the call's three seconds of sound, and its end
    for (uint16_t id : callMessages) {
        EXPECT_FALSE(tablet.sink.Of(id).empty()) << std::hex << id;
        EXPECT_TRUE(monitor.sink.Of(id).empty()) << std::hex << id;
        EXPECT_TRUE(configurator.sink.Of(id).empty()) << std::hex << id;
    }
    EXPECT_EQ(tablet.sink.Of(ZVM_PHONE_CALLENDED).size(), 1u);

    Send(configurator, ZVM_MESSAGES_CHECKNOW, {kEmailBox});
    EXPECT_EQ(LastValue(monitor, ZVM_MESSAGES_SUBSCRIBEA), kEmailBox);
    EXPECT_TRUE(tablet.sink.Of(ZVM_MESSAGES_SUBSCRIBEA).empty());
    EXPECT_TRUE(configurator.sink.Of(ZVM_MESSAGES_SUBSCRIBEA).empty());
}

// A zone's change is told only to the connections with a sink that listens to that zone: the
// tablet that listens to the living room hears of the living room's source, the monitor that
// listens to the patio of the patio's, and the configuration program, listening to none, of neither.
TEST_F(SeveralClients, AZonesChangeIsToldOnlyToTheConnectionsThatListenToThatZone) {
    ConnectAll();
    Send(tablet, ZVM_AUDIO_SUBSCRIBEZONE, {kLivingRoom, tablet.sink.GetId(), 0});
    Send(monitor, ZVM_AUDIO_SUBSCRIBEZONE, {kPatio, monitor.sink.GetId(), 0});

    Send(configurator, ZVM_AUDIO_ZONECOMMAND, {kLivingRoom, kLivingMusicServer, kMusicServerKind});
    EXPECT_EQ(tablet.sink.Of(ZVM_AUDIO_ZONECHANGED).size(), 1u);
    EXPECT_EQ(LastValue(tablet, ZVM_AUDIO_ZONECHANGED), kLivingMusicServer);
    EXPECT_TRUE(monitor.sink.Of(ZVM_AUDIO_ZONECHANGED).empty());
    EXPECT_TRUE(configurator.sink.Of(ZVM_AUDIO_ZONECHANGED).empty());

    Send(configurator, ZVM_AUDIO_ZONECOMMAND, {kPatio, kPatioFmTuner, kFmTunerKind});
    EXPECT_EQ(monitor.sink.Of(ZVM_AUDIO_ZONECHANGED).size(), 1u);
    EXPECT_EQ(LastValue(monitor, ZVM_AUDIO_ZONECHANGED), kPatioFmTuner);
    EXPECT_EQ(tablet.sink.Of(ZVM_AUDIO_ZONECHANGED).size(), 1u);
    EXPECT_TRUE(configurator.sink.Of(ZVM_AUDIO_ZONECHANGED).empty());
}

// What the zones play runs on clocks: the music server's track a second at a time, the internet
// radio's stream a step every two seconds. A clock wakes the gateway only while a connection
// listens to a zone that plays its source; then its status reaches the listener on every tick as
// before, the track as far on as if it had played all along (60 s into the third track at the
// first step). At rest, a tablet logged in and nobody listening, the gateway sleeps a minute and
// more: nothing of what plays is due.
TEST_F(SeveralClients, WhatPlaysWakesTheGatewayOnlyWhileAConnectionListensToIt) {
    struct ClockCase {
        const char* name;
        int32_t zone;
        uint32_t periodMs;
    };
    constexpr ClockCase kClocks[] = {{"the music server's track", kLivingRoom, 1000},
                                     {"the internet radio's stream", kPatio, 2000}};
    constexpr uint32_t kRestMs = 60000;
    constexpr int kTicks = 10;
    constexpr int32_t kPlayedAtStart = 60;
    constexpr size_t kTrackAtStart = 2;
    // The pacer's step at that many ms after the start: how long it may sleep then (none: for ever).
    const auto sleepAfterStepAt = [this](uint32_t ms) {
        const samplegateway::Pacer::Due due = pacer->Run(kPacerStart + ms);
        Drain();
        return due ? std::optional<uint32_t>(*due - (kPacerStart + ms)) : std::nullopt;
    };
    const auto sleepsAMinute = [](std::optional<uint32_t> sleep) { return !sleep || *sleep >= kRestMs; };

    Connect(tablet);
    uint32_t now = 0;
    for (; now <= 2 * samplegateway::kAnnouncementDelayMs; now += 1000) StepAt(now);
    EXPECT_TRUE(sleepsAMinute(sleepAfterStepAt(now)));
    Send(tablet, ZVM_AUDIO_GETQUEUEQ, {kLivingRoom});
    ASSERT_EQ(tablet.sink.Of(ZVM_AUDIO_GETQUEUEA).size(), 1u);
    const samplegateway::Bytes queueAnswer = tablet.sink.Of(ZVM_AUDIO_GETQUEUEA)[0].payload;
    PayloadReader queue(queueAnswer);
    int32_t trackSeconds = 0;
    for (size_t track = 0; track <= kTrackAtStart; ++track) {
        std::string text;
        int32_t value = 0;
        ASSERT_TRUE((track > 0 || queue.Int(&value)) && queue.String(&text) && queue.String(&text) &&
                    queue.Int(&value) && queue.String(&text) && queue.Int(&trackSeconds) && queue.Int(&value));
    }

    now += kRestMs;
    EXPECT_TRUE(sleepsAMinute(sleepAfterStepAt(now)));
    for (const ClockCase& clock : kClocks) {
        SCOPED_TRACE(clock.name);
        Send(tablet, ZVM_AUDIO_SUBSCRIBEZONE, {clock.zone, tablet.sink.GetId(), 0});
        StepAt(now);  // as the program steps after every request
        tablet.sink.received.clear();
        now = (now / clock.periodMs + 1) * clock.periodMs;
        for (int tick = 0; tick < kTicks; ++tick, now += clock.periodMs) {
            EXPECT_EQ(sleepAfterStepAt(now), clock.periodMs);
            const std::vector<testsupport::Received> statuses = tablet.sink.Of(ZVM_AUDIO_SOURCESTATUSCHANGED);
            ASSERT_EQ(statuses.size(), static_cast<size_t>(tick) + 1);
            if (clock.zone != kLivingRoom) continue;
            PayloadReader status(statuses.back().payload);
            int32_t values[6] = {};
            for (int32_t& value : values) ASSERT_TRUE(status.Int(&value));
            const int32_t played = kPlayedAtStart + static_cast<int32_t>(now / 1000);
            ASSERT_LT(played, trackSeconds);
            EXPECT_EQ(values[4], static_cast<int32_t>(kTrackAtStart));
            EXPECT_EQ(values[5], played * 100 / trackSeconds);
        }
        Send(tablet, ZVM_AUDIO_UNSUBSCRIBEZONE, {clock.zone, tablet.sink.GetId(), 0});
        EXPECT_TRUE(sleepsAMinute(sleepAfterStepAt(now)));
        EXPECT_EQ(tablet.sink.Of(ZVM_AUDIO_SOURCESTATUSCHANGED).size(), static_cast<size_t>(kTicks));
    }
}

// A client that subscribes again and again, to any keypad index it likes, cannot make the gateway
// keep more than its connection's most: the one beyond is refused, unanswered, and never told;
// other connections are not held back by it, and once the client gives one up it may take another.
TEST_F(SeveralClients, AConnectionsSubscriptionsBeyondItsMostAreRefused) {
    constexpr auto kMost = samplegateway::kMostSubscriptionsPerConnection;
    constexpr int32_t kIndexStep = 1000003;  // far beyond any keypad the house has
    constexpr int32_t kBeyond = -7;
    const auto registered = [](const Client& client) { return client.sink.Of(ZVM_LIGHTS_REGISTERKEYPADQ + 1).size(); };
    ConnectAll();
    for (size_t i = 0; i < kMost; ++i)
        Send(tablet, ZVM_LIGHTS_REGISTERKEYPADQ, {static_cast<int32_t>(i) * kIndexStep, tablet.sink.GetId()});
    EXPECT_EQ(registered(tablet), kMost);

    Send(tablet, ZVM_LIGHTS_REGISTERKEYPADQ, {kBeyond, tablet.sink.GetId()});
    EXPECT_EQ(registered(tablet), kMost);
    Send(monitor, ZVM_LIGHTS_REGISTERKEYPADQ, {kBeyond, monitor.sink.GetId()});
    EXPECT_EQ(registered(monitor), 1u);
    Send(configurator, ZVM_LIGHTS_KEYPADPRESS, {kBeyond, 0});
    EXPECT_EQ(monitor.sink.Of(ZVM_LIGHTS_KEYPADLEDSCHANGED).size(), 1u);
    EXPECT_TRUE(tablet.sink.Of(ZVM_LIGHTS_KEYPADLEDSCHANGED).empty());

    Send(tablet, ZVM_LIGHTS_UNREGISTERKEYPAD, {0, tablet.sink.GetId()});
    Send(tablet, ZVM_LIGHTS_REGISTERKEYPADQ, {kBeyond, tablet.sink.GetId()});
    EXPECT_EQ(registered(tablet), kMost + 1);
    Send(configurator, ZVM_LIGHTS_KEYPADPRESS, {kBeyond, 0});
    EXPECT_EQ(tablet.sink.Of(ZVM_LIGHTS_KEYPADLEDSCHANGED).size(), 1u);
}

}  // namespace
