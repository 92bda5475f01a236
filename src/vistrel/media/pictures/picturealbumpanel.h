#pragma once
// CPictureAlbumPanel: an album with sub-albums in a tabbed panel, one tab for
// the album's own pictures and one per sub-album, nested panel by panel.
#include <vector>

#include "gfx/zvstring.h"
#include "vistrel/media/pictures/picturefolder.h"
#include "vistrel/media/pictures/picwnd.h"
#include "widgets/tabs/trregion.h"

class CPictureAlbumPanel : public CTRRegion {
public:
    static constexpr int kOwnPicturesTab = 1100;
    // Sub-album tabs take the ids up to the picture grid's commands, which
    // pass through the panel; an album beyond the last id gets no tab.
    static constexpr int kFirstSubAlbumTab = 1200;
    static constexpr int kLastSubAlbumTab = CPicWnd::kPressCommand - 1;
    static constexpr int kViewerFlags = 7;

    // A panel of tabs for a folder with sub-albums, else a viewer of its pictures, added to parent.
    static CZVWindow& AddAlbumView(CZVWindow& parent, CZVRect rect, CPictureFolder* folder);

    CPictureAlbumPanel(CZVWindow* parent, CZVRect rect, CPictureFolder* folder);

    // Shows the tab's album; ids outside the panel's tabs change nothing.
    void ShowTab(int id, bool redraw);
    int OnCommand(int id) override;

    CZVWindow* GetContent() const { return m_content; }
    CPictureFolder* GetFolder() const { return m_folder; }

private:
    // Crowded tabs: a smaller font, captions wrapped to three lines at most
    // and a band tall enough for the tallest.
    void WrapCaptions(std::vector<CZVString>& captions);

    CPictureFolder* m_folder;
    CZVWindow* m_content = nullptr;
    std::vector<int> m_tabIds;
};
