#pragma once
// CTabStrip: a horizontal row of tabs that may hold more tabs than fit. It
// shows a run of equal tabs with the others stacked as slivers at the
// sides, follows a dragging finger, snaps to whole tabs with an eased
// slide, scrolls a selected tab into view and draws the tab outlines.
#include <cstdint>
#include <memory>

#include "widgets/tabs/menucolumn.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/tabcontainer.h"

class CShadeWnd;
class CButtonIcon;

class CTabStrip : public CTabContainer {
public:
    CTabStrip(CZVWindow* parent, CZVRect rect, int styleClass, CZVWindow* owner, COLORREF backColour);
    ~CTabStrip() override;

    CZVWindow* GetOpaqueAncestor() override { return m_owner; }
    void Paint(CZVDC* dc, Backdrop backdrop) override;
    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    int OnCommand(int id) override;
    IdleResult OnIdle(bool busy) override;
    std::optional<CZVRect> GetOpaqueRect() override;

    void RemoveAllTabs() override;
    void SetTabsPerRow(int n, int count) override;
    void AutoSizeTabs() override;
    CZVWindow* AddTab(CZVString caption, int id) override;
    int GetTabCount() override { return m_tabs.GetCount(); }
    CZVWindow* GetTab(int index) override { return TabAt(m_tabs, index); }
    int GetSelectedIndex() override { return m_selected == -1 ? 0 : m_selected; }
    void Select(int index, bool redraw) override;
    int EnsureVisible(int index, bool animate) override;
    CZVWindow* GetSelectedTab() override { return TabAt(m_tabs, m_selected); }

    virtual bool IsSelected(CTabButton* tab) { return tab && tab == GetSelectedTab(); }
    virtual CTabButton* GetTabButton(int index) { return TabAt(m_tabs, index); }

    void SetFontStyle(int tabWidth) { m_tabWidth = tabWidth; }
    int GetTabWidth() const { return m_tabWidth; }
    void ClearPressed() { m_selected = -1; }
    int GetFirstVisible() const { return m_first; }
    void SetFirstVisible(int first);
    void SetStacked(bool stacked) { m_stacked = stacked; }
    void SetNotifyCommand(int id) { m_notifyId = id; }
    void SetLayoutDirty() { m_layoutDirty = true; }
    void PageLeft();
    void PageRight();
    // Tabs shown in full; at least 1, at most the tab count.
    int GetVisibleCount();
    int GetTabsAfter() { return GetTabCount() - m_first - GetVisibleCount(); }
    // Offset of the selected tab's page from the first visible tab.
    int GetPageOffset();
    // Lays the tabs out shifted by d pixels and draws the strip through the
    // slide surface into dc.
    void DragLayout(CZVDC* dc, int d, bool clamp, bool force);
    // Ends a drawing at an offset that others drove (DragLayout): the
    // slide surface goes and the tabs lie in their resting places.
    void DropSlideSurface();

private:
    friend struct CTabStripTestPeer;

    void Layout();
    // Pixels the row moves when it scrolls by one tab; at least 1.
    int GetStepWidth();
    void SlideBy(int n);
    // The captions of the tabs shown take one size at which each reads whole in its tab, up to each
    // tab's caption size: the largest that the captions shown now fit at.
    void FitCaptions();
    // Places the tabs with `run` tabs shown from `runStart`, the first and
    // last of them with the given widths.
    void PlaceTabs(int runStart, int runCount, int firstWidth, int lastWidth, int full, int sliver);
    void MakeSlideSurface();
    // Lays the row out d pixels along on the slide surface (DragLayout) and, where it moved, marks
    // the strip for the paint step, which shows the slide surface while the row stands off its rest.
    void MoveRowTo(int d);
    void FinishSlide(bool redraw);
    void PaintFrame(CDibDC* frame);
    // Puts the strip-sized frame on the context (the strip's own where there is none).
    void ShowFrame(CZVDC* dc, CDibDC& frame);
    // The compact look: the skinned background, the selected tab's skin
    // piece with its edges, and arrows where more tabs lie beside the run.
    void PaintCompactFrame(CDibDC* frame);
    void MakeCompactBackground();
    void DrawCompactSelection(CDibDC* frame);
    void DrawCompactArrows(CDibDC* frame);
    // The strip's own copy of a cached icon, made on first use.
    static CButtonIcon* ArrowIcon(std::unique_ptr<CButtonIcon>* own, const char* name);
    // The tab's outline, drawn by shade shapes into the strip-sized frame.
    void DrawOutline(CDibDC* frame, CTabButton* tab);
    // The line along the page with its opening under the selected tab, and the step of its joint
    // with the main menu.
    void DrawBaseLine(CDibDC* frame, CMenuColumn* menu);
    // The strip joins the menu: it stands at the page's left edge, hanging from its line, while the
    // menu's last entry is selected.
    bool JoinsMenu(CMenuColumn* menu);
    // The joined strip's selected tab is its first, which opens into the menu's column.
    bool SelectedFirstJoins();
    // The main menu's window, or null.
    CZVWindow* MenuWindow();
    // The step from the menu's tail into the strip, rounded in the strip's back colour.
    void RoundJoinStep(CDibDC* frame);
    // The menu's column below its last entry as the joint shows it, drawn through the context of
    // the paint in progress (the menu's own on the screen where there is none), so that a paint
    // made off the screen draws it there and never on the screen.
    void DrawMenuTail(CZVDC* dc, CMenuColumn& menu);
    void SetUpBuilder(CShadeWnd* builder, COLORREF face, COLORREF back);
    int MenuFillsColumn();
    // The compact look is drawn unless the row is flat (layout mode 1).
    bool IsCompactLook();
    int SlideStepWidth();
    // The width of a tab of the run at rest, and of a sliver beside the run.
    int FullTabWidth();
    int SliverWidth() const { return m_stacked ? 2 * GetCornerRadius() : 0; }
    // Draws the tab's caption and icon where they lie in a whole tab: a tab narrower than that,
    // partly in view as the strip slides, shows them cut by its edge, moving with the run (the
    // first tab of the run shows the end of a whole tab, the last its start).
    void DrawTabContent(CDibDC* frame, CTabButton* tab, int full, bool firstInRun);

    CZVWindow* m_owner;
    int m_selected = 0;
    int m_first = 0;
    int m_tabWidth = 0;
    bool m_stacked = true;
    CTypedList<CTabButton> m_tabs;
    bool m_layoutDirty = true;
    std::unique_ptr<CDibDC> m_slideSurface;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_dragging = false;
    uint32_t m_slideStart;
    int m_duration = 250;
    bool m_restartClock = true;
    int m_slideBase = 0;
    int m_slideOffset = 0;
    int m_distance = 0;
    int m_targetFirst = 0;
    int m_notifyId = -1;
    std::unique_ptr<CDibDC> m_background;
    ZVPoint m_backgroundAt;  // the screen position the background was made for
    std::unique_ptr<CButtonIcon> m_leftArrow;
    std::unique_ptr<CButtonIcon> m_rightArrow;
};
