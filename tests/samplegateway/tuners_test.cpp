// The sample house's radio tuners: every tuner source that the house's zones name, chosen in its
// zone, serves its status and its favourites, so that its page shows them.
#include "samplegateway/media/tuners.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "support/gateway_session.h"
#include "support/keeping_sink.h"
#include "support/sample_installation.h"

namespace {

using samplegateway::PayloadReader;

// Goes out as the first value of the favourites question, ahead of the kind and the zone.
constexpr int32_t kFavoritesList = 0;

// The name only labels a failure; the three numbers are what is sent. Kinds repeat between zones,
// such as 3100 in zones 1, 2 and 3, so a kind alone does not identify a source.
struct TunerCase {
    const char* name;
    int32_t zone;
    int32_t source;
    int32_t kind;
};

class SampleTuners : public testsupport::GatewaySession {
protected:
    // Runs after the members below are set up, so the sample house is being served and the sink
    // exists before the login.
    SampleTuners() { Connect(); }
    void Send(uint16_t id, const std::vector<int32_t>& values) {
        CZVMSG message(sink.GetId(), id);
        for (int32_t value : values) message.WriteInt(value);
        SendAndDrain(message);
    }

    // No test here runs this pacer, so the answers have to come from the requests alone, without
    // any time passing.
    std::shared_ptr<samplegateway::Pacer> pacer = testsupport::ServeSampleInstallation(gateway);
    testsupport::KeepingSink sink{server};
};

TEST_F(SampleTuners, EveryTunerTheZonesNameServesItsStatusAndFavourites) {
    const TunerCase cases[] = {
        {"Living Room FM Tuner", 1, samplegateway::kLivingFmTuner, 3100},
        {"Living Room Satellite", 1, samplegateway::kLivingSatellite, 3101},
        {"Patio FM Tuner", 2, 24, 3100},
        {"Patio Satellite", 2, 25, 3101},
        {"Patio Euro Tuner", 2, samplegateway::kPatioEuroTuner, 3104},
        {"Patio Digital FM", 2, samplegateway::kPatioDigitalFm, 0x20C22},
        {"Patio Cable Radio", 2, samplegateway::kPatioCableRadio, 0x10C21},
        {"Garage FM Tuner", 3, 31, 3100},
    };
    for (const TunerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves only this case's answers in the sink, which the counts of one below rely on.
        sink.received.clear();
        // Must come first: the status question names just the zone, so the source it reports on is
        // the one chosen here.
        Send(ZVM_AUDIO_ZONECOMMAND, {c.zone, c.source, c.kind});
        Send(ZVM_AUDIO_GETSOURCESTATUSQ, {c.zone});
        const auto status = sink.Of(ZVM_AUDIO_GETSOURCESTATUSA);
        // A failed ASSERT leaves the whole test, so the cases after it are not tried.
        ASSERT_EQ(status.size(), 1u);
        EXPECT_FALSE(status[0].payload.empty());
        Send(ZVM_TUNER_GETFAVORITESQ, {kFavoritesList, c.kind, c.zone});
        const auto favorites = sink.Of(ZVM_TUNER_GETFAVORITESA);
        ASSERT_EQ(favorites.size(), 1u);
        int32_t count = 0;
        // The answer opens with the number of favourites. Zero would be readable but leave the
        // tuner's page empty, hence the separate check that follows.
        ASSERT_TRUE(PayloadReader(favorites[0].payload).Int(&count));
        EXPECT_GT(count, 0);
    }
}

}  // namespace
