/*
 * Lays out a page's tabs, side list and content, and draws a tinted status box over them. The
 * style decides between a column of tabs on the menu's side and a row along the bottom; the side
 * list flags shape both rectangles, so they must be settled before the controls are created. When
 * questions to the gateway stay unanswered, NoteUnanswered stores them and shows the box,
 * AskAgainWhenDue repeats them, and IsRebuildDue tells when the page can be built again.
 * NoteAnswered ends that state.
 */
#include "vistrel/shell/pbase.h"

#include <algorithm>
#include <vector>

#include "core/zvserver.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/wake.h"
#include "vistrel/shell/mainmenu.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/questionaskedagain.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/poptabrow.h"
#include "widgets/tabs/tabcolumn.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/tabstrip.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/zvwindow.h"

namespace {

// Page ids are sent relative to this base: page 5003 goes out as 3.
constexpr int kFirstPageId = 5000;
// Pixels the side list takes from the tabs: height at the foot of a column here, width at the
// right end of a row below.
constexpr int kCompactSideList = 50;
constexpr int kRowSideList = 100;
constexpr const char* kLoadingText = "Loading Please Wait...";

// The tabs stand in a column left of the content.
bool IsColumnLayout() { return CSetServer::CurrentLayout() == kStyleLayoutTabColumn; }

// Whether the tabs are CreateLoadingTabs' single tab, which stands for a load still to come.
bool IsLoadingTabs(CTabContainer* tabs) {
    CZVWindow* only = tabs->GetTabCount() == 1 ? tabs->GetTab(0) : nullptr;
    auto* tab = dynamic_cast<CZVButton*>(only);
    return tab && tab->GetCommandId() == kNoCommand;
}

}  // namespace

CPageBase::CPageBase(CZVWindow* parent, CZVRect rect) : CZVWindow(parent, rect, kClassPage) {
    SetBevel(0);
    SetMargin(0);
}

CPageBase::~CPageBase() = default;

void CPageBase::OnShow(bool show) {
    SetShownState(show);
    if (show) SendPageShown();
}

void CPageBase::SendPageShown() {
    CZVServer* server = PageServerOf(this);
    if (!server) return;
    auto* tabs = AsTabContainer(m_tabControl);
    CZVMSG message(0, ZVM_UI_PAGESELECTED);
    message.WriteInt(m_pageId - kFirstPageId);
    // -1 stands for a page without a tab container.
    message.WriteInt(tabs ? tabs->GetSelectedIndex() : -1);
    server->Send(&message);
}

// ---- geometry

void CPageBase::GetTabsRect(CZVRect* out) {
    CZVRect client;
    GetClientRect(&client);
    // The tabs start left of the page by the menu's bevel, hence the negative x. With a bevel of 3
    // and a page 800 wide, the row runs from -3 with width 803 and still ends at 800.
    const int menuBevel = CSetServer::CurrentStyle(kClassMainMenu, 5);
    if (IsColumnLayout()) {
        *out = CZVRect(-menuBevel, client.y, CSetServer::CurrentStyle(kClassMainMenu, 0), client.h);
        if (m_hasSideList) out->h -= kCompactSideList;
        return;
    }
    const int tabHeight = CSetServer::CurrentStyle(kClassTabRow, 1);
    *out = CZVRect(-menuBevel, m_height - tabHeight, m_width + menuBevel, tabHeight);
    if (m_hasSideList && !m_sideListAboveTabs) out->w -= kRowSideList;
}

// The answer is meaningful only while m_sideListAboveTabs is false, because GetTabsRect takes the
// side list's width off the row only then.
bool CPageBase::SideListLeavesNoTab() {
    if (!m_hasSideList || IsColumnLayout()) return false;
    CZVRect row;
    GetTabsRect(&row);
    return row.w < CPopTabRow::WidthForOneTab(kClassTabRow);
}

void CPageBase::PutSideListAboveTabs() { m_sideListAboveTabs = SideListLeavesNoTab(); }

void CPageBase::GetSideListRect(CZVRect* out) {
    if (!m_hasSideList) ReportAssert("pbase", 90, AssertReach::kGateway);
    CZVRect client;
    GetClientRect(&client);
    if (IsColumnLayout()) {
        *out = CZVRect(-CSetServer::CurrentStyle(kClassMainMenu, 5), client.h - kCompactSideList,
                       CSetServer::CurrentStyle(kClassMainMenu, 0), kCompactSideList);
        return;
    }
    const int tabHeight = CSetServer::CurrentStyle(kClassTabRow, 1);
    // Counted up from the page's lower edge: at height 600 with tabs of 40, the side list lies at
    // y 560, or at 520 when it stands above the tabs.
    const int rows = m_sideListAboveTabs ? 2 : 1;
    *out = CZVRect(m_width - kRowSideList, m_height - rows * tabHeight, kRowSideList, tabHeight);
}

// This can also change the tabs: a row that is not needed is collapsed to height 0, which HasTabs
// then reads as no tabs. InsetContentRect therefore belongs after this call.
void CPageBase::GetContentRect(CZVRect* out, CZVWindow* tabs) {
    GetClientRect(out);
    auto* container = AsTabContainer(tabs);
    if (!container) return;
    if (container->GetTabCount() <= 1 && !m_hasSideList && !IsLoadingTabs(container)) {
        // One tab and no side list: no tab row at all. The loading tab keeps its row: it is what
        // tells the user that the page waits for the gateway.
        container->SetRect(CZVRect(container->GetX(), container->GetY(), container->GetWidth(), 0));
        return;
    }
    if (IsColumnLayout()) {
        // The column begins left of the page, so its right edge counts and not its width: x -3 and
        // width 150 move the content to 147. The width must be reduced before out->x is
        // overwritten.
        const int right = container->GetX() + container->GetWidth();
        out->w -= right - out->x;
        out->x = right;
        return;
    }
    out->h -= container->GetHeight();
    if (m_sideListAboveTabs && m_sideList) out->h -= m_sideList->GetHeight();
}

bool CPageBase::HasTabs() { return m_tabControl && m_tabControl->GetWidth() > 0 && m_tabControl->GetHeight() > 0; }

int CPageBase::GetPageMargin() {
    CWindowHost* host = GetHost();
    // A page outside a host's tree gets the wide margin.
    return host && host->GetRootWindow().GetHeight() < kSmallScreen ? 3 : 5;
}

// The left edge stays flush, and the bottom margin is left out when tabs adjoin. With margin 5, a
// content of 800 by 600 becomes 795 by 590 without tabs and 795 by 595 with them.
void CPageBase::InsetContentRect(CZVRect* rect) {
    const int margin = GetPageMargin();
    rect->w -= margin;
    rect->y += margin;
    rect->h -= margin;
    if (!HasTabs()) rect->h -= margin;
}

// ---- tab controls

COLORREF CPageBase::TabRowBackColour(CMainMenu* menu) {
    // A style's own press colour goes before the shade computed from the menu's face.
    if (!menu || !menu->FillsColumn()) return 0;
    CSetServer* style = CSetServer::Get();
    if (style && style->GetTabPressColor()) return style->GetTabPressColor();
    return CSetServer::GetPressedShade(menu->GetFaceColor());
}

// The control becomes a child of the page, but m_tabControl is not set here; the layout methods
// that read that member see the tabs only once it is.
CTabContainer* CPageBase::CreateTabs(int count, const CZVString& title) {
    if (count <= 0) return nullptr;
    IPageHost* host = PageHostOf(this);
    CMainMenu* menu = host ? host->GetMenu() : nullptr;
    CZVWindow* main = host ? &host->GetRoot() : nullptr;
    CZVRect rect;
    GetTabsRect(&rect);
    if (IsColumnLayout()) {
        auto* column = &AddChild<CTabColumn>(rect, kClassMainMenu, menu ? menu->GetBackColor() : 0);
        const int rowHeight = CSetServer::CurrentStyle(kClassTabRow, 1);
        // The title gets at most an even share beside the tabs. For row height 40, 300 pixels and
        // 9 tabs, it gets min(60, 30) = 30, and each tab min(40, 270 / 9) = 30.
        const int titleHeight = std::min(rowHeight * 3 / 2, rect.h / (count + 1));
        column->SetTitle(title, titleHeight);
        column->SetTabHeight(std::min(rowHeight, (rect.h - titleHeight) / count));
        CZVWindow* firstEntry = menu ? menu->GetTab(0) : nullptr;
        if (firstEntry) column->SetFontSize(firstEntry->GetFontSize());
        return column;
    }
    // The lower bound of 1 prevents a division by zero. A row of 700 with tabs of 120 fits 5, so a
    // sixth tab leads to the pop-up row; a single tab gets a strip even when none fits.
    const int fit = rect.w / std::max(1, CSetServer::CurrentStyle(kClassTabRow, 0));
    const COLORREF back = TabRowBackColour(menu);
    CTabContainer* tabs = nullptr;
    if (count >= 2 && count > fit) {
        auto& row = AddChild<CPopTabRow>(rect, kClassTabRow, main, back, fit, count, title,
                                         (CSetServer::CurrentFlags() & kStyleDropDownTabRows) != 0);
        const bool lastEntrySelected = menu && menu->GetSelectedIndex() == menu->GetTabCount() - 1;
        row.SetLeftEndStyle(lastEntrySelected ? 2 : 0);
        tabs = &row;
    } else {
        auto& strip = AddChild<CTabStrip>(rect, kClassTabRow, main, back);
        strip.SetTabsPerRow(std::max(count, 2), count);
        // The right end differs when the side list follows in the same row.
        strip.SetRightEndStyle(m_hasSideList && !m_sideListAboveTabs ? 2 : 1);
        tabs = &strip;
    }
    tabs->SetLayoutMode(2);
    if (menu && menu->FillsColumn()) tabs->SetBackColor(back);
    return tabs;
}

// The missing command is the mark by which IsLoadingTabs knows this tab, and so what keeps
// GetContentRect from collapsing its row.
CTabContainer* CPageBase::CreateLoadingTabs() {
    CTabContainer* tabs = CreateTabs(1, "");
    tabs->AddTab(kLoadingText, kNoCommand);
    return tabs;
}

CZVWindow* CPageBase::CreateSideList() {
    if (m_sideList) ReportAssert("pbase", 191, AssertReach::kGateway);
    // Set before GetSideListRect, which asserts it.
    m_hasSideList = true;
    CZVRect rect;
    GetSideListRect(&rect);
    IPageHost* host = PageHostOf(this);
    if (IsColumnLayout()) {
        CMainMenu* menu = host ? host->GetMenu() : nullptr;
        auto& column = AddChild<CTabColumn>(rect, kClassMainMenu, menu ? menu->GetBackColor() : 0);
        column.SetTabHeight(rect.h);
        m_sideList = &column;
        return &column;
    }
    auto& strip = AddChild<CTabStrip>(rect, kClassTabRow, host ? &host->GetRoot() : nullptr, 0);
    strip.ClearPressed();
    strip.SetRightEndStyle(1);
    strip.SetLeftEndStyle(2);
    m_sideList = &strip;
    return &strip;
}

void CPageBase::DeleteContent() {
    // Collected first, because destroying a child alters m_children and would upset a loop running
    // over it.
    std::vector<CZVWindow*> content;
    for (CZVWindow* child : m_children)
        if (child != m_tabControl && child != m_sideList) content.push_back(child);
    for (CZVWindow* child : content) DestroyChild(child);
}

// ---- status box

CZVRect CPageBase::GetStatusRect() {
    CZVRect content;
    GetContentRect(&content, m_tabControl);
    // At most the content's size: a box reaching past the page would stay on the menu beside it.
    const int w = std::min(kStatusWidth, content.w), h = std::min(kStatusHeight, content.h);
    return CZVRect(content.x + content.w / 2 - w / 2, content.y + content.h / 2 - h / 2, w, h);
}

void CPageBase::SetStatus(bool show, bool redraw, const CZVString& text, COLORREF colour) {
    // Leaves before text and colour are stored, so a repeated call in the same state has no
    // effect.
    if (show == m_statusShown) return;
    m_statusColour = colour;
    m_statusShown = show;
    if (!show) {
        m_statusSurface.reset();
        // The whole page is repainted to bring back the content under the box.
        if (redraw && IsShown()) Redraw();
        return;
    }
    m_statusText = text;
    // The page's paint draws the box over its content.
    if (IsShown()) Redraw(GetStatusRect());
}

// Copies what the page has painted under the box, blends the tint and text over it and puts the
// result back. The content must be freshly painted, or the tint would be blended over an earlier
// box, and callers reset the surface first.
void CPageBase::DrawStatus(CZVDC* dc) {
    if (m_statusSurface) ReportAssert("pbase", 250, AssertReach::kGateway);
    const CZVRect box = GetStatusRect();
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    m_statusSurface = std::make_unique<CDibDC>(box.w, box.h, 0, 0, true);
    m_statusSurface->BltFromDC(0, 0, dc, box.x, box.y, box.w, box.h);
    CDibDC tint(box.w, box.h, 0, 0, true);
    tint.FillRect(m_statusColour, 0, 0, box.w, box.h, false);
    tint.BevelBox(m_statusColour, false, 0, 0, box.w - 1, box.h - 1, 4);
    m_statusSurface->BlendAll(&tint, 0, 0, kStatusBlendLevel);
    m_statusSurface->SetFont(kStatusFontSize, 0, 1);
    m_statusSurface->SetColor(0xFFFFFF);
    m_statusSurface->DrawText(m_statusText, CZVRect(0, 0, box.w, box.h), kTextCentred);
    // Text still deferred has to reach the surface before it is copied to the screen.
    m_statusSurface->FlushDeferredText();
    dc->BitBlt(box.x, box.y, m_statusSurface.get(), 0, 0, box.w, box.h);
}

void CPageBase::RedrawStatus(CZVDC* dc) {
    m_statusSurface.reset();
    if (IsShown()) {
        DrawStatus(dc);
        return;
    }
    // A hidden page draws nothing on the screen: the box takes its background from the page
    // painted off-screen, ready for when the page shows.
    CDibDC page(m_width, m_height, ToRootX(0), ToRootY(0), true);
    // SetShownState changes only the state, whereas OnShow would also report the page to the
    // gateway. The base class's Paint is named explicitly because this class's own would already
    // draw the box and leave the surface set, which DrawStatus asserts against.
    SetShownState(true);
    CZVWindow::Paint(&page, Backdrop::kFill);
    SetShownState(false);
    DrawStatus(&page);
}

void CPageBase::Paint(CZVDC* dc, Backdrop backdrop) {
    CZVWindow::Paint(dc, backdrop);
    if (!m_statusShown || !IsShown()) return;
    m_statusSurface.reset();
    // Can receive the context that dc then points to, so it must live until the box is drawn.
    std::unique_ptr<CZVDC> own;
    dc = PaintContext(dc, &own);
    DrawStatus(dc);
}

// ---- content the gateway left unanswered

void CPageBase::NoteUnanswered(std::vector<std::unique_ptr<CZVMSG>> questions) {
    m_unanswered = true;
    m_unansweredTick = platform::GetTickCount();
    // A page that loads again by itself asks for no rebuild and keeps no questions.
    RequestRebuild(!m_loadsAgainItself);
    m_askedAgain.clear();
    // The first repeat thus waits a full pause after the failure.
    m_askedAgainTick = m_unansweredTick;
    if (CZVServer* server = PageServerOf(this); server && !m_loadsAgainItself)
        for (std::unique_ptr<CZVMSG>& question : questions)
            m_askedAgain.push_back(std::make_unique<CQuestionAskedAgain>(*server, std::move(question)));
    SayNotAnsweringOver(true);
}

void CPageBase::SayNotAnsweringOver(bool partUnanswered) {
    if (m_saysWhenUnanswered) return;
    // A box shown takes the text only after being hidden.
    SetStatus(false, true, "", kDefaultStatusColour);
    if (partUnanswered) SetStatus(true, true, kNotAnsweringText, kDefaultStatusColour);
}

void CPageBase::NoteAnswered() {
    // Without this exit, an answer in normal running would hide a status box shown for another
    // reason.
    if (!m_unanswered) return;
    m_unanswered = false;
    m_askedAgain.clear();
    RequestRebuild(0);
    SayNotAnsweringOver(false);
}

void CPageBase::AskAgainWhenDue() {
    if (m_askedAgain.empty() || IsAnsweredAgain()) return;
    if (platform::TicksSince(m_askedAgainTick) < kAskAgainPause) {
        // With a pause of 5000 and the last round at tick 1000, a call at 4000 books a wake-up for
        // 6000, so an idle loop does not miss the round.
        platform::WakeAt(m_askedAgainTick + kAskAgainPause, "unanswered questions asked again");
        return;
    }
    m_askedAgainTick = platform::GetTickCount();
    for (const std::unique_ptr<CQuestionAskedAgain>& question : m_askedAgain) question->Ask();
}

bool CPageBase::IsAnsweredAgain() const {
    // all_of is true for an empty list, so without this test a page with no stored questions would
    // count as answered.
    return !m_askedAgain.empty() &&
           std::all_of(m_askedAgain.begin(), m_askedAgain.end(),
                       [](const std::unique_ptr<CQuestionAskedAgain>& question) { return question->IsAnswered(); });
}

// A requested rebuild is due at once unless content is unanswered. Then it waits until every
// stored question has its answer, or, with none stored, until kRebuildPause has passed since the
// failure.
bool CPageBase::IsRebuildDue() const {
    if (!m_rebuild || !m_unanswered) return m_rebuild;
    return m_askedAgain.empty() ? platform::TicksSince(m_unansweredTick) >= kRebuildPause : IsAnsweredAgain();
}
