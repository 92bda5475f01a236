#pragma once
// CFullScreenButton: "Full Screen" for a video source. Its press shows the
// source in the largest 4:3 video window the main window holds, on black,
// with the other video windows paused; the next touch anywhere closes it
// and lets the others run again. The screen saver closes it too.
#include <memory>

#include "vistrel/media/video/videownd.h"
#include "widgets/buttons/zv3dbutton.h"

class CFullScreenButton;

// The full-screen view: a black window over the whole main window, shown as its overlay so that it
// paints over the tree and takes every touch, with the source's video window in its middle.
class CFullScreenView : public CZVWindow {
public:
    CFullScreenView(CZVWindow* main, CFullScreenButton& button, int source, int quality);

    void OnPaint(CZVDC* dc) override;
    // Any touch leaves the full screen.
    int OnLButtonDown(int x, int y, int keys) override;

    CVideoWnd* GetVideo() const { return m_video; }

private:
    CFullScreenButton& m_button;
    CVideoWnd* m_video;
};

class CFullScreenButton : public CZV3DButton {
public:
    static constexpr int kCommand = 1000;
    static constexpr int kType = 182;

    CFullScreenButton(CZVWindow* parent, CZVRect rect, int source, int quality);
    ~CFullScreenButton() override;

    int OnCommand(int id) override;
    void OnSuspend() override;
    // Closes the full-screen window without redrawing or restarting anything.
    void CloseFullScreen();

    // Closes the full-screen window, shows the page again and lets the other video windows run.
    void LeaveFullScreen();

    CVideoWnd* GetFullScreenWindow() const { return m_view ? m_view->GetVideo() : nullptr; }

private:
    // Takes the view off the main window and hands it over for deletion; 0 when none was open.
    int RemoveFullScreen();

    int m_source;
    int m_quality;
    std::unique_ptr<CFullScreenView> m_view;
};

// Registers the full-screen button with the page control factory.
void RegisterFullScreenButton();
