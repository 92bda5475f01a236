#include "vistrel/media/video/fullscreen.h"

#include <algorithm>
#include <utility>

#include "gfx/zvdc.h"
#include "vistrel/media/video/videownd.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kCellWidth = 40;
constexpr int kCellHeight = 30;

}  // namespace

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

CFullScreenView::CFullScreenView(CZVWindow* main, CFullScreenButton& button, int source, int quality)
    : CZVWindow(main, CZVRect(0, 0, main->GetWidth(), main->GetHeight()), kClassDefault), m_button(button) {
    const int n = std::min(m_width / kCellWidth, m_height / kCellHeight);
    const int pw = kCellWidth * n, ph = kCellHeight * n;
    m_video = &AddChild<CVideoWnd>(CZVRect(m_width / 2 - pw / 2, m_height / 2 - ph / 2, pw, ph), pw, ph, nullptr, 0,
                                   source, quality, true);
    m_video->SetFullScreen(1);
    m_video->SetTapEnabled(0);
}

void CFullScreenView::OnPaint(CZVDC* dc) { dc->FillRect(kBlack, 0, 0, m_width, m_height, false); }

int CFullScreenView::OnLButtonDown(int, int, int) {
    // The view goes to the main window's deletion list and stays whole until this returns.
    m_button.LeaveFullScreen();
    return 1;
}

CFullScreenButton::CFullScreenButton(CZVWindow* parent, CZVRect rect, int source, int quality)
    : CZV3DButton(parent, rect, kCommand, kClassMediumButton), m_source(source), m_quality(quality) {
    SetText(2 * rect.w < 3 * rect.h ? "Full\nScreen" : "Full Screen", nullptr, false);
    CCaptionFitter fitter(this);
    fitter.AddWindow(this);
    fitter.Apply(GetFontSize());
}

CFullScreenButton::~CFullScreenButton() { CloseFullScreen(); }

int CFullScreenButton::RemoveFullScreen() {
    if (!m_view) return 0;
    // The picture stops at once: a frame that comes before the view's deletion draws nothing.
    m_view->GetVideo()->Stop();
    // The host is asked through the view, made on the main window: the button may have left the
    // tree already, going with its page.
    if (CWindowHost* host = m_view->GetHost()) {
        host->SetModal(false);
        host->SetOverlayWindow(nullptr);
        host->DeleteLater(std::move(m_view));
    }
    m_view.reset();  // without a main window, at once
    return 1;
}

void CFullScreenButton::CloseFullScreen() { RemoveFullScreen(); }

void CFullScreenButton::OnSuspend() {
    CloseFullScreen();
    CZV3DButton::OnSuspend();
}

void CFullScreenButton::LeaveFullScreen() {
    if (!RemoveFullScreen()) return;
    // What the view covered is the tree's again: the whole window.
    if (CWindowHost* host = GetHost()) host->GetRootWindow().Redraw();
    RestartAllVideo();
}

int CFullScreenButton::OnCommand(int id) {
    if (id != kCommand) return id;
    CWindowHost* host = GetHost();
    if (!host || m_view) return 1;
    StopAllVideo();
    m_view = std::make_unique<CFullScreenView>(&host->GetRootWindow(), *this, m_source, m_quality);
    host->SetModal(true);
    host->SetOverlayWindow(m_view.get());
    m_view->Redraw();
    m_view->GetVideo()->Start(m_source, m_quality);
    DropPress();
    return 1;
}

// ---- the page control

namespace {

std::unique_ptr<CZVWindow> MakeFullScreenButton(CPageControlArgs& args) {
    auto button = std::make_unique<CFullScreenButton>(args.parent, args.rect, args.desc.GetId(), args.parameter - 1);
    if (!args.desc.GetText().IsEmpty()) button->SetText(args.desc.GetText(), nullptr, false);
    return button;
}

}  // namespace

void RegisterFullScreenButton() {
    static constexpr CControlMakerRow kControls[] = {{CFullScreenButton::kType, MakeFullScreenButton, kSkipCommon}};
    RegisterControlMakers(kControls);
}
