/*
 * Plays a zoom from the old picture to the new one. With enough free memory every frame is drawn
 * ahead and then shown at a steady pace; otherwise each frame is shown as soon as it is drawn.
 */
#include "vistrel/shell/zoomtransition.h"

#include <memory>
#include <utility>
#include <vector>

#include "gfx/dibdc.h"
#include "gfx/zoomframes.h"
#include "platform/clock.h"

bool CZoomTransition::Play(CZVDC& dc, CDibDC& next, int x, int y) {
    if (m_host.TakePendingPress()) return false;
    const int w = next.GetRequestedWidth();
    const int h = next.GetHeight();
    if (w <= 0 || h <= 0) return false;
    // A 100 x 50 picture needs 18 * 100 * 50 = 90000 free bytes; the 64-bit constant comes first
    // so the product cannot overflow an int.
    const bool precompute = m_host.GetAvailableMemory() >= kPrecomputeBytesPerPixel * w * h;

    // Captured before any frame is shown, because showing one overwrites this area.
    CDibDC old(w, h, 0, 0, true);
    dc.CaptureTo(&old, x, y);
    std::vector<std::unique_ptr<CDibDC>> frames;
    m_host.SendStatus();

    for (int step = 0; step < kZoomFrames; ++step) {
        std::unique_ptr<CDibDC> frame = DrawZoomFrame(old, next, step);
        if (precompute)
            frames.push_back(std::move(frame));
        else
            Show(dc, *frame, x, y);
        if (m_host.TakePendingPress()) return false;
    }

    uint32_t last = platform::GetTickCount();
    // Empty when the frames were already shown above, so Play then simply returns true.
    for (auto& frame : frames) {
        if (m_host.TakePendingPress()) {
            dc.BitBltAll(&next, x, y);
            return false;
        }
        while (platform::TicksSince(last) < kFrameGap) platform::Sleep(5);
        last = platform::GetTickCount();
        Show(dc, *frame, x, y);
        frame.reset();
    }
    return true;
}

void CZoomTransition::Show(CZVDC& dc, CDibDC& frame, int x, int y) {
    dc.BitBltAll(&frame, x, y);
    dc.PresentNow(CZVRect(x, y, frame.GetRequestedWidth(), frame.GetHeight()));
}
