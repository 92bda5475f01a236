// The sample house's colour-light commands as they run: a command that takes a while reports
// its progress to the pool's subscribed sink a step each second on the pacer's clock, and then
// that no command runs any more.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messages/coremessages.h"
#include "samplegateway/common/livehouse.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/home/pool.h"
#include "support/gateway_session.h"
#include "support/keeping_sink.h"
#include "support/sample_installation.h"

namespace {

using samplegateway::PayloadReader;
using samplegateway::PayloadWriter;

constexpr int32_t kAllOn = 1;
constexpr int32_t kColorSync = 3;
constexpr int32_t kColorSwim = 4;
constexpr uint32_t kStepMs = 1000;

// The fields stand in the order the payload carries them. The -1 defaults match neither kDone nor
// a running step, so an update that can't be read shows up as a mismatch.
struct Progress {
    int32_t command = -1;
    int32_t progress = -1;
    int32_t total = -1;
    std::string text;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "{" << p.command << ", " << p.progress << ", " << p.total << ", \"" << p.text << "\"}";
}

const Progress kDone = {0, 0, 0, ""};

// A run goes to 20 in steps of 5, so it reports 5, 10, 15 and 20 before kDone.
Progress Synchronizing(int32_t command, int32_t progress) { return {command, progress, 20, "Synchronizing..."}; }

class SamplePoolLights : public testsupport::GatewaySession {
protected:
    SamplePoolLights() {
        samplegateway::ServePool(gateway.Engine(), *pacer,
                                 std::make_shared<samplegateway::LiveHouse>(testsupport::SampleHouse()));
    }
    void SetUp() override {
        Connect();
        // The second integer names the sink the updates go to. The requests themselves are sent
        // with sink id 0, so it is this subscription that ties the updates to the sink.
        Send(ZVM_POOL_SUBSCRIBE, PayloadWriter().Int(0).Int(sink.GetId()));
    }
    void Send(uint16_t id, const samplegateway::Bytes& payload) { SendAndDrain(0, id, payload); }
    void Command(int32_t command) { Send(ZVM_POOL_LIGHTCOMMAND, PayloadWriter().Int(0).Int(command)); }
    // The progress updates that reached the sink after the pacer ran at start + at.
    std::vector<Progress> UpdatesAt(uint32_t at) {
        pacer->Run(kStart + at);
        Drain();
        std::vector<Progress> updates;
        // The sink is not cleared between calls, so each call returns the updates since the test
        // began and the expected lists grow.
        for (const testsupport::Received& update : sink.Of(ZVM_POOL_SUBPAGEUPDATE)) {
            PayloadReader in(update.payload);
            Progress p;
            EXPECT_TRUE(in.Int(&p.command) && in.Int(&p.progress) && in.Int(&p.total) && in.String(&p.text));
            updates.push_back(p);
        }
        return updates;
    }

    static constexpr uint32_t kStart = 70000;
    std::shared_ptr<samplegateway::Pacer> pacer = std::make_shared<samplegateway::Pacer>();
    testsupport::KeepingSink sink{server};
};

TEST_F(SamplePoolLights, ACommandReportsItsProgressEachSecondThenThatItIsDone) {
    // Brings the pacer to kStart before the command is sent; the steps below are timed from there.
    EXPECT_TRUE(UpdatesAt(0).empty());
    Command(kColorSync);
    std::vector<Progress> expected = {Synchronizing(kColorSync, 5)};
    EXPECT_EQ(UpdatesAt(0), expected);
    EXPECT_EQ(UpdatesAt(kStepMs - 1), expected);
    for (const int32_t progress : {10, 15, 20}) {
        expected.push_back(Synchronizing(kColorSync, progress));
        // The first step came at 0, so progress 10 is due at (10 / 5 - 1) * 1000 = 1000 ms, 15 at
        // 2000 and 20 at 3000.
        EXPECT_EQ(UpdatesAt(static_cast<uint32_t>(progress / 5 - 1) * kStepMs), expected);
    }
    expected.push_back(kDone);
    EXPECT_EQ(UpdatesAt(4 * kStepMs), expected);
    // Nothing more once it is done.
    EXPECT_EQ(UpdatesAt(60 * kStepMs), expected);
}

TEST_F(SamplePoolLights, StepsDueTogetherComeTogetherAndANewCommandStartsOver) {
    Command(kColorSwim);
    UpdatesAt(0);
    // Two steps late: both come at once.
    EXPECT_EQ(UpdatesAt(2 * kStepMs),
              (std::vector<Progress>{Synchronizing(kColorSwim, 5), Synchronizing(kColorSwim, 10),
                                     Synchronizing(kColorSwim, 15)}));
    // Sent while the swim command stands at 15 of 20: its last step and its kDone must no longer
    // come.
    Command(kColorSync);
    std::vector<Progress> updates = UpdatesAt(2 * kStepMs);
    // Three swim updates plus the new command's first, which is due at once although the clock has
    // not moved.
    ASSERT_EQ(updates.size(), 4u);
    EXPECT_EQ(updates.back(), Synchronizing(kColorSync, 5));
    // The new command's own four steps, then done.
    updates = UpdatesAt(6 * kStepMs);
    // Started at 2000 ms, the new command reports 10, 15 and 20 at 3000, 4000 and 5000 and kDone
    // at 6000: four more make eight.
    ASSERT_EQ(updates.size(), 8u);
    EXPECT_EQ(updates[6], Synchronizing(kColorSync, 20));
    EXPECT_EQ(updates[7], kDone);
}

TEST_F(SamplePoolLights, AQuickCommandOrAShortRequestReportsNothing) {
    Command(kAllOn);
    // This payload ends before the command number, and must start nothing.
    Send(ZVM_POOL_LIGHTCOMMAND, PayloadWriter().Int(0));
    EXPECT_TRUE(UpdatesAt(0).empty());
    // The later run shows that no report was merely put off.
    EXPECT_TRUE(UpdatesAt(10 * kStepMs).empty());
}

}  // namespace
