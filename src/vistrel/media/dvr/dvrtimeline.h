#pragma once
// CDvrTimeline: the DVR page's time line. It shows where the recorder holds
// recordings (a clip map the gateway sends for the stretch shown and a
// screen's width either side) and where playback is; dragging the play
// marker stops playback and seeks to where the finger leaves it.
#include <memory>

#include "gfx/alphadibdc.h"
#include "vistrel/media/dvr/clipmap.h"
#include "widgets/timeline/timeview.h"

class CDvrTimeline : public CTimeView {
public:
    static constexpr int kGraphLeft = 75;
    static constexpr int kEdgeFollow = 10;  // pixels from an edge at which the window follows playback

    // What the time line asks of the page that plays the recorder.
    class Player {
    public:
        virtual ~Player() = default;
        // Asks the gateway for the recorder's clip map of the stretch, in `cells` cells of
        // `cellMinutes` each; the answer comes back through OnClips.
        virtual void SendClipRequest(int cells, int cellMinutes, const CZVTime& from, const CZVTime& to) = 0;
        // The time window changed: the speed slider's reach follows it.
        virtual void SetSpeedRange(bool redraw) = 0;
        // The marker was grabbed: playback stops while it moves.
        virtual void StopPlayback() = 0;
        // The marker was dragged to the time.
        virtual void OnSeek(const CZVTime& time) = 0;
    };

    CDvrTimeline(CZVWindow* parent, CZVRect rect, Player& player);

    // Asks for the clips of the stretch shown and a screen's width either side.
    void Reload();
    void RequestClips(const CZVTime& from, const CZVTime& to);
    void OnClips(CZVMSG& message);
    void SetPlayPosition(const CZVTime& time, int kind);

    int GetGraphLeft() override { return kGraphLeft; }
    void LoadTimeRange(const CZVTime& start, const CZVTime& end) override;
    void SetTimeRange(const CZVTime& start, const CZVTime& end, bool redraw) override;
    int HandleZoomIn() override;
    CZVTime GetMaxTime(int spanMinutes) const override;
    CZVTime GetMinTime(int spanMinutes) const override;
    void DrawData(CZVDC* dc, int top, int bottom) override;
    // The background alone: the clips' band covers every row but the top one, where the day
    // bands and hour lines would show as a stray line with ticks.
    void DrawTimeGrid(CZVDC* dc, int top, int bottom, bool withLines, COLORREF colour) override;
    void DrawClips(CZVDC* dc, int top, int bottom, bool withMarker);

    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    IdleResult OnIdle(bool busy) override;

    const CZVTime& GetPlayPosition() const { return m_playPosition; }
    bool IsRequestPending() const { return m_requestPending; }
    bool IsDragging() const { return m_dragging; }
    // The colour a cell value is drawn in; the background for values without one.
    COLORREF CellColour(int value) const;

private:
    friend struct CDvrTimelineTestPeer;

    COLORREF GetBackgroundColour() const;
    void DrawMarker(CZVDC* dc, int top, int bottom);
    // The marker's picture in the colour, made anew only when its colour or size changes.
    CAlphaDibDC* MarkerImage(COLORREF colour);
    int MarkerWidth() const { return 2 * (m_height - GetBottomMargin() - 3); }
    int MarkerHeight() const { return m_height - GetBottomMargin() - 7; }
    int MarkerX() { return TimeToX(m_playPosition); }

    Player& m_player;
    CClipMap m_clips;
    CZVTime m_mapStart;
    int m_cellSpan = 1;
    CZVTime m_earliest;
    CZVTime m_kept;
    bool m_requestPending = false;
    CZVTime m_requestedFrom;
    CZVTime m_requestedTo;
    CZVTime m_playPosition;
    std::unique_ptr<CAlphaDibDC> m_markerImage;
    COLORREF m_markerColour = 0;
    int m_markerImageWidth = 0;
    int m_markerImageHeight = 0;
    int m_markerKind = -1;
    int m_grabOffset = 0;
    bool m_dragging = false;
};
