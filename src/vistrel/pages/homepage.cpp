/*
 * Builds the page from two gateway answers, either at once in the constructor or later from the
 * timer. LoadPage creates the layout object and waits one slice for it. If both answers are there,
 * BuildLayout consumes the object; otherwise it stays in m_layout for OnTimer to look at. Where no
 * layout can be built, the page shows its waiting label and asks to be rebuilt. The bands are made
 * before the controls, because the controls are placed among the windows already in the shared
 * list.
 */
#include "vistrel/pages/homepage.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "vistrel/pages/pagesection.h"
#include "vistrel/shell/mainmenu.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kTopEdgeDepth = 25;

struct SectionEntry {
    int32_t top = 0;
    int32_t bottom = 0;
    uint32_t colour = 0;
};

CMainMenu* MainMenu(CZVWindow* window) {
    IPageHost* host = PageHostOf(window);
    return host ? host->GetMenu() : nullptr;
}

}  // namespace

CHomePage::CHomePage(CZVWindow* parent, CZVRect rect) : CPageBase(parent, rect) {
    m_saysWhenUnanswered = true;
    SetPageId(kPageId);
    OnShow(true);
    SetTimer(kTimerInterval);
    if (!LoadPage()) ShowWaiting();
}

CHomePage::~CHomePage() {
    m_topEdge.reset();  // while the page it stands in is whole
    OnShow(false);
}

void CHomePage::FlushImageCache() {
    CPageBase::FlushImageCache();
    m_topEdge.reset();
}

void CHomePage::ShowWaiting() {
    m_waitingLabel = AddLabelClass(this, CZVRect(0, 0, m_width, m_height), kWaitingText, kWaitingFontSize, kClassPage);
    m_waitingLabel->SetTextColor(kWaitingColour);
    m_waitingLabel->SetFlag(kFlagFramed, false);
    if (IPageHost* host = PageHostOf(this)) host->SetMenuReloadPending(true);
    // While the layout may still come, the page waits for it on its timer.
    if (!m_layout) RequestRebuild(1);
}

void CHomePage::OnTimer() {
    // Once the page is built m_layout is null, so later ticks end here.
    if (!m_layout || m_layout->IsWaiting()) return;
    if (!m_layout->HasBoth()) {
        // Refused, or not come within its wait: the page is built anew.
        m_layout.reset();
        RequestRebuild(1);
        return;
    }
    // The member is cleared together with the label, so no pointer to a destroyed child remains if
    // the build below fails or succeeds.
    if (m_waitingLabel) DestroyChild(std::exchange(m_waitingLabel, nullptr));
    if (BuildLayout()) {
        NoteAnswered();
    } else {
        ShowWaiting();
    }
    Redraw();
}

// Hiding the page sets the touch margins of the menu's tabs back to zero. Tabs that are not
// buttons are passed over, and without a menu there is nothing to reset.
void CHomePage::OnShow(bool show) {
    if (!show)
        if (CMainMenu* menu = MainMenu(this))
            for (int i = 0; i < menu->GetTabCount(); ++i)
                if (auto* entry = dynamic_cast<CZVButton*>(menu->GetTab(i))) entry->SetTouchMargins(0, 0, 0, 0);
    CPageBase::OnShow(show);
}

int CHomePage::LoadPage() {
    IPageHost* host = PageHostOf(this);
    CZVServer* server = host ? host->GetServer() : nullptr;
    CWindowHost* windowHost = GetHost();
    if (!server || !windowHost) return 0;
    m_layout = std::make_unique<CHomeLayout>(*server, windowHost->GetLayoutType());
    if (!m_layout->Ask()) {
        m_layout.reset();
        return 0;
    }
    m_layout->WaitSlice();
    return BuildLayout();
}

int CHomePage::BuildLayout() {
    if (!m_layout->HasBoth()) return 0;
    // Taking the layout out of m_layout ends the wait whatever follows. If the band list turns out
    // broken, ShowWaiting finds m_layout null and requests a rebuild instead of leaving the page
    // to its timer.
    const std::unique_ptr<CHomeLayout> layout = std::move(m_layout);
    CWindowList built;
    if (!LoadPageSections(layout->Sections(), &built)) return 0;
    BuildPageControls(&layout->Controls(), this, &built, PageScaling::kByEdges, 0);
    return 1;
}

int CHomePage::LoadPageSections(CZVMSG& answer, CWindowList* built) {
    int32_t count = 0;
    // The count is checked before it drives the loop; a negative one or one above kMaxSections
    // fails the whole load.
    if (!answer.ReadInt(count) || count < 0 || count > kMaxSections) return 0;
    std::vector<SectionEntry> entries;
    for (int i = 0; i < count; ++i) {
        SectionEntry entry;
        // A list that ends early is not an error: the bands read completely up to here are still
        // built.
        if (!answer.ReadInt(entry.top) || !answer.ReadInt(entry.bottom) || !answer.ReadColor(entry.colour)) break;
        entries.push_back(entry);
    }
    for (const SectionEntry& entry : entries) {
        // A colour of 0 means that the band has none of its own and takes the page's face colour
        // scaled by 0.75.
        const COLORREF colour = entry.colour ? entry.colour : ScaleColor(0.75, GetFaceColor());
        // Positions come in ten-thousandths of the page height. On a page 600 pixels high, 2500 to
        // 5000 becomes rows 150 to 300, and a bottom of 10000 gives 600, which is cut to the last
        // row, 599.
        const int top = std::max(ScaleY(entry.top), 0);
        const int bottom = std::min(ScaleY(entry.bottom), m_height - 1);
        auto* band = &AddChild<CPageSection>(top, bottom, colour);
        built->AddTail(band);
    }
    return 1;
}

void CHomePage::DrawTopEdge(CZVDC* dc) {
    CMainMenu* menu = MainMenu(this);
    const int bevel = menu ? menu->GetBevel() : 0;
    // A bevel above 0 also proves that there is a menu, so it is used below without another check.
    if (bevel <= 0) return;
    const TopEdgeLook look{m_width, bevel, menu->GetFaceColor(), GetFaceColor(), GetBackColor(), GetTexture() != 0};
    if (!m_topEdge || look != m_topEdgeLook) {
        m_topEdge = std::make_unique<CShadeWnd>(this, CZVRect(0, 0, m_width, bevel), 0);
        m_topEdge->SetFaceColor(look.menuFace);
        m_topEdge->SetDepth(kTopEdgeDepth);
        m_topEdge->AddEdge(0, 0, 0, m_width, bevel);
        m_topEdgeLook = look;
    }
    m_topEdge->Paint(dc, Backdrop::kKeep);
}

std::optional<CZVRect> CHomePage::GetOpaqueRect() {
    if (GetOwnTexture() && GetBackColor() == 0) return std::nullopt;
    return CZVRect(0, 0, m_width, m_height);
}

void CHomePage::Paint(CZVDC* dc, Backdrop /*backdrop*/) {
    if (!IsShown()) return;
    std::unique_ptr<CZVDC> own;
    dc = PaintContext(dc, &own);
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    DrawBackground(dc);
    // Within the clip the page was given: a repaint of a window beside it (a menu entry in place)
    // paints only the children under that window, so none takes itself for repainted on the screen.
    const CZVRect clip = dc->ClipRectToDC(CZVRect(0, 0, m_width, m_height));
    dc->PushClip(&clip);
    if (!CSetServer::CurrentCompactLayout()) DrawTopEdge(dc);
    // Unlike other pages, the home page draws no status box over its children.
    CZVWindow::Paint(dc, Backdrop::kKeep);  // NOLINT(bugprone-parent-virtual-call)
    // The menu entries are drawn after the children, so they come out on top where the two
    // overlap, and before the clip is popped, so they stay within it.
    if (CMainMenu* menu = MainMenu(this)) menu->DrawEntries(dc);
    dc->PopClip();
}
