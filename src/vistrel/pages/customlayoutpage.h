#pragma once
// CCustomLayoutPage: an audio source page made of one or more pages of
// controls that the gateway defines for a page set; several pages are shown
// as tabs (commands 1000 + page index), a single page straight in the page.
#include <memory>
#include <vector>

#include "gfx/zvstring.h"
#include "vistrel/pages/audiosourcepage.h"
#include "vistrel/shell/pagecontrol.h"

class CTRRegion;

// How the reading of a page set ended; what was read before a cut stays.
enum class CustomPagesRead {
    kWhole,        // every page and control the answer counts
    kNoAnswer,     // the query failed: the page is empty
    kNoPageCount,  // the answer ends before its page count: the page is empty
    kCut,          // the answer ends before all it counts, or a name or record in it is broken
};

// One gateway-defined page: its tab caption and its control definitions,
// already in pixels of the content area.
class CCustomPageDef {
public:
    explicit CCustomPageDef(const CZVString& name) : m_name(name) {}
    ~CCustomPageDef();
    CCustomPageDef(const CCustomPageDef&) = delete;
    CCustomPageDef& operator=(const CCustomPageDef&) = delete;

    CZVString GetName() const { return m_name; }
    void Add(std::unique_ptr<CPageControlDesc> definition);
    // The definitions in their order, as the control factory reads a control's siblings.
    const CPageControlList& GetDefinitions() const { return m_definitions; }
    // Builds every definition into the window, each into the deepest control
    // built so far that contains it.
    void Build(CZVWindow* window);

private:
    CZVString m_name;
    std::vector<std::unique_ptr<CPageControlDesc>> m_owned;
    CPageControlList m_definitions;  // those of m_owned
};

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
    void SelectPage(int index, int redraw);

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    const CCustomPageDef* GetPageDef(int index) const { return m_pages[static_cast<size_t>(index)].get(); }
    CTRRegion* GetTabRegion() const { return m_tabRegion; }
    CZVWindow* GetContent() const { return m_content; }
    CustomPagesRead GetReadResult() const { return m_read; }

private:
    // Reads the pages of the answer; what was read before a cut stays.
    CustomPagesRead ReadPages(CZVMSG* answer);
    // Reads `count` control records into the page, converted to pixels of the content area;
    // false when one cannot be read.
    static bool ReadDefinitions(CZVMSG* answer, int count, const CZVRect& content, CCustomPageDef& page);

    CTRRegion* m_tabRegion = nullptr;
    CZVWindow* m_content = nullptr;
    std::vector<std::unique_ptr<CCustomPageDef>> m_pages;
    CustomPagesRead m_read = CustomPagesRead::kNoAnswer;
};
