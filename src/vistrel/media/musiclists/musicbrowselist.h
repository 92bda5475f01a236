#pragma once
// CMusicBrowseList: the base of the six music lists (artists, albums,
// tracks, genres, saved playlists and radio stations). Each knows the
// browses it may send, reads the browse answer into placeholder rows (a row
// count, or the rows per initial letter for the alphabetical lists, which
// get the letter bar), carries the row buttons of its kind and repeats its
// browse after a reconnection.
#include <memory>

#include "core/messages/mediamessages.h"
#include "vistrel/media/musiclists/audioliblistbase.h"

// The commands the lists' row buttons pass up.
enum : int {
    kArtistAddCommand = 1001,
    kArtistPlayCommand = 1002,
    kAlbumAddCommand = 1004,
    kAlbumPlayCommand = 1005,
    kTrackAddCommand = 1007,
    kTrackPlayCommand = 1008,
    kPlaylistAddCommand = 1009,
    kPlaylistPlayCommand = 1010,
    kStationListenCommand = 1013,
    kTrackDeleteCommand = 1014,
    kTrackUpCommand = 1015,
    kTrackDownCommand = 1016,
};

// The common arguments of every music list but its parent.
struct MusicListArgs {
    CZVRect rect;
    int commandId;
    int settledCommand;
    CZVServer& server;
    CMusicSource* source;
};

// A list of one browse at a time: its mode and the browse's kind and values.
class CMusicBrowseList : public CAudioLibListBase {
public:
    CMusicBrowseList(CZVWindow* parent, const MusicListArgs& args);

    std::unique_ptr<CZVWindow> CreateScrollBar(CZVWindow* parent, CZVRect rect) override;

protected:
    // Stores the browse and sends it; a new sink id first when renew is set,
    // else the list is only emptied.
    void Browse(int mode, int kind, int valueA, int valueB, bool renew);
    // Repeats the last browse with its values.
    void BrowseAgain();
    // n placeholder rows of the browse; false for a short answer.
    bool TakeRowCount(CZVMSG* message);
    // The rows per initial letter; false for a short answer.
    bool TakeLetterCounts(CZVMSG* message);
    // True while the list shows its rows A-Z with the letter bar.
    virtual bool IsAlphabetical() const { return false; }
    // The buttons of the lists' kinds, each its own column at the row's right end.
    void AddButton(const char* caption, int commandId);
    void AddArrowButton(int iconKind, int commandId);
    bool HasFeature(int bit) { return (GetSourceFeatures() & bit) != 0; }

    int m_mode = 0;
    int m_kind = -1;
    int m_valueA = 0;
    int m_valueB = 0;
};
