/*
 * Opens a full-screen view on a press and owns it while it is open. Two ways of closing share
 * RemoveFullScreen: a touch goes through LeaveFullScreen, which also redraws the page and restarts
 * the videos, while suspending or destroying the button only takes the view away. Whether m_view
 * is set is the one record of the full screen being open.
 */
#include "vistrel/media/video/fullscreen.h"

#include <utility>

#include "vistrel/media/video/fullscreenview.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowhost.h"

CFullScreenButton::CFullScreenButton(CZVWindow* parent, CZVRect rect, int source, int quality)
    : CZV3DButton(parent, rect, kCommand, kClassMediumButton), m_source(source), m_quality(quality) {
    // A button narrower than one and a half times its height breaks its caption: at height 40,
    // width 59 gives two lines and width 60 gives one.
    SetText(2 * rect.w < 3 * rect.h ? "Full\nScreen" : "Full Screen", false);
    CCaptionFitter fitter(this);
    fitter.AddWindow(this);
    fitter.Apply(GetFontSize());
}

CFullScreenButton::~CFullScreenButton() { CloseFullScreen(); }

int CFullScreenButton::RemoveFullScreen() {
    if (!m_view) return 0;
    // The move leaves m_view null, so a repeated close finds nothing and returns 0.
    CloseFullScreenView(std::move(m_view));
    return 1;
}

void CFullScreenButton::CloseFullScreen() { RemoveFullScreen(); }

void CFullScreenButton::OnSuspend() {
    CloseFullScreen();
    CZV3DButton::OnSuspend();
}

void CFullScreenButton::LeaveFullScreen() {
    // With no view open there is nothing to uncover, so the page is not redrawn and no video is
    // restarted.
    if (!RemoveFullScreen()) return;
    // What the view covered is the tree's again: the whole window.
    if (CWindowHost* host = GetHost()) host->GetRootWindow().Redraw();
    RestartAllVideo();
}

int CFullScreenButton::OnCommand(int id) {
    if (id != kCommand) return id;
    CWindowHost* host = GetHost();
    if (!host || m_view) return 1;
    // Stopping comes before the view starts its own stream, which would otherwise be stopped with
    // the rest.
    StopAllVideo();
    CZVWindow& main = host->GetRootWindow();
    // Any touch leaves the full screen.
    m_view = std::make_unique<CFullScreenView>(&main, FullScreenPicture(main.GetWidth(), main.GetHeight()), m_source,
                                               m_quality, [this] { LeaveFullScreen(); });
    m_view->Open();
    DropPress();
    return 1;
}

// ---- the page control

namespace {

std::unique_ptr<CZVWindow> MakeFullScreenButton(CPageControlArgs& args) {
    // Page parameters count from 1 and qualities from 0, so parameter 1 gives quality 0.
    auto button = std::make_unique<CFullScreenButton>(args.parent, args.rect, args.desc.GetId(), args.parameter - 1);
    if (!args.desc.GetText().IsEmpty()) button->SetText(args.desc.GetText(), false);
    return button;
}

}  // namespace

void RegisterFullScreenButton() {
    static constexpr CControlMakerRow kControls[] = {{CFullScreenButton::kType, MakeFullScreenButton, kSkipCommon}};
    RegisterControlMakers(kControls);
}
