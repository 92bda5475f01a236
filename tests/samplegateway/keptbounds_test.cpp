// What a client sends cannot make the sample gateway keep more than a house holds: each table of
// what the clients change keeps its most, refuses one change more as it refuses a bad request
// (unanswered, nobody told) and keeps what it had; a question, or a key the house does not have,
// keeps nothing and takes no room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/messages/lightingmessages.h"
#include "core/messages/securitymessages.h"
#include "samplegateway/common/keptbounds.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/requestvalues.h"
#include "support/fake_gateway.h"
#include "support/sample_installation.h"

namespace {

using samplegateway::Frame;
using samplegateway::IntsOf;
using Ints = std::vector<int32_t>;

constexpr samplegateway::ConnectionId kConnection = 1;
constexpr uint16_t kSink = 7;
// Keys far beyond those the changes use, for the requests that keep nothing.
constexpr int32_t kFar = 100000;
constexpr int32_t kEveningScene = 30;  // the house gives it three devices
constexpr int32_t kDeckLights = 31;    // a device the house names
constexpr int32_t kHousePartition = 1;
constexpr int32_t kNoPartition = 99;

class KeptBounds : public ::testing::Test {
protected:
    KeptBounds() { ServeAnew(); }

    // A gateway that kept nothing yet serves the sample house.
    void ServeAnew() {
        m_gateway = std::make_unique<testsupport::FakeGateway>();
        m_pacer = testsupport::ServeSampleInstallation(*m_gateway);
    }
    // What the gateway sends for the request from the sink of one connection.
    std::vector<Frame> Handle(uint16_t id, const Ints& values) {
        return m_gateway->Engine().Handle({kSink, id, samplegateway::IntsPayload(values), 0, kConnection});
    }
    // The values of the one answer to the question; empty without one.
    Ints Answer(uint16_t id, const Ints& values) {
        const std::vector<Frame> frames = Handle(id, values);
        return frames.size() == 1 ? IntsOf(frames.front()) : Ints{};
    }
    // How many devices the scene's answer counts.
    int32_t DeviceCount(int32_t scene) {
        const Ints answer = Answer(ZVM_SCENES_GETDEVICESQ, {scene});
        return answer.empty() ? -1 : answer.front();
    }

private:
    std::unique_ptr<testsupport::FakeGateway> m_gateway;
    std::shared_ptr<samplegateway::Pacer> m_pacer;
};

TEST_F(KeptBounds, AChangeBeyondWhatAHouseHoldsIsRefusedAndNothingKeptIsLost) {
    struct Case {
        const char* name;
        size_t most;
        // The i-th change of the table.
        std::function<std::vector<Frame>(int32_t i)> change;
        // Whether the gateway still keeps the i-th change.
        std::function<bool(int32_t i)> kept;
        // A request about the key i that keeps nothing.
        std::function<void(int32_t i)> keepsNothing;
    };
    const int32_t eveningDevices = DeviceCount(kEveningScene);
    const Case cases[] = {
        {"keypads' LEDs", samplegateway::kMostKeypads,
         [&](int32_t i) {
             return Handle(ZVM_LIGHTS_KEYPADPRESS, {i, 1});
         },
         [&](int32_t i) { return Answer(ZVM_LIGHTS_GETKEYPADLEDSQ, {i}) == Ints{6, 0, 1, 0, 0, 0, 0}; },
         [&](int32_t i) { Handle(ZVM_LIGHTS_GETKEYPADLEDSQ, {kFar + i}); }},
        {"switches", samplegateway::kMostSwitches,
         [&](int32_t i) {
             return Handle(ZVM_LIGHTS_SETSWITCH, {i, 50});
         },
         [&](int32_t i) {
             return Answer(ZVM_LIGHTS_GETSWITCHQ, {i}) == Ints{i, 50};
         },
         [&](int32_t i) { Handle(ZVM_LIGHTS_GETSWITCHQ, {kFar + i}); }},
        {"scenes activated", samplegateway::kMostScenes, [&](int32_t i) { return Handle(ZVM_SCENES_ACTIVATE, {i}); },
         [&](int32_t i) {
             return Answer(ZVM_SCENES_GETSCENEQ, {i}) == Ints{i, 1};
         },
         [&](int32_t i) { Handle(ZVM_SCENES_GETSCENEQ, {kFar + i}); }},
        {"scenes' devices", samplegateway::kMostScenes,
         [&](int32_t i) {
             return Handle(ZVM_SCENES_ADDDEVICE, {kFar + i, kDeckLights, 0});
         },
         [&](int32_t i) { return DeviceCount(kFar + i) == 1; },
         [&](int32_t i) {
             Handle(ZVM_SCENES_GETDEVICESQ, {2 * kFar + i});
             // No device at that place: nothing to change.
             Handle(ZVM_SCENES_CLEAR, {2 * kFar + i, 0});
             Handle(ZVM_SCENES_SETDEVICELEVEL, {2 * kFar + i, 0, 150});
         }},
        {"devices of one scene", samplegateway::kMostDevicesPerScene - static_cast<size_t>(eveningDevices),
         [&](int32_t) {
             return Handle(ZVM_SCENES_ADDDEVICE, {kEveningScene, kDeckLights, 0});
         },
         [&](int32_t i) { return DeviceCount(kEveningScene) > eveningDevices + i; },
         [&](int32_t) {
             Handle(ZVM_SCENES_ADDDEVICE, {kEveningScene, kFar, 0});
         }},  // a device the house lacks
        {"alarm subscriptions of a connection", samplegateway::kMostSubscriptionsPerConnection,
         [&](int32_t i) {
             return Handle(ZVM_SECURITY_SUBSCRIBE, {i, kHousePartition});
         },
         [&](int32_t i) {
             const std::vector<Frame> told = Handle(ZVM_SECURITY_ARMQ, {kHousePartition, 1});
             return std::any_of(told.begin(), told.end(), [i](const Frame& frame) {
                 return frame.id == ZVM_SECURITY_STATUSCHANGED && frame.sender == i;
             });
         },
         [&](int32_t i) {
             Handle(ZVM_SECURITY_SUBSCRIBE, {i, kNoPartition});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeAnew();
        const auto most = static_cast<int32_t>(c.most);
        for (int32_t i = 0; i < most; ++i) c.keepsNothing(i);
        for (int32_t i = 0; i < most; ++i) c.change(i);
        EXPECT_TRUE(c.kept(0));
        EXPECT_TRUE(c.kept(most - 1));

        EXPECT_TRUE(c.change(most).empty());
        EXPECT_FALSE(c.kept(most));
        EXPECT_TRUE(c.kept(0));
        EXPECT_TRUE(c.kept(most - 1));
    }
}

}  // namespace
