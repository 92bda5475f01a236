#pragma once
// CHomePage: the page of main-menu command 5000, built wholly from the
// gateway's layout for the tablet's layout type: shaded horizontal bands
// (sections) and a list of control definitions placed into the band or
// control that contains them. While no gateway answers it shows
// "Looking For Gateway, Please Wait..." and asks the main window to build
// it again. The layout is waited for one query's time-out at a time: while
// it may still come the page waits on its timer (CHomeLayout), and builds
// itself once it is there.
#include <memory>
#include <optional>

#include "core/zvmsg.h"
#include "vistrel/pages/homelayout.h"
#include "vistrel/shell/pbase.h"

class CShadeWnd;
class CZVLabel;

class CHomePage final : public CPageBase {
public:
    static constexpr int kPageId = 5000;
    static constexpr int kTimerInterval = 1000;  // ms
    // What the page says while the gateway does not give it its layout.
    static constexpr const char* kWaitingText = "Looking For Gateway, Please Wait...";
    static constexpr int kMaxSections = 500;
    static constexpr int kWaitingFontSize = 22;
    static constexpr COLORREF kWaitingColour = 0xFFFFFF;

    CHomePage(CZVWindow* parent, CZVRect rect);
    ~CHomePage() override;

    void OnShow(bool show) override;
    void Paint(CZVDC* dc, Backdrop backdrop) override;
    // Also lets the top edge go: the next paint makes it anew in the style of the day.
    void FlushImageCache() override;
    // Each paint of the page fills its background (but that of a textured page of no colour):
    // nothing behind it shows.
    std::optional<CZVRect> GetOpaqueRect() override;
    // The page's timer builds the page once a layout that was still awaited came; otherwise it
    // does no work.
    void OnTimer() override;
    bool TimerNeedsWake() override { return m_layout != nullptr; }

    // Both layout questions, waited for one query's time-out at most, then the bands and
    // controls; 1 on success.
    int LoadPage();
    int ScaleY(int v) const { return static_cast<int>(int64_t{v} * m_height / 10000); }

private:
    // The bands and controls of the layout's answers once both came; 0 while they did not, and
    // for a broken count.
    int BuildLayout();
    // The bands of the answer, appended to built; 0 for a broken count.
    int LoadPageSections(CZVMSG& answer, CWindowList* built);
    void ShowWaiting();
    void DrawTopEdge(CZVDC* dc);

    // What the top edge's look is made of: an edge made for the same look is drawn again.
    struct TopEdgeLook {
        int width = 0;
        int bevel = 0;
        COLORREF menuFace = 0;
        COLORREF pageFace = 0;
        COLORREF pageBack = 0;
        bool texture = false;
        bool operator==(const TopEdgeLook&) const = default;
    };

    std::unique_ptr<CHomeLayout> m_layout;  // while the layout is awaited
    CZVLabel* m_waitingLabel = nullptr;
    // The top edge as last drawn and the look it was made for: a repaint draws it again rather
    // than making and rendering a new one.
    std::unique_ptr<CShadeWnd> m_topEdge;
    TopEdgeLook m_topEdgeLook;
};
