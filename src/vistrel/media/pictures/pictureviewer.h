#pragma once
// CPictureViewerWnd: one album as a thumbnail grid and, once a thumbnail is
// opened, its picture in the grid's place with four see-through buttons
// along the bottom: Previous, Back, Full Screen (Normal Size) and Next. Next
// and Previous slide to the neighbouring picture and fetch the one after it
// ahead; the oldest pictures are freed so that the album tree keeps at most
// about 16 MB of pictures.
#include <array>
#include <cstdint>
#include <memory>

#include "vistrel/media/pictures/picturefolder.h"
#include "widgets/window/zvwindow.h"

class CPicWnd;
class CThumbButton;

class CPictureViewerWnd : public CZVWindow {
public:
    static constexpr int kNextCommand = 1001;
    static constexpr int kPreviousCommand = 1002;
    static constexpr int kOpenCommand = 1003;
    static constexpr int kBackCommand = 1004;
    static constexpr int kFullScreenCommand = 1005;
    static constexpr uint32_t kMaxPictureBytes = 16'000'000;
    static constexpr uint64_t kMinAvailableMemory = 1'000'000;
    static constexpr int kTransitionMs = 250;
    static constexpr int kButtonHeight = 45;

    CPictureViewerWnd(CZVWindow* parent, CPictureFolder* folder, CZVRect rect, int gridFlags);

    void SetFolder(CPictureFolder* folder, bool redraw);
    void ShowPicture(int index, bool animate);
    void FreeOldPictures();
    void Preload(int index, int step);

    void Paint(CZVDC* dc, Backdrop backdrop) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    int OnImageReady(CDibDC* picture) override;
    int OnCommand(int id) override;
    void OnSuspend() override;

    CPictureFolder* GetFolder() const { return m_folder; }
    // The size pictures are shown at.
    CZVRect GetViewingRect();

private:
    // Whether drawing a picture makes its buttons anew or paints the ones it has: a repaint never
    // replaces a button, which may be the one under the user's finger.
    enum class ButtonsOnDraw { kPaint, kPlaceAnew };

    // The picture and, once it is in, its buttons over it.
    void DrawPicture(CPictureItem* item, CZVDC* dc, ButtonsOnDraw buttons);
    // The window a transition to a picture covers: the main window in full-screen view, else
    // this one.
    CZVWindow* TransitionTarget();
    // The picture drawn where this window shows it, on a surface that covers the target; the
    // surface's origin is left at this window.
    std::unique_ptr<CDibDC> DrawForTransition(CPictureItem* item, CZVWindow* target);
    // Makes the four buttons for the picture, in place of the ones there were.
    void PlaceButtons(CPictureItem* item);
    void PaintButtons(CZVDC* dc);
    void RemoveButtons();
    int HitButtons(int x, int y);
    void ShowGrid();
    void BackToGrid();
    void ToggleFullScreen();
    // Makes the viewer the overlay over the whole main window.
    void CoverTheScreen();
    // Ends full screen and the shown picture: the grid shows, and no full picture is held.
    void EndPictureView();
    void Step(int step);
    int SelectedIndex() const;

    CPictureFolder* m_folder;
    CPicWnd* m_grid;
    CPictureItem* m_shownItem = nullptr;
    // Right to left: Next, Full Screen, Back, Previous; null when absent.
    std::array<CThumbButton*, 4> m_buttons{};
    bool m_fullScreen = false;
};
