#pragma once
// CPopTabRow: a tab row for more tabs than fit. It wraps a tab strip and
// adds either two arrows that page the strip, or a drop-down button that
// slides up a radio panel listing every tab to pick from. To its owner it is an
// ordinary tab container: the tab interface goes to the inner strip.
#include <memory>

#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/tabstrip.h"
#include "widgets/window/slidecallback.h"

class CDibDC;
class CWindowHost;
class CRRegionRadio;
class CZV3DButton;

class CPopTabRow : public CTabContainer, public CSlideCallback {
public:
    // Commands inside the row.
    enum : int {
        kPageLeft = 9000,
        kPageRight = 9001,
        kStripChanged = 9002,
        kPanelClosed = 9003,
        kPanelPicked = 9004,
        kDropDown = 9005,
    };

    CPopTabRow(CZVWindow* parent, CZVRect rect, int styleClass, CZVWindow* owner, COLORREF backColour, int tabsPerRow,
               int count, const CZVString& unused, bool dropDown);
    ~CPopTabRow() override;

    // The width of each paging arrow of a row of the style class.
    static int ArrowWidth(int styleClass);
    // The least width of a row of the style class with arrows that shows one whole tab between them.
    static int WidthForOneTab(int styleClass);

    void SetFaceColor(COLORREF colour) override;
    void Paint(CZVDC* dc, Backdrop backdrop) override;
    int OnChildCommand(int id, int count) override;
    int OnCommand(int id) override;
    void OnShow(bool show) override;

    void RemoveAllTabs() override { m_strip->RemoveAllTabs(); }
    void SetLayoutMode(int mode) override { m_strip->SetLayoutMode(mode); }
    int GetLayoutMode() override { return m_strip->GetLayoutMode(); }
    void SetTabsPerRow(int n, int count) override { m_strip->SetTabsPerRow(n, count); }
    void AutoSizeTabs() override { m_strip->AutoSizeTabs(); }
    CZVWindow* AddTab(CZVString caption, int id) override { return m_strip->AddTab(caption, id); }
    int GetTabCount() override { return m_strip->GetTabCount(); }
    CZVWindow* GetTab(int index) override { return m_strip->GetTab(index); }
    int GetSelectedIndex() override { return m_strip->GetSelectedIndex(); }
    void Select(int index, bool redraw) override;
    int EnsureVisible(int index, bool animate) override { return m_strip->EnsureVisible(index, animate); }
    CZVWindow* GetSelectedTab() override { return m_strip->GetSelectedTab(); }

    // The compact drop-down moves the screen in parts: 0 and 1 while it
    // opens (the rows above the selected one, then those below), 2 and 3
    // while it closes.
    enum : int { kOpenAbove = 0, kOpenBelow = 1, kCloseBelow = 2, kCloseAbove = 3 };
    struct SlideShift {
        int dy;      // the strip's vertical shift
        int offset;  // the strip's horizontal offset
    };
    // Moves and redraws the strip along a compact slide; the part is the argument.
    CZVRect OnSlideStep(CZVDC* dc, int moved, int distance, int part) override;

private:
    friend struct CPopTabRowTestPeer;

    static int ArrowWidthFor(int styleHeight, int bevel);
    // Where the strip stands after `moved` pixels of a part, with the rows
    // above and below the selected row and the strip's whole travel.
    static SlideShift SlideStepShift(int part, int moved, int above, int below, int stripDistance);
    // The panel's grid for the strip's tabs: columns per row and rows.
    void GetPanelGrid(int* perRow, int* rows);
    // The arrows and the drop-down button enabled as the strip allows; repainted with redraw.
    void UpdateArrows(bool redraw);
    // Opens (open 1) or closes the drop-down panel; a close towards index
    // leaves that tab's page in view.
    void ShowTabPage(bool open, int index);
    void ConfigureButton(CZV3DButton* button);
    // The shaded line along the row: below it in layout mode 1, else above.
    void DrawFrameLine(CZVDC* dc);
    void SetButtonEnabled(CZV3DButton* button, bool enabled, bool redraw);
    // Takes the panel away at once, without a slide: the tree is painted where it stands on the
    // next idle pass.
    void DropPanel();
    // The tree stands where it is drawn again; true when the panel had moved it.
    bool EndViewShift();
    // Closes the panel and slides the screen back down, the tree coming back in at the top.
    void SlideBack(CWindowHost& host);
    // The compact slides: the rows above the selected row, then those below
    // (two 125 ms parts when both exist, else one eased 250 ms slide). False when the screen may
    // not show their frames now: none showed, and the paint step shows the tree as it stands.
    bool SlideCompact(bool open, CDibDC* aboveRows, CDibDC* belowRows);
    // The rows above and below the selected tab's row in the panel.
    void MeasureRows(int selected, int perRow, int rows);

    bool m_open = false;
    // The panel moved the tree up (the full-width slide) while it is open.
    bool m_shiftsView = false;
    CRRegionRadio* m_panel = nullptr;
    // The compact look's band that left the screen at the top.
    std::unique_ptr<CDibDC> m_captured;
    int m_panelX = 0;
    CTabStrip* m_strip = nullptr;
    CZV3DButton* m_left = nullptr;
    CZV3DButton* m_right = nullptr;
    CZV3DButton* m_dropDown = nullptr;
    bool m_arrowsUpdated = false;
    int m_rowsAbove = 0;
    int m_rowsBelow = 0;
    int m_stripY = 0;
    int m_stripDistance = 0;
};
