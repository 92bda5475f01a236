#pragma once
// A page test for the audio controls that speak to the gateway: the integers of every request of
// an id that the gateway received, and a round trip after which everything sent before it has
// reached the gateway and been answered.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/messages/mediamessages.h"
#include "core/zvquery.h"
#include "samplegateway/common/requestvalues.h"
#include "support/page_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/audio/volumectl.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/gauges/slider.h"

namespace audiotest {

using Ints = std::vector<int32_t>;

// The level control's slider and its minus or plus button (CVolumeCtl::kMinusId, kPlusId), as a
// user finds them on the control.
inline CZVSlider* SliderOf(CVolumeCtl* level) { return testsupport::ChildOf<CZVSlider>(level); }
inline CZV3DButton* StepButtonOf(CVolumeCtl* level, int id) {
    return testsupport::ChildOf<CZV3DButton>(level, [id](CZV3DButton* button) { return button->GetCommandId() == id; });
}

class AudioControlTest : public vistreltest::PageTest {
protected:
    using PageTest::PageTest;

    std::vector<Ints> Sent(uint16_t id) {
        std::vector<Ints> found;
        for (const testsupport::Frame& frame : gateway.RequestsOf(id)) found.push_back(samplegateway::IntsOf(frame));
        return found;
    }
    void RoundTrip() {
        CZVQuery query(server);
        CZVMSG* answer = nullptr;
        ASSERT_TRUE(query.QueryAnswer1(&answer, ZVM_AUDIO_GETCONTROLQ, 0));
    }
};

}  // namespace audiotest
