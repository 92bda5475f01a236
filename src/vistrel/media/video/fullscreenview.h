#pragma once
// CFullScreenView: one video source over the whole main window: a black window with the source's
// video window at the picture's rectangle, shown as the main window's overlay over a modal tree, so
// that it paints over the tree, its video shows its pictures, and it takes every touch. A touch
// anywhere goes to whoever opened it.
#include <functional>
#include <memory>

#include "widgets/window/zvwindow.h"

class CVideoWnd;

// Where the picture of a full-screen view goes on a screen of that size: the largest 4:3 multiple
// of 40 x 30 that fits, centred.
CZVRect FullScreenPicture(int screenWidth, int screenHeight);

class CFullScreenView : public CZVWindow {
public:
    // Made on the main window, outside its list of children; `touched` is told of each press.
    CFullScreenView(CZVWindow* main, CZVRect picture, int source, int quality, std::function<void()> touched);

    // Shows the view in front of the main window's tree, which turns modal, and starts the stream.
    void Open();
    void OnPaint(CZVDC* dc) override;
    int OnLButtonDown(int x, int y, int keys) override;

    CVideoWnd* GetVideo() const { return m_video; }

private:
    int m_source;
    int m_quality;
    std::function<void()> m_touched;
    CVideoWnd* m_video;
};

// Stops the view's picture at once, gives the main window's tree back its screen and input, and
// hands the view to the main window for deletion (at once without one): it may be closing from its
// own touch, and stays whole until that returns. Nothing is drawn again.
void CloseFullScreenView(std::unique_ptr<CFullScreenView> view);
