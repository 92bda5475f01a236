#pragma once
// CPageBase: the frame every main-menu page shares: the area right of the
// menu, the page id reported to the gateway whenever the page is shown, the
// rebuild flag the main window watches, the geometry of tabs, side list and
// content, and a centred translucent status box ("Connecting...").
#include <cstdint>
#include <memory>
#include <vector>

#include "core/messages/shellmessages.h"
#include "core/notanswering.h"
#include "core/zvserver.h"
#include "gfx/dibdc.h"
#include "widgets/window/zvwindow.h"

class CMainMenu;
class CQuestionAskedAgain;
class CTabContainer;

class CPageBase : public CZVWindow {
public:
    static constexpr int kStatusWidth = 400;
    static constexpr int kStatusHeight = 150;
    static constexpr int kStatusFontSize = 24;
    static constexpr int kStatusBlendLevel = 3;  // of 8
    static constexpr COLORREF kDefaultStatusColour = 255;
    static constexpr const char* kNotAnsweringText = ::kNotAnsweringText;

    CPageBase(CZVWindow* parent, CZVRect rect);
    ~CPageBase() override;

    CZVWindow* GetPage() override { return this; }
    bool IsOnBaseSurface() override { return true; }
    void Paint(CZVDC* dc, Backdrop backdrop) override;
    void OnShow(bool show) override;
    // Pages delete their content and build the view of the selected tab.
    virtual void Rebuild() {}

    // ZVM_UI_PAGESELECTED {page id - 5000, selected tab or -1}.
    void SendPageShown();

    // ---- geometry
    void GetTabsRect(CZVRect* out);
    void GetSideListRect(CZVRect* out);
    using CZVWindow::GetContentRect;
    void GetContentRect(CZVRect* out, CZVWindow* tabs);
    void InsetContentRect(CZVRect* rect);
    bool HasTabs();
    int GetPageMargin();

    // ---- tab controls, added as children; the page keeps the tab control
    // with SetTabControl. No control for a count of 0.
    CTabContainer* CreateTabs(int count, const CZVString& title);
    // One tab that does nothing: "Loading Please Wait...".
    CTabContainer* CreateLoadingTabs();
    // The side list, kept as the page's side list.
    CZVWindow* CreateSideList();

    // Removes and deletes every child but the tab control and the side list.
    void DeleteContent();

    // ---- status box
    void SetStatus(bool show, bool redraw, const CZVString& text, COLORREF colour);
    // The box again over what the context shows.
    void RedrawStatus(CZVDC* dc);
    bool IsStatusShown() const { return m_statusShown; }
    CZVString GetStatusText() const { return m_statusText; }
    CZVRect GetStatusRect();

    void SetPageId(int id) { m_pageId = id; }
    void RequestRebuild(bool on) { m_rebuild = on; }
    bool IsRebuildRequested() const { return m_rebuild; }

    // ---- content the gateway left unanswered
    // The page's content did not come within its time-out: unless the page
    // says so in its own words, the status box says kNotAnsweringText, and
    // the page asks to be built anew (the new page asks again and clears the
    // text) once the gateway is no longer silent, unless it loads again
    // itself. Given the questions that went unanswered, the page stays and
    // asks them again itself every kAskAgainPause without waiting for them
    // (AskAgainWhenDue), and is built anew once every one has had its answer:
    // a question the gateway never answers costs no time-out after the first.
    // Without them it is built anew kRebuildPause after the question.
    void NoteUnanswered(std::vector<std::unique_ptr<CZVMSG>> questions = {});
    static constexpr uint32_t kAskAgainPause = CZVServer::kUnansweredPause;
    // An answer the gateway gathers (a pool's configuration) may come this
    // late, and the page's parts then take it: the page is not built anew
    // sooner.
    static constexpr uint32_t kRebuildPause = 30000;  // ms
    // The content came after all: the text goes, and the page stays.
    void NoteAnswered();
    bool IsUnanswered() const { return m_unanswered; }
    // For a page left unanswered whose parts are asked apart: the status box says kNotAnsweringText
    // over a part whose content did not come, and is hidden over one whose content came. Pages that
    // say it in their own words are left alone.
    void SayNotAnsweringOver(bool partUnanswered);
    // Asks the questions left unanswered again when kAskAgainPause has passed since they were
    // last asked; for a gateway not known to be silent.
    void AskAgainWhenDue();
    // Every question asked again has had its answer: the page can be built with its content.
    bool IsAnsweredAgain() const;
    // Whether the main window builds the page anew now.
    bool IsRebuildDue() const;
    // The main window builds the page anew in its place now: a page whose user chooses what it
    // shows (a tab) keeps the choice for the new page to show again.
    virtual void KeepViewForRebuild() {}
    CZVWindow* GetTabControl() const { return m_tabControl; }
    void SetTabControl(CZVWindow* tabs) { m_tabControl = tabs; }
    CZVWindow* GetSideList() const { return m_sideList; }
    // Set before the tabs are made, so that the tab row leaves room for a
    // side list made afterwards.
    void SetHasSideList(bool on) { m_hasSideList = on; }
    // Called after SetHasSideList and before the tabs and the side list are made: where a tab
    // row with arrows beside the side list could not show one whole tab, the side list stands
    // above the tab row at the right edge, the row takes the page's whole width and the content
    // ends above the side list.
    void PutSideListAboveTabs();
    // Called after SetHasSideList and before the tabs are made: whether a tab row with arrows
    // beside the side list could not show one whole tab.
    bool SideListLeavesNoTab();

protected:
    // The page tells the user itself while it waits for the gateway (the home page's label).
    bool m_saysWhenUnanswered = false;
    // The page asks again for what did not come on its own timer, and is never built anew for it.
    bool m_loadsAgainItself = false;

private:
    friend struct CPageBaseTestPeer;

    void DrawStatus(CZVDC* dc);
    // The back colour of a tab row: that of the menu's tail when the menu
    // fills its column, else none.
    static COLORREF TabRowBackColour(CMainMenu* menu);

    bool m_statusShown = false;
    std::unique_ptr<CDibDC> m_statusSurface;
    CZVString m_statusText{"Connecting..."};
    COLORREF m_statusColour = kDefaultStatusColour;
    CZVWindow* m_tabControl = nullptr;
    CZVWindow* m_sideList = nullptr;
    bool m_rebuild = false;
    bool m_unanswered = false;
    uint32_t m_unansweredTick = 0;
    std::vector<std::unique_ptr<CQuestionAskedAgain>> m_askedAgain;
    uint32_t m_askedAgainTick = 0;
    bool m_hasSideList = false;
    bool m_sideListAboveTabs = false;
    int m_pageId = 0x7FFF;
};
