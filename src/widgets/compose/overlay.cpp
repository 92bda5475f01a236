#include "widgets/compose/overlay.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "gfx/shadeedge.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "widgets/style/setserver.h"
#include "widgets/window/easing.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/windowslide.h"

namespace {

constexpr int kMinShadow = 4;
constexpr COLORREF kShadowGrey = 0x808080;

int ShadowWidth() {
    CSetServer* style = CSetServer::Get();
    return std::max(style ? style->GetStyle(kClassMainMenu, kStyleBevel) : 0, kMinShadow);
}

// Moves the panel so that the anchor line lies at least m inside it.
int ShiftToAnchor(int anchor, int start, int length, int m) {
    if (anchor < start + m) return anchor - (start + m);
    if (anchor > start + length - m - 1) return anchor - (start + length - m - 1);
    return 0;
}

}  // namespace

COverlay::COverlay(CMainWndBase* main, std::unique_ptr<CZVWindow> window, CZVRect panel, int anchorX, int anchorY,
                   bool slide)
    : COverlay(main, panel, anchorX, anchorY, slide, window.get()) {
    m_ownedWindow = std::move(window);
}

COverlay::COverlay(CMainWndBase* main, CZVWindow& window, CZVRect panel, int anchorX, int anchorY, bool slide)
    : COverlay(main, panel, anchorX, anchorY, slide, &window) {
    m_borrowedWindow = &window;
}

COverlay::COverlay(CMainWndBase* main, CZVRect panel, int anchorX, int anchorY, bool slide, CZVWindow* window)
    : m_main(main),
      m_panel(panel),
      m_start(0, 0, 0, 0),
      m_startTick(platform::GetTickCount()),
      m_shadow(ShadowWidth()) {
    const int mainW = main ? main->GetWidth() : 0;
    const int mainH = main ? main->GetHeight() : 0;
    m_anchorX = std::max(std::min(anchorX, mainW - m_shadow - 1), m_shadow);
    m_anchorY = std::max(std::min(anchorY, mainH - m_shadow - 1), m_shadow);
    if (!slide) return;
    if (m_panel.w >= mainW) {
        m_start = CZVRect(0, m_anchorY, mainW, 1);
        const int dy = ShiftToAnchor(m_anchorY, m_panel.y, m_panel.h, m_shadow);
        m_panel.y += dy;
        if (window)
            window->SetRect(CZVRect(window->GetX(), window->GetY() + dy, window->GetWidth(), window->GetHeight()));
    } else {
        m_start = CZVRect(m_anchorX, 0, 1, mainH);
        const int dx = ShiftToAnchor(m_anchorX, m_panel.x, m_panel.w, m_shadow);
        m_panel.x += dx;
        if (window)
            window->SetRect(CZVRect(window->GetX() + dx, window->GetY(), window->GetWidth(), window->GetHeight()));
    }
}

COverlay::~COverlay() { FreePictures(); }

void COverlay::FreePictures() {
    m_background.reset();
    for (int i = 0; i < 2; ++i) {
        m_under[i].reset();
        m_dim[i].reset();
    }
}

void COverlay::GetStripRect(CZVRect* out, int index) { *out = StripBeside(m_panel, index); }

CZVRect COverlay::StripBeside(const CZVRect& extent, int index) const {
    // The sides reach up to the panel, never onto its edge: a darkening step paints them over what
    // the panel shows.
    const int right = extent.x + extent.w;
    const int bottom = extent.y + extent.h;
    if (IsHorizontal())
        return index == 0 ? CZVRect(0, 0, extent.x, m_panel.h)
                          : CZVRect(right, 0, m_main->GetWidth() - right, m_panel.h);
    if (IsVertical())
        return index == 0 ? CZVRect(0, 0, m_panel.w, extent.y)
                          : CZVRect(0, bottom, m_panel.w, m_main->GetHeight() - bottom);
    return CZVRect(0, 0, 0, 0);
}

CZVRect COverlay::ExtentAt(int progress) const {
    if (IsHorizontal()) {
        const int left = m_anchorX + (m_panel.x - m_anchorX) * progress / 1000;
        const int right = m_anchorX + (m_panel.x + m_panel.w - m_anchorX) * progress / 1000;
        return CZVRect(left, m_panel.y, right - left, m_panel.h);
    }
    const int top = m_anchorY + (m_panel.y - m_anchorY) * progress / 1000;
    const int bottom = m_anchorY + (m_panel.y + m_panel.h - m_anchorY) * progress / 1000;
    return CZVRect(m_panel.x, top, m_panel.w, bottom - top);
}

CZVRect COverlay::ChangedBand(const CZVRect& before, const CZVRect& now, int index) const {
    const int m = m_shadow;
    CZVRect band;
    if (IsHorizontal()) {
        const int from = index == 0 ? before.x : before.x + before.w;
        const int to = index == 0 ? now.x : now.x + now.w;
        const int low = std::min(from, to) - (index == 0 ? m : 0);
        const int high = std::max(from, to) + (index == 0 ? 0 : m);
        band = CZVRect(low, 0, high - low, m_main->GetHeight());
    } else {
        const int from = index == 0 ? before.y : before.y + before.h;
        const int to = index == 0 ? now.y : now.y + now.h;
        const int low = std::min(from, to) - (index == 0 ? m : 0);
        const int high = std::max(from, to) + (index == 0 ? 0 : m);
        band = CZVRect(0, low, m_main->GetWidth(), high - low);
    }
    band.Intersect(&band, CZVRect(0, 0, m_main->GetWidth(), m_main->GetHeight()));
    return band;
}

void COverlay::SetSideImage(int index, bool dim, std::unique_ptr<CDibDC> surface) {
    if (index < 0 || index > 1) return;
    std::unique_ptr<CDibDC>& slot = dim ? m_dim[index] : m_under[index];
    if (slot) ReportAssert("overlay", 476, AssertReach::kGateway);
    slot = std::move(surface);
}

void COverlay::DrawAnchorShadow(CZVDC* dc, CZVRect strip, int side) {
    if (strip.w <= 0 || strip.h <= 0) return;
    CSetServer* style = CSetServer::Get();
    const int flags = style ? style->GetFlags() : 0;
    if (style) style->SetFlags(flags | kStyleCurve2500);
    CDibDC edge(strip.w, strip.h, 0, 0, false);
    CShadeEdge shape(side, 0, 0, strip.w, strip.h);
    shape.Render(kShadowGrey, kShadowGrey, m_shadow, true, &edge);
    if (style) style->SetFlags(flags);
    CDibDC under(strip.w, strip.h, 0, 0, false);
    dc->CaptureTo(&under, strip.x, strip.y);
    under.OverlayRect(&edge, 0, 0, 0, 0, strip.w, strip.h);
    dc->BitBltAll(&under, strip.x, strip.y);
}

void COverlay::Render() {
    CZVWindow* window = GetWindow();
    if (!m_main || !window) return;
    FreePictures();
    const uint32_t before = platform::GetTickCount();
    m_background = m_main->PaintBeneathOverlay();
    ReportTrace("Gen " + std::to_string(platform::GetTickCount() - before));
    CZVDC dc(m_main);
    if (m_panel.w > 0 && m_panel.h > 0) {
        CDibDC picture(m_panel.w, m_panel.h, m_panel.x, m_panel.y, true);
        picture.SetThemedFills(true);
        picture.SetOrigin(m_panel.x, m_panel.y);
        window->DrawBackgroundRect(&picture, 0, 0, m_panel.w, m_panel.h, m_main);
        window->Paint(&picture, CZVWindow::Backdrop::kKeep);
        // A panel that slides grows out of its anchor, then stands whole where it lies, as any
        // other shows at once.
        if (IsSliding()) Morph(&picture, true);
        dc.BitBltAll(&picture, m_panel.x, m_panel.y);
    }
    // The sides show the page where it lies, shaded along the panel's edges.
    for (int i = 0; i < 2; ++i) {
        CZVRect strip;
        GetStripRect(&strip, i);
        if (strip.w <= 0 || strip.h <= 0) continue;
        std::unique_ptr<CDibDC> under = MakeUnderImage(strip, i);
        dc.BitBltAll(under.get(), strip.x, strip.y);
        SetSideImage(i, false, std::move(under));
    }
    m_frame = 0;
}

void COverlay::Morph(CDibDC* picture, bool opening) {
    const CZVRect whole(0, 0, m_main->GetWidth(), m_main->GetHeight());
    CZVDC dc(m_main);
    // The first frame: the anchor's shadow on the page, or the panel over the undarkened page.
    CZVRect shown = ExtentAt(opening ? 0 : 1000);
    if (opening)
        for (int i = 0; i < 2; ++i) ShowFrame(&dc, picture, shown, ChangedBand(shown, shown, i));
    else
        ShowFrame(&dc, picture, shown, whole);
    const uint32_t start = platform::GetTickCount();
    for (int progress = 0; progress < 1000;) {
        progress = EasedProgress(kMorphTime, platform::TicksSince(start));
        const CZVRect extent = ExtentAt(opening ? progress : 1000 - progress);
        if (extent == shown) {
            if (progress < 1000) platform::Sleep(1);
            continue;
        }
        // Only the bands the edges crossed change, with the shadow beside each edge.
        for (int i = 0; i < 2; ++i) ShowFrame(&dc, picture, extent, ChangedBand(shown, extent, i));
        shown = extent;
    }
}

void COverlay::ShowFrame(CZVDC* dc, CDibDC* picture, const CZVRect& extent, const CZVRect& area) {
    if (area.w <= 0 || area.h <= 0) return;
    dc->PushClip(&area);
    dc->BitBlt(area.x, area.y, m_background.get(), area.x, area.y, area.w, area.h);
    for (int i = 0; i < 2; ++i) {
        const CZVRect strip = StripBeside(extent, i);
        if (strip.w > 0 && strip.h > 0) DrawEdgeShadow(dc, strip, i);
    }
    if (extent.w > 0 && extent.h > 0)
        dc->BitBlt(extent.x, extent.y, picture, extent.x - m_panel.x, extent.y - m_panel.y, extent.w, extent.h);
    dc->PopClip();
    dc->PresentNow(area);
}

std::unique_ptr<CDibDC> COverlay::MakeUnderImage(CZVRect strip, int index) {
    auto under = std::make_unique<CDibDC>(strip.w, strip.h, strip.x, strip.y, true);
    under->BitBlt(0, 0, m_background.get(), strip.x, strip.y, strip.w, strip.h);
    DrawEdgeShadow(under.get(), CZVRect(0, 0, strip.w, strip.h), index);
    return under;
}

void COverlay::DrawEdgeShadow(CZVDC* dc, CZVRect strip, int index) {
    // The anchor's shadow lies along the panel's edge, on the side of the strip next to it.
    const int m = std::min(m_shadow, IsHorizontal() ? strip.w : strip.h);
    if (IsHorizontal())
        DrawAnchorShadow(
            dc,
            index == 0 ? CZVRect(strip.x + strip.w - m, strip.y, m, strip.h) : CZVRect(strip.x, strip.y, m, strip.h),
            index == 0 ? 3 : 1);
    else
        DrawAnchorShadow(
            dc,
            index == 0 ? CZVRect(strip.x, strip.y + strip.h - m, strip.w, m) : CZVRect(strip.x, strip.y, strip.w, m),
            index == 0 ? 2 : 0);
}

IdleResult COverlay::Step(bool busy) {
    if (busy) return IdleResult::kWorked;
    if (m_frame < 0 || m_frame >= kDimFrames) return IdleResult::kNothing;
    if (m_frame == 0) {
        bool made = false;
        for (int i = 0; i < 2; ++i) {
            if (m_dim[i] || !m_under[i]) continue;
            m_dim[i] = m_under[i]->Clone();
            if (!m_dim[i]) continue;
            m_dim[i]->Dim(CZVRect(0, 0, m_dim[i]->GetRequestedWidth(), m_dim[i]->GetHeight()));
            made = true;
        }
        if (made) m_startTick = platform::GetTickCount();
    }
    uint32_t tick = m_startTick;
    const int d =
        static_cast<int>(std::min<uint32_t>(platform::TicksSince(tick) * kDimFrames / kDimTime, kDimFrames - 1));
    if (d == m_frame) return IdleResult::kNothing;
    m_main->SetOffscreenPaint(true);
    CZVDC dc(m_main);
    m_frame = d;
    for (int i = 0; i < 2; ++i) PaintSide(&dc, i);
    m_main->SetOffscreenPaint(false);
    return IdleResult::kWorked;
}

void COverlay::PaintSide(CZVDC* dc, int index) {
    CZVRect strip;
    GetStripRect(&strip, index);
    CDibDC* under = m_under[index].get();
    CDibDC* dim = m_dim[index].get();
    if (!under || !dim) {
        if (CDibDC* image = dim ? dim : under) dc->BitBltAll(image, strip.x, strip.y);
        return;
    }
    // The side as far darkened as the shown frame: the under image blended over the dim one.
    std::unique_ptr<CDibDC> mix(dim->Clone());
    if (!mix) return;
    mix->BlendAll(under, 0, 0, kDimFrames - std::max(m_frame, 0));
    dc->BitBltAll(mix.get(), strip.x, strip.y);
}

void COverlay::Paint(CZVDC* dc) {
    for (int i = 0; i < 2; ++i) PaintSide(dc, i);
    if (CZVWindow* window = GetWindow()) window->Paint(dc, CZVWindow::Backdrop::kFill);
}

void COverlay::Leave() {
    if (!m_main) return;
    // A sliding panel shrinks back from the screen as the paint step leaves it: its window still
    // stands in front, so a button on it shows released on the picture that shrinks.
    if (IsSliding()) ShowMarkedBeforeFrames(*m_main);
    // Whatever the animation, what the overlay covered is given back as the tree paints it without
    // the panel; a sliding panel first shrinks back into its anchor line over that page, as it shows.
    m_background = m_main->PaintBeneathOverlay();
    CZVDC dc(m_main);
    if (IsSliding() && m_panel.w > 0 && m_panel.h > 0) {
        CDibDC picture(m_panel.w, m_panel.h, m_panel.x, m_panel.y, true);
        dc.CaptureTo(&picture, m_panel.x, m_panel.y);
        Morph(&picture, false);
    }
    const CZVRect covered = GetCoveredRect();
    dc.BitBlt(covered.x, covered.y, m_background.get(), covered.x, covered.y, covered.w, covered.h);
}

void COverlay::Close() {
    FreePictures();
    // Without a main window the owned panel goes at once.
    std::unique_ptr<CZVWindow> window = std::move(m_ownedWindow);
    if (window && m_main) m_main->DeleteLater(std::move(window));
}

CZVRect COverlay::GetCoveredRect() const {
    // A sliding panel darkens the sides and shades its anchor line: the whole window.
    if (IsSliding() && m_main) return CZVRect(0, 0, m_main->GetWidth(), m_main->GetHeight());
    return m_panel;
}

void COverlay::ForgetWindow() {
    m_borrowedWindow = nullptr;
    // The window is being destroyed already: the overlay only lets go of it.
    static_cast<void>(m_ownedWindow.release());
}
