#pragma once
// CWebLogoWnd: the logo at the web page's bar's right end: the gateway's
// "I_LOGO" on a raised box, with a ring of coloured marks that runs round it
// while the viewer is busy.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/dibdc.h"
#include "widgets/window/zvwindow.h"

class CZVIcon;

class CWebLogoWnd : public CZVWindow {
public:
    static constexpr COLORREF kBusyColour = 0x320000;

    CWebLogoWnd(CZVWindow* parent, CZVRect rect);
    ~CWebLogoWnd() override;

    void OnPaint(CZVDC* dc) override;
    // Shows the ring running round the logo while the viewer is busy, the logo alone otherwise.
    void ShowBusy(bool busy);
    // Moves the running ring one step on.
    void AnimateStep();

    int GetPointCount() const { return static_cast<int>(m_ring.size()); }

private:
    friend struct CWebLogoWndTestPeer;

    struct Point {
        int x;
        int y;
    };
    void DrawFace(CZVDC* dc, COLORREF fill);
    // The ring at its current step round the logo on the busy face, made on the first use.
    void DrawRing(CZVDC* dc);
    void BuildRing();
    void BuildColours();
    int StepBack(int index) const;

    std::unique_ptr<CZVIcon> m_icon;
    std::unique_ptr<CDibDC> m_busyFace;
    bool m_busy = false;
    int m_radius;
    std::vector<Point> m_ring;
    int m_start = 0;
    std::vector<uint16_t> m_colours;
};
