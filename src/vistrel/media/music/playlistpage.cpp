/*
 * Shows the playlists on the left and the tracks of the chosen one on the right, and sends edits
 * of both to the gateway. Loads are started by the Browse calls and reported back through
 * OnCommand; a row to select after a load is kept until then, in the names list for playlists and
 * in m_trackAfterLoad for tracks. Renaming and deleting wait for their answer, while the answer to
 * a creation comes later through OnMessage. Moving a track is sent and then repeated in the list
 * at once.
 */
#include "vistrel/media/music/playlistpage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "vistrel/media/music/librarytabpage.h"
#include "vistrel/media/musiclists/playlistnameslist.h"
#include "vistrel/media/musiclists/tracklist.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/compose/popupwnd.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kLeftColumnPercent = 40;
constexpr int kGap = 2;
constexpr int kButtons = 4;
// Without the button row the heading is as high as the other pages'.
constexpr int kHeadingWithButtons = 37;
// A playlist's track reads its name, then its artist from two thirds of the way across.
constexpr int kTrackArtistColumn = 66;

}  // namespace

CPlaylistPage::CPlaylistPage(CZVWindow* parent, CAudioSourcePage* owner, CZVRect rect, CZVServer& server)
    : CMusicBrowsePage(parent, owner, rect, server), CSocketSink(server) {
    CZVRect r;
    GetClientRect(&r);
    CZVRect buttonRow;
    // The button row is cut off before the columns are, so both lists end above it.
    if (HasButtonRow()) buttonRow = r.CutBottom(kButtonRowHeight, kGap);
    CZVRect left = r.CutLeft(r.w * kLeftColumnPercent / 100, 0);
    r.CutLeft(kGap, 0);
    CZVRect right = r;
    const int t = HasButtonRow() ? kHeadingWithButtons : kHeadingHeight;
    AddLabelClass(this, left.CutTop(t, 0), "Playlists", kHeadingFontSize, GetStyleClass())->SetSmooth(1);
    right.CutTop(t, 0);
    m_playlists = &AddChild<CPlaylistNamesList>(ListArgs(left, kPlaylistSelected, kPlaylistsLoaded));
    m_tracks = &AddChild<CTrackList>(ListArgs(right, kTrackSelected, kTracksLoaded), CTrackList::kPlaylistEditTracks);
    m_tracks->SetColumnCount(2);
    // A track list 300 wide starts its second column at 198.
    m_tracks->SetColumnStart(1, m_tracks->GetWidth() * kTrackArtistColumn / 100);
    if (HasButtonRow()) AddButtons(buttonRow);
    // The first load starts when both lists and the buttons exist, because the handlers for a
    // finished load use them. Registering the sink last keeps messages from reaching a page that
    // is half built.
    m_playlists->BrowsePlaylists();
    server.RegisterSink(this);
}

CPlaylistPage::~CPlaylistPage() {
    if (CZVServer* server = CSocketSink::GetServer()) server->UnregisterSink(this);
    // The add-music browser calls this page: it goes before the page does.
    ShowGenrePopup(false);
}

// The page has no create, rename or delete button when the source bars queue editing, which is why
// other methods test the buttons before using them.
bool CPlaylistPage::HasButtonRow() { return !(GetSourceFeatures() & kSourceNoQueueEdit); }

void CPlaylistPage::AddButtons(CZVRect row) {
    m_createButton =
        Add3DButtonDefault(this, row.Column(0, kButtons, kGap), kCreateCommand, kClassMediumButton, "Create New");
    m_renameButton =
        Add3DButtonDefault(this, row.Column(1, kButtons, kGap), kRenameCommand, kClassMediumButton, "Rename Playlist");
    m_deleteButton =
        Add3DButtonDefault(this, row.Column(2, kButtons, kGap), kDeleteCommand, kClassMediumButton, "Delete Playlist");
    CZV3DButton* add = Add3DButtonDefault(this, row.Column(3, kButtons, kGap), kSelectGenresCommand, kClassMediumButton,
                                          "Add Music...");
    add->SetFontSize(kButtonFontSize);
    add->SetStyleBit(k3DBaseSurface, true);
    SetPopupAnchor(add);
}

void CPlaylistPage::EnableEditButtons(bool enable) {
    for (CZV3DButton* button : {m_deleteButton, m_renameButton})
        if (button) button->Enable(enable, true);
}

// Loads only the tracks of the selected playlist again, not the list of playlists; the argument
// has no effect.
void CPlaylistPage::Refresh(bool) { OnPlaylistSelected(); }

void CPlaylistPage::AddToPlaylist(int kind, int a, int b, int position) {
    // The music goes to the playlist selected at the time of the call; without a loaded one
    // nothing is sent. The track list is not changed here, but loaded again when OnItemsChanged
    // hears of a change to the playlist shown.
    CLBAudioItem* playlist = LoadedRow(m_playlists);
    if (!playlist) return;
    const CGatewayFace& gateway = GatewayOf(this);
    gateway.Send(ZVM_AUDIO_ADDTOPLAYLIST, {gateway.GetAudioZone(), playlist->GetId(0), kind, a, b, position});
}

void CPlaylistPage::CreatePlaylist(int zone) {
    // The request carries this sink's id and is not waited for. The create button stays disabled
    // until OnCreated runs, so a second press cannot ask for another playlist in the meantime.
    CZVMSG request(CSocketSink::GetId(), ZVM_AUDIO_CREATEPLAYLISTQ);
    request.WriteInt(zone);
    m_libraryServer.Send(&request);
    if (m_createButton) m_createButton->Enable(false, true);
}

void CPlaylistPage::RenamePlaylist(int zone, CZVString name) {
    CLBAudioItem* playlist = LoadedRow(m_playlists);
    if (!playlist) return;
    CZVQuery query(m_libraryServer);
    CZVMSG* answer = nullptr;
    const std::string text = name.GetAnsi();
    // When the query fails, the row and m_chosenName keep the old name.
    if (!query.QueryAnswerString(&answer, ZVM_AUDIO_RENAMEPLAYLISTQ, zone, playlist->GetId(0), text)) return;
    playlist->SetRowText(text);
    m_chosenName = text;
    int32_t row = 0;
    answer->ResetPosition();
    // The integer in the answer is the row to select after the reload. Without it the list is not
    // loaded again, and only the text of the row has changed.
    if (answer->ReadInt(row)) {
        m_playlists->BrowsePlaylists();
        m_playlists->SetSelectAfterLoad(row);
    }
    m_playlists->Redraw();
    OnPlaylistSelected();
}

void CPlaylistPage::DeletePlaylist() {
    CLBAudioItem* playlist = LoadedRow(m_playlists);
    if (!playlist) return;
    CZVQuery query(m_libraryServer);
    CZVMSG* answer = nullptr;
    // Nothing on the page changes unless the gateway has answered the deletion.
    if (!query.QueryAnswer2(&answer, ZVM_AUDIO_DELETEPLAYLISTQ, playlist->GetId(0), GatewayOf(this).GetAudioZone()))
        return;
    // Makes OnPlaylistsLoaded treat the next load like the first one, so that it selects a row if
    // none is selected. Until then no playlist is chosen, so the name, the tracks and the edit
    // buttons are cleared here; OnPlaylistSelected brings them back.
    m_playlistsLoaded = false;
    m_chosenName.clear();
    m_playlists->BrowsePlaylists();
    m_playlists->Select(nullptr, IsShown());
    m_playlists->Redraw();
    m_tracks->RemoveAll(true);
    EnableEditButtons(false);
}

void CPlaylistPage::OnPlaylistsLoaded() {
    if (!m_playlistsLoaded) {
        // With no playlists OnPlaylistSelected returns early and starts no load of tracks, so the
        // empty track list has to be given its notice here.
        if (m_playlists->GetCount() == 0) {
            m_tracks->ShowNoItems();
            m_tracks->Redraw();
        }
        m_playlistsLoaded = true;
        // The row the answer chose stays: the first, or the one kept from the page before.
        if (!CurrentRow(m_playlists)) SelectFirstRow(m_playlists);
        m_playlists->Redraw();
    }
    OnPlaylistSelected();
}

// A row still waiting for its load goes before the selected one, so a page that is replaced before
// its list has arrived hands on the place it was given itself.
int CPlaylistPage::RowToKeep() const {
    const int asked = m_playlists->GetSelectAfterLoad();
    return asked >= 0 ? asked : m_playlists->GetSelectedIndex();
}

void CPlaylistPage::KeepPlaceOf(CMusicBrowsePage& before) {
    // A page of another kind has no playlist row to hand on, and the new page then keeps its own
    // choice.
    if (auto* page = dynamic_cast<CPlaylistPage*>(&before)) m_playlists->SetSelectAfterLoad(page->RowToKeep());
}

void CPlaylistPage::OnPlaylistSelected() {
    CLBAudioItem* playlist = LoadedRow(m_playlists);
    if (!playlist) return;
    m_chosenName = playlist->GetFullText();
    EnableEditButtons(true);
    // A row remembered for the playlist shown before must not be selected among the tracks of this
    // one.
    m_trackAfterLoad = -1;
    m_tracks->BrowsePlaylist(playlist->GetId(0));
}

void CPlaylistPage::EditTrack(int command) {
    CLBAudioItem* playlist = CurrentRow(m_playlists);
    const int s = m_tracks->GetSelectedIndex();
    // Without a selected track there is nothing to delete or move.
    if (!playlist || s < 0) return;
    // Whatever is neither delete nor up counts as down; OnCommand passes on just these three
    // commands.
    const int operation = command == kTrackDeleteCommand ? kPlaylistDeleteTrack
                          : command == kTrackUpCommand   ? kPlaylistMoveUp
                                                         : kPlaylistMoveDown;
    const CGatewayFace& gateway = GatewayOf(this);
    gateway.Send(ZVM_AUDIO_EDITPLAYLISTITEM, {gateway.GetAudioZone(), playlist->GetId(0), s, operation});
    // The gateway was sent the row from before the edit. A deletion loads the tracks again, while
    // a move only swaps two rows in the list, without a new load.
    if (command == kTrackDeleteCommand)
        Refresh(1);
    else
        MoveTrack(s, command == kTrackUpCommand ? s - 1 : s + 1);
}

void CPlaylistPage::MoveTrack(int from, int to) {
    const int last = m_tracks->GetCount() - 1;
    // Moving row 0 up asks for row -1: nothing is swapped, and the selection is clamped back to
    // row 0.
    if (from != to && from >= 0 && from <= last && to >= 0 && to <= last) m_tracks->SwapItems(from, to);
    // In an empty list last is -1; the inner max keeps the upper bound from falling below the
    // lower one, which std::clamp requires.
    m_tracks->SelectIndex(std::clamp(to, 0, std::max(last, 0)), false);
    m_tracks->Redraw();
}

void CPlaylistPage::OnTracksLoaded() {
    // -1 means that no row is waiting. A row past the end is dropped, and the value is cleared
    // either way so that a later load does not select it.
    if (m_trackAfterLoad < 0) return;
    if (m_trackAfterLoad < m_tracks->GetCount()) m_tracks->SelectIndex(m_trackAfterLoad, IsShown());
    m_trackAfterLoad = -1;
}

int CPlaylistPage::OnCommand(int id) {
    switch (id) {
    case kTrackAddCommand:
    case kTrackPlayCommand: {
        // A track is sent as its playlist's id and its row in the list, whereas a playlist is sent
        // by its row alone.
        CLBAudioItem* playlist = LoadedRow(m_playlists);
        CLBAudioItem* track = CurrentRow(m_tracks);
        if (playlist && track)
            SendPlay(kBrowsePlaylistTracks, playlist->GetId(0), 0, track->m_index, id == kTrackPlayCommand);
        return 1;
    }
    case kPlaylistAddCommand:
    case kPlaylistPlayCommand:
        if (CLBAudioItem* playlist = CurrentRow(m_playlists))
            SendPlay(kBrowsePlaylists, 0, 0, playlist->m_index, id == kPlaylistPlayCommand);
        return 1;
    case kTrackDeleteCommand:
    case kTrackUpCommand:
    case kTrackDownCommand: EditTrack(id); return 1;
    case kPlaylistsLoaded: OnPlaylistsLoaded(); return 1;
    case kTracksLoaded: OnTracksLoaded(); return 1;
    case kPlaylistSelected: OnPlaylistSelected(); return 1;
    case kCreateCommand: CreatePlaylist(GatewayOf(this).GetAudioZone()); return 1;
    case kDeleteCommand: DeletePlaylist(); return 1;
    case kRenameCommand:
        // Renaming takes two commands: this one opens the row for editing with the present name,
        // and kRenameDoneCommand then takes the edited text to RenamePlaylist.
        if (CLBAudioItem* playlist = CurrentRow(m_playlists))
            m_playlists->BeginEdit(playlist->GetFullText().c_str(), kRenameDoneCommand);
        return 1;
    case kRenameDoneCommand: RenamePlaylist(GatewayOf(this).GetAudioZone(), m_playlists->GetEditText()); return 1;
    default: return CMusicBrowsePage::OnCommand(id);
    }
}

void CPlaylistPage::OnItemsChanged(CZVMSG* message) {
    int32_t playlistId = 0, row = 0;
    if (!CMsgReader(*message).Int(playlistId).Int(row)) return;
    // Only the playlist shown: the edits that follow name the selected one.
    CLBAudioItem* playlist = LoadedRow(m_playlists);
    if (!playlist || playlist->GetId(0) != playlistId) return;
    m_tracks->BrowsePlaylist(playlistId);
    m_trackAfterLoad = row;
}

void CPlaylistPage::OnCreated(CZVMSG* message) {
    // Done before the answer is read, so an answer that cannot be read does not leave the button
    // disabled.
    if (m_createButton) m_createButton->Enable(true, true);
    int32_t row = 0, playlistId = 0;
    std::string name;
    if (!CMsgReader(*message).Int(row).Int(playlistId).String(name)) return;
    m_chosenName = name;
    // The new playlist's row is chosen by its index once the list is loaded again.
    m_playlists->BrowsePlaylists();
    m_playlists->SetSelectAfterLoad(row);
    m_playlists->Redraw();
}

void CPlaylistPage::OnMessage(CZVMSG* message) {
    // Reading has to begin at the first field, wherever an earlier reader left the position.
    message->ResetPosition();
    switch (message->GetId()) {
    case ZVM_AUDIO_PLAYLISTITEMSCHANGED: OnItemsChanged(message); return;
    case ZVM_AUDIO_CREATEPLAYLISTA: OnCreated(message); return;
    default: return;
    }
}

std::unique_ptr<CZVWindow> CPlaylistPage::CreateGenrePopup(CZVWindow* main, CZVRect rect) {
    auto popup = std::make_unique<CPopupWnd>(main, rect, GetStyleClass());
    // The name is the one last selected, renamed or created. After a deletion it is empty until a
    // playlist is selected again, and the popup then has a blank title.
    const std::string title = m_chosenName.empty() ? std::string() : "Add Music to " + m_chosenName;
    popup->AddTitleBar(title.c_str(), rect.w / 3);
    CZVRect inside;
    popup->GetClientRect(&inside);
    popup->AddChild<CArtistAlbumPage>(GetOwner(), inside, m_libraryServer, this);
    return popup;
}
