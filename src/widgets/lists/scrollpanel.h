#pragma once
// CScrollPanel: a panel of ordinary child windows (buttons, labels) that
// scroll together under the finger with the touch list's drag and flick.
// It shows no rows; its children are laid out and drawn inside its bevel,
// and a scroll bar appears once a child reaches below the view.
#include <memory>
#include <optional>

#include "widgets/lists/listwnd.h"

class CDibDC;

class CScrollPanel : public CListWnd {
public:
    CScrollPanel(CZVWindow* parent, CZVRect rect);
    ~CScrollPanel() override;

    using CZVWindow::GetClipRect;
    // The area inside the bevel.
    void GetClientRect(CZVRect* out) override;
    // Descendants are clipped to the area inside the bevel.
    int GetClipRect(CZVWindow* w, CZVRect* out) override;
    // A child that reaches below the view brings the scroll bar, whose range
    // ends at the deepest child's bottom.
    void AddChild(CZVWindow* child) override;
    using CZVWindow::AddChild;
    // ---- painting and scrolling
    void Paint(CZVDC* dc, Backdrop backdrop) override;
    void OnPaint(CZVDC* dc) override;
    // Moves every child by the change of position.
    void OnScroll(int position) override;
    std::optional<CZVRect> GetOpaqueRect() override;
    // ---- touch: a press on a child inside the bevel is the child's; any other drags the panel
    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;

    // Deletes the children and the scroll bar: the panel is empty and at
    // its top again.
    void ResetScroll();

private:
    // The panel's background and bevel, drawn once for its current size.
    CDibDC* Background();
    bool InsideBevel(int x, int y);

    std::unique_ptr<CDibDC> m_background;
    bool m_showScrollBar = false;
    int m_contentBottom = -1;
};
