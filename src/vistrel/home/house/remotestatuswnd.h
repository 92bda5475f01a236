#pragma once
// CRemoteStatusWnd (control type 187): one line at a time about the
// house's remotes ("Remote 1/2: Spa Side") and, on battery, the tablet's
// own charge. Each line stays 1500 ms, then the next slides up into its
// place over 100 ms, marked for repaint as it moves, at most once a kStepPace; the
// lines are rebuilt every second so the charge stays current. Each idle step
// asks the main loop to wake when the slide's next step, the slide's end or
// the hold's end is due (platform/wake.h), so that no slide stalls halfway
// and no line is held longer while the loop rests. The remotes are asked for
// at start, on every connection and whenever the gateway says they changed.
#include <string>
#include <vector>

#include "core/zvserver.h"
#include "platform/tablet/tabletwindow.h"
#include "widgets/window/zvwindow.h"

class CRemoteStatusWnd : public CZVWindow, public CSocketSink {
public:
    static constexpr uint32_t kRebuildInterval = 1000;  // ms
    static constexpr uint32_t kLineHold = 1500;         // ms
    static constexpr uint32_t kScrollTime = 100;        // ms
    // The shortest time between two steps of a slide: one refresh of the screen. A step for every
    // pixel would come faster than the screen refreshes, and each step costs the loop a wake.
    static constexpr uint32_t kStepPace = platform::TabletWindow::kRefreshMs;

    // What the gateway tells of a remote; only the name is shown.
    struct RemoteInfo {
        std::string first;
        std::string name;
        std::string third;
    };

    CRemoteStatusWnd(CZVWindow* parent, CZVRect rect, CZVServer& server);
    ~CRemoteStatusWnd() override;

    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;
    IdleResult OnIdle(bool busy) override;
    // Draws the line as the slides left it, over what the paint put beneath the window.
    void OnPaint(CZVDC* dc) override;

private:
    friend struct CRemoteStatusWndTestPeer;

    // The battery line (when off AC power), then one line per remote.
    void RebuildLines();
    void AskRemotes();
    void ReadRemotes(CZVMSG* message);
    // The offset of a slide elapsed milliseconds in: how far the lines have moved up.
    int OffsetAt(uint32_t elapsed);
    // Marks the step of a slide elapsed milliseconds in for repaint; nothing when it would look as
    // the last one.
    void MarkStep(uint32_t elapsed);
    void StartNextLine();
    // The line that slides in next, or the one shown once its slide ended.
    std::string NextLine() const;
    // The two lines moved `offset` pixels up over what `dc` shows beneath the window, drawn on it.
    void DrawLines(CZVDC* dc, int offset, const std::string& upper, const std::string& lower);
    // Milliseconds after the step tick at which the line next needs an idle step: the next
    // offset of a slide (a step pace after the last step at the soonest), the slide's end, or
    // the end of the hold.
    uint32_t NextDue();

    std::vector<RemoteInfo> m_remotes;
    std::vector<std::string> m_lines;
    uint32_t m_rebuildTick;
    int m_lastOffset = 0;
    std::string m_shownText;
    size_t m_lineIndex = 0;
    bool m_scrolling = false;
    uint32_t m_stepTick;
};
