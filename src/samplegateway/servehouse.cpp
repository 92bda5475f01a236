#include "samplegateway/servehouse.h"

#include "samplegateway/common/controls.h"
#include "samplegateway/common/emailservices.h"
#include "samplegateway/common/favorites.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/gatewayclock.h"
#include "samplegateway/common/house.h"
#include "samplegateway/home/climate.h"
#include "samplegateway/home/climateschedules.h"
#include "samplegateway/home/housemode.h"
#include "samplegateway/home/irrigation.h"
#include "samplegateway/home/lighting.h"
#include "samplegateway/home/lightingschedules.h"
#include "samplegateway/media/albums.h"
#include "samplegateway/media/audiostreams.h"
#include "samplegateway/media/audiozones.h"
#include "samplegateway/media/calendar.h"
#include "samplegateway/media/cameras.h"
#include "samplegateway/media/dvr.h"
#include "samplegateway/media/libraryservice.h"
#include "samplegateway/media/media.h"
#include "samplegateway/media/mediadevices.h"
#include "samplegateway/media/messaging.h"
// The music server: its play queue, album art and media server.
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/slides.h"
#include "samplegateway/common/style.h"
#include "samplegateway/home/pool.h"
#include "samplegateway/home/poolconfig.h"
#include "samplegateway/home/poolequipment.h"
#include "samplegateway/home/poolhistory.h"
#include "samplegateway/home/poolschedules.h"
#include "samplegateway/home/security.h"
#include "samplegateway/media/musicserver.h"
#include "samplegateway/media/phone.h"
#include "samplegateway/media/pictures.h"
#include "samplegateway/media/pictureviews.h"
#include "samplegateway/media/tuners.h"
#include "samplegateway/media/volumes.h"
#include "samplegateway/media/weather.h"
// The TV channels and the intercom.
#include "samplegateway/media/intercom.h"
#include "samplegateway/media/tvchannels.h"
// The cable box's soft keys, the internet radio and the Showcase's titles.
#include "samplegateway/media/radio.h"
#include "samplegateway/media/radiodirectory.h"
#include "samplegateway/media/softkeys.h"
#include "samplegateway/media/titles.h"

namespace samplegateway {

std::shared_ptr<Pacer> Serve(Gateway& gateway, const House& house, const ServeOptions& options) {
    auto pacer = std::make_shared<Pacer>();
    // What the clients change in the house's answers, every service that keeps such changes sees.
    auto live = std::make_shared<LiveHouse>(house, options.keeping);
    for (uint16_t id : house.Ids()) gateway.On(id, [live](const Frame& request) { return live->Respond(request); });
    ServeToggles(gateway);
    ServeCheckStates(gateway);
    ServeFavorites(gateway);
    ServePool(gateway, *pacer, live);
    ServePoolEquipment(gateway, live);
    ServePoolConfig(gateway, live);
    const auto clock = std::make_shared<GatewayClock>(
        live, options.machineClock ? GatewayClock::Source::kMachine : GatewayClock::Source::kHouse);
    ServeClock(gateway, clock);
    if (options.emailSettings) ServeEmailSettings(*options.emailSettings, live);
    ServeMedia(gateway);
    // The radio directory's lists are the library's browses; its favourites and "Listen" the radio's.
    auto radio = std::make_shared<RadioDirectory>();
    const auto musicLibrary = ServeMusicLibrary(gateway, radio);
    ServePoolSchedules(gateway, live);
    ServeLightingSchedules(gateway, house);
    ServeLighting(gateway, house, live);
    ServePoolHistory(gateway);
    // The schedules answer a zone following or leaving a shared schedule; the climate zones, after
    // them, hear it too for the thermostats' rows.
    ServeClimateSchedules(gateway, house);
    ServeClimate(gateway, house);
    ServePictures(gateway, ThemesTheTablet(house));
    ServeSlides(gateway);
    ServeAlbums(gateway);
    ServePictureViews(gateway, *pacer);
    ServeHouseMode(gateway);
    ServeSecurity(gateway);
    // Who hears of the messaging sources, the answering machine's calls among them.
    const auto messageSubscribers = std::make_shared<Subscriptions>();
    ServeMessaging(gateway, messageSubscribers);
    ServeIrrigation(gateway, house);
    ServeAudioStreams(gateway, *pacer);
    ServeCameras(gateway, *pacer);
    ServeMediaDevices(gateway, house, *pacer);
    ServeDvr(gateway, clock);
    ServeVolumes(gateway);
    ServeCalendar(gateway);
    ServeWeather(gateway, *pacer);
    // What each zone plays and who listens, shared by the modules that answer for the zones' sources.
    const auto zones = std::make_shared<ZoneSources>();
    // The music server: its play queue, album art and media server; before the zones, whose handling of the
    // library commands comes beside the server's.
    ServeMusicServer(gateway, *pacer, musicLibrary, zones);
    ServeAudioZones(gateway, zones);
    // The TV channels and the intercom.
    ServeTvChannels(gateway);
    ServeIntercom(gateway, *pacer);
    ServePhone(gateway, *pacer, clock, messageSubscribers);  // after the audio streams: it also hears their stop
    // The cable box's soft keys, the internet radio and the Showcase's titles.
    ServeSoftKeys(gateway);
    ServeRadio(gateway, *pacer, radio, zones);
    ServeRadioFavourites(gateway, radio);
    ServeTitles(gateway);
    // The radio tuners of the Living Room and the Patio.
    ServeTuners(gateway, house, zones);
    // What a request or a login starts, the pacer's steps time from now.
    gateway.Listen({.handled = [weak = std::weak_ptr<Pacer>(pacer)](ConnectionId) {
        if (const std::shared_ptr<Pacer> held = weak.lock()) held->Nudge();
    }});
    return pacer;
}

}  // namespace samplegateway
