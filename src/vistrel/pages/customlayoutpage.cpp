/*
 * Builds an audio source page from control pages the gateway describes. The constructor queries
 * for them and ReadPages stores each as a definition, its controls scaled to the content area by
 * ReadDefinitions. A single page is built straight into the window; with tabs, SelectPage builds
 * just the page chosen. The definitions stay in m_pages, so changing tabs needs no new query.
 */
#include "vistrel/pages/customlayoutpage.h"

#include <optional>
#include <string>
#include <utility>

#include "core/messages/shellmessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/tabs/trregion.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowhost.h"

namespace {

// A page on the wire is at least an empty name and a control count.
constexpr int kMinPageWireSize = 8;

// The window that holds the controls of the page a tab shows.
class CCustomPageContent : public CZVWindow {
public:
    CCustomPageContent(CZVWindow* parent, CZVRect rect) : CZVWindow(parent, rect, kClassDefault) {
        SetOpaque(0);
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
};

}  // namespace

CCustomLayoutPage::CCustomLayoutPage(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, int styleClass,
                                     int pageSetId)
    : CAudioSourcePage(parent, owner, rect, styleClass) {
    IPageHost* host = PageHostOf(this);
    CZVServer* server = host ? host->GetServer() : nullptr;
    CWindowHost* windowHost = GetHost();
    // Without a server or a window host no query is possible and the page stays empty.
    if (!server || !windowHost) return;
    CZVMSG request(0, ZVM_LAYOUT_GETCUSTOMPAGESQ);
    request.WriteInt(pageSetId);
    request.WriteInt(windowHost->GetLayoutType());
    CZVQuery query(*server, true);
    CZVMSG* answer = nullptr;
    if (query.Query(&answer, &request)) ReadPages(answer);
}

void CCustomLayoutPage::ReadPages(CZVMSG* answer) {
    int32_t unused = 0, sent = 0;
    if (!answer->ReadInt(unused) || !answer->ReadInt(sent)) return;
    const CBoundCount count = BoundCount(sent, *answer, kMinPageWireSize);
    CZVRect content;
    GetClientRect(&content);
    // The tab region has to exist before any control is read, because it changes the content
    // rectangle that the controls are scaled to.
    if (count.count > 1) {
        m_tabRegion = &AddChild<CTRRegion>(content, kClassPanel, GetFaceColor());
        m_tabRegion->GetContentRect(&content);
    }
    std::vector<CTabDescriptor> tabs;
    for (int32_t i = 0; i < count.count; ++i) {
        std::string name;
        if (!answer->ReadString(name)) break;
        // The page is stored before its controls are read, so one that breaks off midway keeps the
        // controls it got, and the tabs stay in step with m_pages.
        auto& page = m_pages.emplace_back(std::make_unique<CCustomPageDef>(CZVString(name.c_str())));
        if (m_tabRegion) tabs.push_back({page->GetName(), kFirstTab + i});
        const std::optional<CBoundCount> controls = ReadControlCount(answer);
        if (!controls || !ReadDefinitions(answer, controls->count, content, *page)) break;
    }
    // The region was made for the count announced. If not even one name could be read it goes
    // again; if just one page was read, that page still gets its tab.
    if (m_tabRegion && m_pages.empty()) DestroyChild(std::exchange(m_tabRegion, nullptr));
    if (m_tabRegion) {
        m_tabRegion->SetTabCount(static_cast<int>(m_pages.size()), false, tabs);
        SelectPage(0, 0);
    } else if (!m_pages.empty()) {
        m_pages.front()->Build(this);
    }
}

bool CCustomLayoutPage::ReadDefinitions(CZVMSG* answer, int count, const CZVRect& content, CCustomPageDef& page) {
    for (int c = 0; c < count; ++c) {
        auto definition = std::make_unique<CPageControlDesc>();
        if (!definition->Read(answer)) return false;
        // Horizontal values scale by the content's width, vertical ones by its height. This is
        // done once, here, since Build takes the stored numbers as pixels.
        definition->SetX(ScalePageUnits(definition->GetX(), content.w));
        definition->SetY(ScalePageUnits(definition->GetY(), content.h));
        definition->SetWidth(ScalePageUnits(definition->GetWidth(), content.w));
        definition->SetHeight(ScalePageUnits(definition->GetHeight(), content.h));
        page.Add(std::move(definition));
    }
    return true;
}

void CCustomLayoutPage::SelectPage(int index, bool redraw) {
    if (!m_tabRegion || index < 0 || index >= GetPageCount()) return;
    // The old page's window goes before the new one is made, and m_content is cleared first so
    // that it does not point to a destroyed window.
    m_tabRegion->DestroyChild(std::exchange(m_content, nullptr));
    CZVRect area;
    m_tabRegion->GetContentRect(&area);
    m_content = &m_tabRegion->AddChild<CCustomPageContent>(area);
    m_pages[static_cast<size_t>(index)]->Build(m_content);
    if (redraw) m_content->Redraw();
}

int CCustomLayoutPage::OnCommand(int id) {
    // Command 1003 shows the page with index 3. An id in the range but beyond the last page is
    // turned away by SelectPage.
    if (id >= kFirstTab && id <= kLastTab) SelectPage(id - kFirstTab, 1);
    return id;
}
