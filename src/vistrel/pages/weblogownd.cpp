/*
 * Paints the gateway's logo on a raised box and, while busy, a ring of coloured marks that shows
 * round it. The constructor works out the ring's points and colours once, so a step of the
 * animation only moves the start index and repaints. ShowBusy chooses between the two pictures,
 * AnimateStep moves the ring, and OnPaint draws whichever applies. The ring must be built before
 * the colours, because their number is taken from its points.
 */
#include "vistrel/pages/weblogownd.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "gfx/colour.h"
#include "gfx/icon.h"
#include "gfx/shadepoly.h"
#include "gfx/zvdc.h"
#include "widgets/fetch/gatewayicon.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr COLORREF kRingInner = 0x320000;
constexpr COLORREF kRingMiddle = 0xC83296;
constexpr COLORREF kRingOuter = 0xFFFFFF;
constexpr int kLogoInset = 4;
constexpr int kRingPasses = 3;

}  // namespace

CWebLogoWnd::CWebLogoWnd(CZVWindow* parent, CZVRect rect)
    : CZVWindow(parent, rect, kClassDefault), m_radius(std::min(rect.w, rect.h) / 2 - 6) {
    // The icon cache is asked first and the gateway only after a miss. With neither, m_icon stays
    // null and DrawFace paints the bare box.
    m_icon = CopyOfCachedIcon("I_LOGO");
    CZVServer* server = GatewayOf(parent).GetServer();
    if (!m_icon && server) {
        auto icon = std::make_unique<CGatewayIcon>(*server);
        icon->Load("I_LOGO");
        m_icon = std::move(icon);
    }
    SetBackColor(parent->GetFaceColor());
    SetFaceColor(parent->GetFaceColor());
    BuildRing();
    BuildColours();
}

CWebLogoWnd::~CWebLogoWnd() = default;

void CWebLogoWnd::BuildRing() {
    if (m_radius < 0) return;
    CPointList quarter;
    BuildCircleOutline(&quarter, m_radius, false);
    const int q = quarter.GetCount();
    m_ring.resize(4 * q);
    // One quarter of the outline gives the whole ring: each point is turned by 90 degrees three
    // times, from (x, y) to (y, -x), (-x, -y) and (-y, x).
    for (int i = 0; i < q; ++i) {
        const int x = quarter.GetX(i);
        const int y = quarter.GetY(i);
        m_ring[i] = {x, y};
        m_ring[q + i] = {y, -x};
        m_ring[2 * q + i] = {-x, -y};
        m_ring[3 * q + i] = {-y, x};
    }
}

void CWebLogoWnd::BuildColours() {
    // The colours span an eighth of the ring. With 64 points n is 8: entry 0 is the inner colour,
    // entry 4 the middle one, and entry 7 lies three quarters of the way to the outer one.
    const int n = GetPointCount() / 8;
    const int half = n / 2;
    m_colours.resize(n);
    for (int i = 0; i < n; ++i) {
        const COLORREF colour = i < half ? MixColors(kRingInner, kRingMiddle, static_cast<double>(i) / half)
                                         : MixColors(kRingMiddle, kRingOuter, static_cast<double>(i - half) / half);
        m_colours[i] = ToRgb565(colour);
    }
}

int CWebLogoWnd::StepBack(int index) const { return index > 0 ? index - 1 : GetPointCount() - 1; }

void CWebLogoWnd::DrawFace(CZVDC* dc, COLORREF fill) {
    dc->FillBevelBoxStd(fill, GetFaceColor(), true, 0, 0, GetWidth() - 1, GetHeight() - 1, 2);
    if (!m_icon) return;
    const CZVRect inner(kLogoInset, kLogoInset, GetWidth() - 2 * kLogoInset, GetHeight() - 2 * kLogoInset);
    m_icon->Draw(this, dc, fill, inner, CZVIcon::kNoCache, nullptr);
}

void CWebLogoWnd::OnPaint(CZVDC* dc) {
    MarkPainted();
    if (m_busy && !m_ring.empty())
        DrawRing(dc);
    else
        DrawFace(dc, GetFaceColor());
}

void CWebLogoWnd::ShowBusy(bool busy) {
    if (busy == m_busy) return;
    m_busy = busy;
    Redraw();
}

void CWebLogoWnd::AnimateStep() {
    // An empty ring has no point to step to: StepBack would answer -1.
    if (!m_busy || m_ring.empty()) return;
    m_start = StepBack(m_start);
    Redraw();
}

void CWebLogoWnd::DrawRing(CZVDC* dc) {
    // The logo's face does not change from step to step, so it is drawn once and kept; only the
    // marks are drawn anew.
    if (!m_busyFace) {
        m_busyFace = std::make_unique<CDibDC>(GetWidth(), GetHeight(), 0, 0, true);
        DrawFace(m_busyFace.get(), kRingInner);
    }
    CDibDC surface(GetWidth(), GetHeight(), 0, 0, true);
    surface.FillRect(kRingInner, 0, 0, GetWidth(), GetHeight(), false);
    const int cx = GetWidth() / 2;
    const int cy = GetHeight() / 2;
    int k = m_start;
    // k runs on from pass to pass, so three passes mark three eighths of the ring, and sign -1
    // puts the same marks on the opposite side. Halving x makes the ring an upright ellipse.
    for (int pass = 0; pass < kRingPasses; ++pass) {
        for (uint16_t colour : m_colours) {
            const COLORREF mark = ColorFrom565(colour);
            const int x = m_ring[k].x / 2 + pass;
            const int y = m_ring[k].y + pass;
            for (const int sign : {1, -1}) {
                const int px = cx + sign * x;
                const int py = cy + sign * y;
                surface.Line(mark, px - 1, py, px + 1, py);
                surface.Line(mark, px, py - 1, px, py + 1);
            }
            k = StepBack(k);
        }
    }
    // The face is laid over the marks with its fill as the transparent colour, so the marks show
    // only where the logo and the bevel leave the fill.
    surface.TransparentBlt(0, 0, m_busyFace.get(), 0, 0, GetWidth(), GetHeight(), ToRgb565(kRingInner));
    dc->BitBlt(0, 0, &surface, 0, 0, GetWidth(), GetHeight());
}
