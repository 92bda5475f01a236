/*
 * Ties five tuner source types to two makers, one for the tuner page and one for the station
 * browse page. Each maker fetches the server from the parent's gateway, adds its page as a child
 * of that parent and returns a pointer to the child.
 */
#include "vistrel/media/tuner/tunerpages.h"

#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/audio/sourcepages.h"
#include "vistrel/media/tuner/stationbrowse.h"
#include "vistrel/media/tuner/tunerpage.h"
#include "widgets/window/gateway.h"

namespace {

// Both pages talk to the gateway; without a connection the factory shows the plain page.
CAudioSourcePage* MakeTunerPage(const CSourcePageArgs& a) {
    CZVServer* server = GatewayOf(a.parent).GetServer();
    if (!server) return nullptr;
    // The page takes the server by reference, so a null one has to be turned away before this
    // point.
    return &a.parent->AddChild<CTunerPage>(a.owner, a.rect, a.styleClass, *server, a.kindWord);
}

CAudioSourcePage* MakeStationBrowsePage(const CSourcePageArgs& a) {
    CZVServer* server = GatewayOf(a.parent).GetServer();
    if (!server) return nullptr;
    return &a.parent->AddChild<CStationBrowsePage>(a.owner, a.rect, a.styleClass, *server, a.kindWord);
}

}  // namespace

void RegisterTunerPages() {
    static const CSourcePageRow kRows[] = {
        {kTunerPlain, MakeTunerPage},
        {kTunerFineStep, MakeTunerPage},
        {kTunerArtistTrack, MakeTunerPage},
        {kStationBrowse, MakeStationBrowsePage},
        {kStationBrowseCompact, MakeStationBrowsePage},
    };
    RegisterSourcePages(kRows);
}
