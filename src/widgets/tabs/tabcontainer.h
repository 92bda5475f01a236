#pragma once
// CTabContainer: the one tab interface that rows and columns of tabs share,
// so that pages drive a strip, a column or a pop-up row the same way.
#include "core/typedlist.h"
#include "gfx/colour.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"
#include "widgets/window/zvwindow.h"

class CTabButton;

// Where a tab stands in its container.
enum : int {
    kTabVisible = 0,
    kTabStackedBefore = 1,
    kTabStackedAfter = 2,
    kTabHidden = 3,
    kTabCompactFirst = 4,
};

// The skin level the backgrounds of the tab strip and the tab column are drawn at (FillFromSkin).
inline constexpr int kTabSkinLevel = 9;

class CTabContainer : public CZVWindow {
public:
    CTabContainer(CZVWindow* parent, CZVRect rect, int styleClass) : CZVWindow(parent, rect, styleClass) {}

    virtual void RemoveAllTabs() {}
    virtual void SetLayoutMode(int mode) { m_layoutMode = mode; }
    virtual int GetLayoutMode() { return m_layoutMode; }
    virtual void SetLeftEndStyle(int style) { m_leftEnd = style; }
    virtual void SetRightEndStyle(int style) { m_rightEnd = style; }
    virtual void SetTabsPerRow(int, int) {}
    virtual void AutoSizeTabs() {}
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the overrides keep the caption.
    virtual CZVWindow* AddTab(CZVString, int) { return nullptr; }
    virtual int GetTabCount() { return 0; }
    virtual CZVWindow* GetTab(int) { return nullptr; }
    virtual int GetSelectedIndex() { return -1; }
    virtual void Select(int, bool) {}
    virtual int EnsureVisible(int, bool) { return 0; }
    virtual CZVWindow* GetSelectedTab() { return nullptr; }
    // The colour of a caption that stands on the container's own background (an unselected tab's,
    // a title's); `own` is the caption's own text colour, which reads on the tab's face.
    virtual COLORREF GetCaptionColour(COLORREF own) { return own; }

    void SetContainerCommand(int id) { m_containerCommand = id; }

protected:
    friend struct CTabContainerTestPeer;

    // The tab of a list of tabs at a position; null outside the list.
    static CTabButton* TabAt(const CTypedList<CTabButton>& tabs, int index) {
        return index < 0 || index >= tabs.GetCount() ? nullptr : tabs.GetAtIndex(index);
    }

    int m_layoutMode = 0;
    int m_leftEnd = 0;
    int m_rightEnd = 0;
    int m_containerCommand = kNoCommand;
};

// The window as a tab container; null when it is none.
inline CTabContainer* AsTabContainer(CZVWindow* window) { return dynamic_cast<CTabContainer*>(window); }
