#pragma once
// CCustomLayoutPage: an audio source page made of one or more pages of
// controls that the gateway defines for a page set; several pages are shown
// as tabs (commands 1000 + page index), a single page straight in the page.
#include <memory>
#include <vector>

#include "vistrel/pages/audiosourcepage.h"
#include "vistrel/pages/custompagedef.h"

class CTRRegion;

class CCustomLayoutPage : public CAudioSourcePage {
public:
    static constexpr int kFirstTab = 1000;
    static constexpr int kLastTab = 1100;

    // Asks the gateway for the page set at once (a blocking, cached query)
    // and builds it; a failed query leaves the page empty.
    CCustomLayoutPage(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, int styleClass, int pageSetId);

    // Tab commands show their page; every command ends here.
    int OnCommand(int id) override;
    // Shows page `index` (tabbed layouts only), built afresh.
    void SelectPage(int index, bool redraw);

    CZVWindow* GetContent() const { return m_content; }

private:
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Reads the pages of the answer and builds them; what was read before a cut (the answer ends
    // before all it counts, or a name or record in it is broken) stays.
    void ReadPages(CZVMSG* answer);
    // Reads `count` control records into the page, converted to pixels of the content area;
    // false when one cannot be read.
    static bool ReadDefinitions(CZVMSG* answer, int count, const CZVRect& content, CCustomPageDef& page);

    CTRRegion* m_tabRegion = nullptr;
    CZVWindow* m_content = nullptr;
    std::vector<std::unique_ptr<CCustomPageDef>> m_pages;
};
