/*
 * Shows one source over the whole main window and undoes that again on closing. Open makes the
 * input modal and sets the overlay before it draws the view and starts the stream;
 * CloseFullScreenView stops the stream, then reverses both settings and gives up the view. Touches
 * only call back the opener, which decides to close.
 */
#include "vistrel/media/video/fullscreenview.h"

#include <algorithm>
#include <utility>

#include "gfx/zvdc.h"
#include "vistrel/media/video/videownd.h"
#include "widgets/window/inputhost.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kCellWidth = 40;
constexpr int kCellHeight = 30;

}  // namespace

CZVRect FullScreenPicture(int screenWidth, int screenHeight) {
    // The smaller quotient wins, so both sides fit. A 1024 x 768 screen gives min(25, 25) = 25
    // steps: a picture of 1000 x 750 at (12, 9).
    const int n = std::min(screenWidth / kCellWidth, screenHeight / kCellHeight);
    const int pw = kCellWidth * n, ph = kCellHeight * n;
    return CZVRect(screenWidth / 2 - pw / 2, screenHeight / 2 - ph / 2, pw, ph);
}

CFullScreenView::CFullScreenView(CZVWindow* main, CZVRect picture, int source, int quality,
                                 std::function<void()> touched)
    : CZVWindow(main, CZVRect(0, 0, main->GetWidth(), main->GetHeight()), kClassDefault),
      m_source(source),
      m_quality(quality),
      m_touched(std::move(touched)),
      m_video(&AddChild<CVideoWnd>(picture, picture.w, picture.h, nullptr, 0, source, quality, true)) {
    m_video->SetTapEnabled(false);
}

void CFullScreenView::Open() {
    if (CWindowHost* host = GetHost()) {
        host->GetInputHost().SetModal(true);
        host->SetOverlayWindow(this);
    }
    Redraw();
    m_video->Start(m_source, m_quality);
}

void CFullScreenView::OnPaint(CZVDC* dc) { dc->FillRect(kBlack, 0, 0, m_width, m_height, false); }

int CFullScreenView::OnLButtonDown(int, int, int) {
    m_touched();
    return 1;
}

void CloseFullScreenView(std::unique_ptr<CFullScreenView> view) {
    // An empty pointer is accepted and does nothing.
    if (!view) return;
    // A frame that comes before the view's deletion draws nothing.
    view->GetVideo()->Stop();
    // The host is asked through the view, made on the main window: whoever opened it may have left
    // the tree already.
    if (CWindowHost* host = view->GetHost()) {
        // Modal input and the overlay are released before the view is handed over, so the host no
        // longer points at a view that waits for deletion.
        host->GetInputHost().SetModal(false);
        host->SetOverlayWindow(nullptr);
        host->DeleteLater(std::move(view));
    }
}
