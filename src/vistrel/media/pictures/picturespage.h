#pragma once
// The main menu's Pictures page (command 5011): it reads the household's
// album tree once from the gateway and shows it: a single album straight in
// a picture viewer, albums with sub-albums in a tabbed panel with one tab for
// the album's own pictures and one per sub-album, nested panel by panel.
#include <memory>

#include "vistrel/media/pictures/picturefolder.h"
#include "vistrel/shell/pbase.h"

class CPicturesSummaryPage : public CPageBase {
public:
    static constexpr int kPageId = 5011;

    CPicturesSummaryPage(CZVWindow* parent, CZVRect rect, CZVServer& server);
    ~CPicturesSummaryPage() override;

    // Commands from inside the page go no further.
    int OnCommand(int id) override { return id; }

    CPictureFolder* GetRoot() const { return m_root.get(); }
    CZVWindow* GetContent() const { return m_content; }

private:
    std::unique_ptr<CPictureFolder> m_root;
    CZVWindow* m_content = nullptr;
};

// Registers the Pictures page with the shell.
void RegisterPicturePages();
