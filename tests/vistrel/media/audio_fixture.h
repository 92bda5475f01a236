#pragma once
// The audio zones page under test: an 800 x 600 main window over a fake
// gateway, the program-wide audio values reset around each test, zone
// states as the gateway sends them, and the zone subscriptions it heard of;
// and a touch on a zone's source bar, for the runs of the whole program.
#include <memory>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/payloadreader.h"
#include "support/fake_gateway.h"
#include "support/page_fixture.h"
#include "support/sample_installation.h"
#include "support/window_search.h"
#include "vistrel/media/audio/audiosettingswnd.h"
#include "vistrel/media/audio/audiovalues.h"
#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/audio/sourcelistwnd.h"
#include "vistrel/media/audio/sourceradiownd.h"
#include "vistrel/media/music/audiolibbrowsewnd.h"
#include "vistrel/media/music/musicsourcepage.h"
#include "widgets/regions/rregionradio.h"

namespace audiotest {

// The parts of a zone's source bar (the selector's list form) as a user finds them: its "Off",
// the button of the current source, the arrow, and the list of every source, which is there only
// while it is open.
inline CZVCheckButton* OffButtonOf(CSourceListWnd* bar) {
    return testsupport::ChildOf<CZVCheckButton>(
        bar, [](CZVCheckButton* button) { return button->GetCommandId() == CSourceListWnd::kOff; });
}
inline CZVCheckButton* CurrentButtonOf(CSourceListWnd* bar) {
    return testsupport::ChildOf<CZVCheckButton>(
        bar, [](CZVCheckButton* button) { return button->GetCommandId() != CSourceListWnd::kOff; });
}
inline CZV3DButton* ArrowOf(CSourceListWnd* bar) {
    return testsupport::ChildOf<CZV3DButton>(
        bar, [](CZV3DButton* button) { return button->GetCommandId() == CSourceListWnd::kArrow; });
}
inline CRRegionRadio* OpenListOf(CSourceListWnd* bar) { return testsupport::ChildOf<CRRegionRadio>(bar); }

// The settings column's "Settings" button, or null.
inline CZVButton* SettingsButtonOf(CAudioSettingsWnd* column) {
    return testsupport::ChildOf<CZVButton>(
        column, [](const CZVButton* button) { return button->GetCommandId() == CAudioSettingsWnd::kSettingsId; });
}

// The button of a media server browser's path, left to right from 0, or null.
inline CZV3DButton* HeaderButtonOf(CAudioLibBrowseWnd* browser, int index) {
    return testsupport::FindWindow<CZV3DButton>(browser, [index](CZV3DButton* button) {
        return button->GetCommandId() == CAudioLibBrowseWnd::kFirstHeaderCommand + index;
    });
}

struct PathEntry {
    int32_t id;
    int32_t kind;
};

// A zone state: source, kind word, sub id, selector detail and the path list.
inline std::unique_ptr<CZVMSG> ZoneState(int32_t source, int32_t kind, int32_t subId,
                                         const std::vector<PathEntry>& path = {}) {
    auto message = std::make_unique<CZVMSG>(0, ZVM_AUDIO_ZONECHANGED);
    message->WriteInt(source);
    message->WriteInt(kind);
    message->WriteInt(subId);
    message->WriteInt(0);
    message->WriteInt(static_cast<int32_t>(path.size()));
    for (const PathEntry& entry : path) {
        message->WriteInt(entry.id);
        message->WriteString(std::string("entry"));
        message->WriteInt(entry.kind);
    }
    message->ResetPosition();
    return message;
}

// Whether the gateway was last told by the window of the sink to subscribe the zone (1) or to
// drop it (0); -1 when it heard neither.
inline int Subscribed(const testsupport::FakeGateway& gateway, int sink, int32_t zone) {
    int subscribed = -1;
    for (const testsupport::Frame& frame : gateway.Requests()) {
        testsupport::PayloadReader in(frame.payload);
        int32_t id = 0;
        if (frame.sender != sink || !in.Int(&id) || id != zone) continue;
        if (frame.id == ZVM_AUDIO_SUBSCRIBEZONE) subscribed = 1;
        if (frame.id == ZVM_AUDIO_UNSUBSCRIBEZONE) subscribed = 0;
    }
    return subscribed;
}

// The index of the source's option in the zone's source bar; -1 when the bar does not offer it.
inline int SourceOptionIndex(const CSourceSelWnd& selector, int32_t sourceId) {
    for (int i = 0; i < selector.GetOptionCount(); ++i)
        if (selector.GetOptionRecord(i).sourceId == sourceId) return i;
    return -1;
}

// A touch, as a user's, in the middle of option `index` of the zone's source bar: the bar shows the
// option chosen and the page is told. False when the bar has no such option.
inline bool TouchSourceOption(testsupport::VirtualClock& clock, CSourceSelWnd* selector, int index) {
    auto* radio = dynamic_cast<CSourceRadioWnd*>(selector);
    CRRegionRadio* region = radio ? radio->GetRegion() : nullptr;
    if (!region || index < 0 || index >= radio->GetOptionCount()) return false;
    CZVRect cell;
    region->GetCellRect(&cell, index, 0);
    vistreltest::TouchAt(clock, region, region->ToRootX(cell.x + cell.w / 2), region->ToRootY(cell.y + cell.h / 2));
    return true;
}

class AudioTest : public vistreltest::PageTest {
protected:
    AudioTest() {
        // Music sources show their own page whichever test ran first.
        RegisterMusicSourcePages();
        ReplaceWithLargerWindow(800, 600);
    }
    ~AudioTest() override {
        CloseAll();
        window.reset();
    }
    void ConnectToSampleHouse() {
        samplegateway::Serve(gateway.Engine(), testsupport::SampleHouse());
        Connect();
        ASSERT_TRUE(Settle());
    }
    // The page on the screen, at the page area right of a menu column.
    // A page shown before goes once the new one is made.
    CAudioZonesPage* OpenPage() {
        auto* made = new CAudioZonesPage(window.get(), CZVRect(120, 0, 680, 600), server);
        ClosePage();
        return page = Keep(made);
    }
    void ClosePage() {
        Drop(page);
        page = nullptr;
    }
    void State(int32_t source, int32_t kind, int32_t subId, const std::vector<PathEntry>& path = {}) {
        page->OnMessage(ZoneState(source, kind, subId, path).get());
    }

    CAudioZonesPage* page = nullptr;
};

}  // namespace audiotest
