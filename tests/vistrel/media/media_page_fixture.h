#pragma once
// The Video and DVR pages under test: an 800 x 600 main window connected to a fake gateway
// that serves the sample house, with the video registries made, and pages deleted before the
// window goes.
#include <memory>

#include "samplegateway/common/pacer.h"
#include "support/page_fixture.h"
#include "support/sample_installation.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/videoregistry/pvideo.h"

namespace mediatest {

class MediaPageTest : public vistreltest::PageTest {
protected:
    MediaPageTest() : PageTest(800, 600) {
        CreateVideoRegistries();
        RegisterMediaPages();
    }
    ~MediaPageTest() override {
        CloseAll();
        window.reset();
        DestroyVideoRegistries();
    }

    void ConnectToSampleHouse() {
        pacer = testsupport::ServeSampleInstallation(gateway);
        Connect();
        ASSERT_TRUE(Settle());
    }
    size_t CountOf(uint16_t id) { return gateway.RequestsOf(id).size(); }

    std::shared_ptr<samplegateway::Pacer> pacer;
};

}  // namespace mediatest
