/*
 * Links two lists and a button, so that a choice in one step loads or enables the next. The lists
 * report through OnCommand: loaded genres lead to a selected genre, which browses its stations,
 * and the first loaded stations lead to a selected station. On the all-stations tab that selection
 * asks the gateway whether the station is a favourite, and OnMessage sets the button from the
 * answer; on the favourites tab the button follows the selection alone. Stations are named to the
 * gateway by their row numbers, so m_stationsGenre, m_lastGenreRow and m_asked must stay in step
 * with what the lists hold.
 */
#include "vistrel/media/radio/radiostationlistpage.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvmsg.h"
#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/musiclists/genrelist.h"
#include "vistrel/media/musiclists/stationlist.h"
#include "vistrel/pages/audiosourcepage.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kStationListGap = 2;
constexpr int kButtonGap = 1;
// Keeps the upper 16 bits of the kind word: 0x00031234 gives the features 0x00030000.
constexpr int kFeatureBits = ~0xFFFF;
// The genre list of the radio sets has no row button: its play command is never sent.
constexpr int kNoPlayCommand = 0;

}  // namespace

CRadioStationListPage::CRadioStationListPage(CZVWindow* parent, CZVRect rect, CZVServer& server,
                                             CAudioSourcePage* sourcePage, CAudioZonesPage* zones, bool favourites,
                                             int kindWord)
    : CZVWindow(parent, rect, kClassDefault),
      CSocketSink(server),
      m_sourcePage(sourcePage),
      m_zones(zones),
      m_favourites(favourites),
      m_features(kindWord & kFeatureBits) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
    Build(server);
    m_genres->BrowseGenres();
    server.RegisterSink(this);
    // Comes after Build, because OnShow does nothing until the station list exists.
    OnShow(true);
}

CRadioStationListPage::~CRadioStationListPage() {
    if (CZVServer* server = CSocketSink::GetServer()) server->UnregisterSink(this);
    // Gives up the listener place if this page still holds it, so that the zones page keeps no
    // pointer to a station list that is about to go.
    OnShow(false);
}

void CRadioStationListPage::Build(CZVServer& server) {
    CZVRect left;
    GetClientRect(&left);
    CZVRect right = left;
    // The genre column is cut off first, so the button and the "Stations" heading take their
    // strips from the station column alone. Each list then fills what its column has left, which
    // is why the lists are made last.
    left = right.CutLeft(right.w / 4, kStationListGap);
    const char* caption = m_favourites ? "Remove Station From Favorites" : "Add Station To Favorites";
    m_favouriteButton = Add3DButton(this, right.CutBottom(kButtonHeight, kButtonGap), kFavouriteButton,
                                    kClassMediumButton, caption, nullptr);
    m_favouriteButton->Enable(false, false);
    CZVLabel* genreHeading = AddLabel(this, left.CutTop(kHeadingHeight, 0), "Genre", kHeadingFont);
    genreHeading->SetSmooth(1);
    m_stationsHeading = AddLabel(this, right.CutTop(kHeadingHeight, 0), "Stations", kHeadingFont);
    m_stationsHeading->SetSmooth(1);
    const int genreSet = m_favourites ? CGenreList::kFavouriteRadioGenres : CGenreList::kRadioGenres;
    m_genres = &AddChild<CGenreList>(MusicListArgs{left, kGenreSelected, kGenresLoaded, server, this}, genreSet,
                                     kNoPlayCommand);
    m_stations =
        &AddChild<CStationList>(MusicListArgs{right, kStationSelected, kStationsLoaded, server, this}, m_favourites);
}

// Gives -1 when there is no source page or the page has no owner.
int CRadioStationListPage::GetSelectedAudioItem() {
    CAudioSourceOwner* owner = m_sourcePage ? m_sourcePage->GetOwner() : nullptr;
    return owner ? owner->GetSelectedSourceId() : -1;
}

void CRadioStationListPage::OnShow(bool show) {
    if (!m_zones || !m_stations) return;
    // Cast once to the listener type, so that setting and comparing use the same base pointer.
    auto* listener = static_cast<CListenProgressListener*>(m_stations);
    if (show)
        m_zones->SetSourceListener(listener);
    else if (m_zones->GetSourceListener() == listener)
        // Another page may have become the listener since.
        m_zones->SetSourceListener(nullptr);
}

int CRadioStationListPage::OnCommand(int id) {
    switch (id) {
    case kGenreSelected: OnGenreSelected(); break;
    case kStationSelected: OnStationSelected(); break;
    case kListen: OnListen(); break;
    case kGenresLoaded: OnGenresLoaded(); break;
    case kStationsLoaded: OnStationsLoaded(); break;
    case kFavouriteButton: OnFavouriteButton(); break;
    default: break;
    }
    return 1;
}

// False both with no genre row selected and with a selected row whose data has not arrived, so a
// caller that gets true may use the row without a null check.
bool CRadioStationListPage::IsGenreLoaded() {
    auto* row = static_cast<CLBAudioItem*>(m_genres->GetSelected());
    return row && row->IsLoaded();
}

CRadioStationListPage::Choice CRadioStationListPage::Chosen() {
    return {m_genres->GetSelectedIndex(), m_stations->GetSelectedIndex()};
}

void CRadioStationListPage::OnGenreSelected() {
    if (!IsGenreLoaded()) return;
    auto* row = static_cast<CLBAudioItem*>(m_genres->GetSelected());
    CZVString heading;
    heading.Format("Stations in %s", row->GetFullText().c_str());
    m_stationsHeading->SetText(heading, IsShown());
    // Kept apart from the list's selection because OnListen must send the genre the shown stations
    // belong to.
    m_stationsGenre = m_genres->GetSelectedIndex();
    m_stations->BrowseStations(m_stationsGenre);
    // The new genre's stations are still to come, so no station is there to add or remove yet.
    EnableFavouriteButton(0);
}

void CRadioStationListPage::OnStationSelected() {
    if (m_favourites) {
        EnableFavouriteButton(Chosen().station >= 0);
        return;
    }
    const Choice chosen = Chosen();
    // Stays off until the answer arrives, so a station that is already a favourite can't be added
    // in between.
    EnableFavouriteButton(0);
    if (chosen.genre < 0 || chosen.station < 0) return;
    // A fresh sink id for each question: the answers to earlier ones find no page.
    RenewId();
    // Remembered for OnMessage: if {2, 5} was asked and the user has moved on to {2, 6}, the
    // answer is dropped.
    m_asked = chosen;
    SendChoice(ZVM_RADIO_GETFAVORITEQ, chosen);
}

// Plays the selected station by its genre and station rows; the kind tells the gateway which of
// the two directories those rows count in.
void CRadioStationListPage::OnListen() {
    const int station = m_stations->GetSelectedIndex();
    if (!IsGenreLoaded() || station < 0 || !m_sourcePage) return;
    m_stations->SetListenRow(station);
    const int kind = m_favourites ? kBrowseFavouriteStations : kBrowseStations;
    m_sourcePage->SendPlayCommand(kind, m_stationsGenre, 0, station, 0);
}

void CRadioStationListPage::OnGenresLoaded() {
    // A reload clears this flag to have the next notice handled; further notices for the same load
    // would otherwise move the selection back.
    if (m_genresLoaded) return;
    m_genresLoaded = true;
    const int count = m_genres->GetCount();
    // Must be handled before the clamp below, whose upper bound would be -1 and so less than its
    // lower bound. With 2 genres left and row 2 remembered, the clamp gives row 1.
    if (count == 0) {
        ShowNoGenre();
        return;
    }
    // After a removal the genre may have gone with its last favourite: its neighbour takes over.
    m_lastGenreRow = std::clamp(m_lastGenreRow, 0, count - 1);
    m_genres->SelectIndex(m_lastGenreRow, IsShown());
    if (m_lastGenreRow > 0 && IsShown()) m_genres->Redraw();
    OnGenreSelected();
}

void CRadioStationListPage::OnStationsLoaded() {
    // Nothing clears this flag, so the top station is chosen for the first load only; after
    // another genre is picked, the user chooses the station.
    if (m_stationsLoaded) return;
    m_stationsLoaded = true;
    m_stations->SelectIndex(0, IsShown());
    if (IsShown()) m_stations->Redraw();
    OnStationSelected();
}

void CRadioStationListPage::OnFavouriteButton() {
    const Choice chosen = Chosen();
    if (chosen.genre < 0 || chosen.station < 0) return;
    // Switched off before sending, so a second press can't repeat the request; the next station
    // selection decides it anew.
    EnableFavouriteButton(0);
    if (!m_favourites) {
        SendChoice(ZVM_RADIO_ADDFAVORITE, chosen);
        return;
    }
    // Saved before the reload, for OnGenresLoaded to select again.
    m_lastGenreRow = chosen.genre;
    SendChoice(ZVM_RADIO_REMOVEFAVORITE, chosen);
    // The reload selects the same genre again and reloads its stations.
    m_genresLoaded = false;
    m_genres->Reload();
    if (IsShown()) m_genres->Redraw();
}

void CRadioStationListPage::ShowNoGenre() {
    m_stationsGenre = -1;
    m_stations->RemoveAll(IsShown());
    m_stationsHeading->SetText("Stations", IsShown());
    EnableFavouriteButton(0);
}

// Sends the sink id of the moment, so a question that needs a fresh id must call RenewId first.
void CRadioStationListPage::SendChoice(uint16_t id, Choice choice) {
    GatewayOf(this).Send(id, {choice.genre, choice.station}, CSocketSink::GetId());
}

void CRadioStationListPage::EnableFavouriteButton(bool enable) { m_favouriteButton->Enable(enable, IsShown()); }

void CRadioStationListPage::OnMessage(CZVMSG* message) {
    if (message->GetId() != ZVM_RADIO_GETFAVORITEA) return;
    message->ResetPosition();
    int32_t favourite = 0;
    // A cut answer says nothing, and one for a station no longer chosen is late.
    if (!CMsgReader(*message).Int(favourite) || (favourite != 0 && favourite != 1)) return;
    if (m_favourites || !(m_asked == Chosen())) return;
    // 0 means not yet a favourite and enables "Add"; 1 leaves the button off.
    EnableFavouriteButton(favourite == 0);
}
