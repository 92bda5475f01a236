/*
 * Declares a list that is alphabetical in every case and whose row buttons depend on the variant
 * and the source's features.
 */
#pragma once
// CArtistList: the library's artists A-Z.
#include "vistrel/media/musiclists/musicbrowselist.h"

class CArtistList : public CMusicBrowseList {
public:
    CArtistList(CZVWindow* parent, const MusicListArgs& args, int variant);

    void BrowseArtists();
    void Reload() override;
    void OnBrowseAnswer(CZVMSG* message) override;

protected:
    bool IsAlphabetical() const override { return true; }
};
