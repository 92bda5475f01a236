#pragma once
// CSourceListWnd: the source selector of zones with many sources, a bar with
// "Off", the current source and an arrow that slides the list of every
// source in over the bottom of the screen.

#include "vistrel/media/audio/sourceselwnd.h"

class CRRegionRadio;
class CZV3DButton;

class CSourceListWnd : public CSourceSelWnd {
public:
    static constexpr int kArrow = 1202;
    static constexpr int kOff = 1203;
    static constexpr unsigned kSlideMs = 250;

    CSourceListWnd(CZVWindow* parent, CZVRect rect, int commandId) : CSourceSelWnd(parent, rect, commandId) {}
    ~CSourceListWnd() override;

    void Build(const CAudioZone* zone) override;
    void SetSelection(int sourceId, int detail, bool redraw) override;
    int OnCommand(int id) override;
    // The bar hidden takes its open list away at once. A repaint of the tree leaves the list open:
    // it paints it as it stands, the main window's overlay over the page.
    void OnShow(bool show) override;

    // Opens (slides in) or closes (slides out) the list of every source.
    void ShowList(bool show);

    // The grid of the open list: columns by the screen's width over the
    // style's column width, balanced over the rows.
    static void ListGrid(int options, int screenWidth, int columnWidth, int* columns, int* rows);

private:
    void OpenList();
    // Takes the list away: with slide, back out over the saved background.
    void DropList(bool slide);

    CRRegionRadio* m_list = nullptr;
    bool m_listOpen = false;
    CZVCheckButton* m_offButton = nullptr;
    CZVCheckButton* m_current = nullptr;
    CZV3DButton* m_arrow = nullptr;
    bool m_currentHasIcon = false;
};
