#pragma once
// A widget tree whose connection manager talks to a fake gateway on
// loopback, for widgets that fetch pictures and icons.
#include <gtest/gtest.h>

#include "samplegateway/media/pictures.h"
#include "support/button_fixture.h"
#include "support/gateway_session.h"
#include "support/iconcache_peer.h"
#include "support/widget_harness.h"
#include "widgets/fetch/iconcache.h"

namespace widgettest {

class GatewayTree : public ::testing::Test {
protected:
    explicit GatewayTree(int width = 320, int height = 240) : harness{server, width, height} {
        testsupport::HoldClockWhileGatewayAnswers(harness.Clock(), gateway, server);
    }
    ~GatewayTree() override { harness.Clock().HoldWhile({}); }

    void Connect() { ASSERT_TRUE(testsupport::ConnectToGateway(server, gateway, harness.Clock())); }
    // The sample house's icons and pictures, in the style's look, on a painted root, as the
    // tablet shows them.
    void ServeSampleIcons() {
        samplegateway::ServePictures(gateway.Engine(), harness.Style().IsThemed() != 0);
        root.paintsFace = true;
        Connect();
    }
    // Paints the tree, waits for every icon and picture it asked for, and paints it again.
    void PaintWithIcons() {
        harness.PaintAll();
        ASSERT_TRUE(
            testsupport::PollAllUntil(server, [] { return !CIconCacheTestPeer::IsLoading(*CIconCache::Instance()); }));
        harness.PaintAll();
    }
    // The next request with this id that the gateway received.
    testsupport::Frame NextRequest(uint16_t id) {
        testsupport::Frame frame;
        EXPECT_TRUE(gateway.WaitForRequest(id, &frame));
        return frame;
    }
    // Sends a message to the sink and polls until the condition holds; what the handling marked is
    // painted, as at the end of the pass of the main loop that handled it.
    template <class Condition>
    void Deliver(uint16_t sinkId, uint16_t id, const testsupport::Bytes& payload, Condition condition) {
        ASSERT_TRUE(gateway.Push(id, payload, sinkId));
        ASSERT_TRUE(testsupport::PollAllUntil(server, condition));
        harness.PaintMarked();
    }

    PinnedFonts fonts;
    testsupport::FakeGateway gateway;
    CZVServer server{ZVVariant::Tablet};
    testsupport::WidgetHarness harness;
    testsupport::TestMainWnd& root = harness.Root();
};

}  // namespace widgettest
