/*
 * Browses the artists and turns the answer's letter counts into rows. A reload goes through the
 * base first, which empties the list and renews the sink id, and only then browses again.
 */
#include "vistrel/media/musiclists/artistlist.h"

CArtistList::CArtistList(CZVWindow* parent, const MusicListArgs& args, int variant) : CMusicBrowseList(parent, args) {
    if (variant == 1) {
        AddButton("Add", kArtistAddCommand);
        return;
    }
    if (!HasFeature(kSourceNoAdd)) AddButton("Add", kArtistAddCommand);
    if (!HasFeature(kSourceNoPlay)) AddButton("Play", kArtistPlayCommand);
}

void CArtistList::BrowseArtists() { Browse(0, kBrowseArtists, 0, 0, false); }

void CArtistList::Reload() {
    CAudioLibListBase::Reload();
    BrowseAgain();
}

void CArtistList::OnBrowseAnswer(CZVMSG* message) {
    CAudioLibListBase::OnBrowseAnswer(message);
    if (TakeLetterCounts(message)) RepaintIfShown();
}
