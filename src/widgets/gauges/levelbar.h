#pragma once
// CZVLevelBar: a value 0..100 shown as a filled, rounded bar with an
// optional caption (volume, dimmer, battery, progress). A touch sets a
// target: a tap animates the bar there itself, a hold keeps asking the
// parent to step the value up or down until it meets the target. It can
// also sweep a short band back and forth as a busy indicator. The track
// and the fill are bevelled buttons that are never in the tree; their
// face images are combined off screen.
#include <memory>
#include <optional>

#include "widgets/buttons/zv3dbutton.h"

class CZVLevelBar : public CZVWindow {
public:
    static constexpr int kAnimationStep = 4;       // levels a tick
    static constexpr int kAnimationInterval = 25;  // ms
    static constexpr uint32_t kTapTime = 250;      // ms
    static constexpr int kSweepInterval = 10;      // ms
    static constexpr int kSweepBand = 30;          // percent

    CZVLevelBar(CZVWindow* parent, CZVRect rect, int lookFlags, bool vertical);
    ~CZVLevelBar() override;

    void SetText(CZVString text, bool redraw) override;
    void OnPaint(CZVDC* dc) override;
    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    void OnTimer() override;

    virtual void SetFillColor(COLORREF colour);
    // Clamped to 0..100.
    virtual void SetLevel(int level, bool redraw);
    virtual int GetLevel();

    void SetCommandIds(int up, int down, int set, int repeatInterval);
    // -1 stops the sweep; 3 moves the band forwards, any other value backwards.
    void SetSweep(int direction);

    void SetCaptionSizeLimit(int size) { m_captionSizeLimit = size; }

protected:
    // Target from a touch at root x (y for a vertical bar), 0..100.
    int TouchLevel(int x, int y);
    bool IsTextured();
    void SendToParent(int id, int count);

    int m_level = -1;
    int m_captionSizeLimit = 16;
    COLORREF m_fillColor;
    int m_lookFlags;
    std::unique_ptr<CZV3DButton> m_barTrack;
    std::unique_ptr<CZV3DButton> m_fill;
    bool m_rising = false;
    uint32_t m_timerTick;
    int m_clickCommand = -1;
    int m_upCommand = -1;
    int m_downCommand = -1;
    int m_setCommand = -1;
    int m_repeatInterval = 25;
    int m_target = 0;
    uint32_t m_pressTick;
    bool m_tracking = false;
    bool m_animating = false;
    bool m_square = false;
    int m_sweepDirection = -1;
    int m_sweepPhase = 0;
    // Where the band that the sweep's last step showed starts, in percent; none while the bar
    // shows its level.
    std::optional<int> m_bandShown;
    bool m_contrastCaption = true;
    bool m_captionChanged = false;
    bool m_vertical;

private:
    friend struct CZVLevelBarTestPeer;

    // The bar filled from `from` to `to` percent.
    void Draw(CZVDC* dc, int from, int to);
    // The caption's colour over what lies under its middle while the fill
    // spans from..to percent: the fill colour, or else the back colour.
    COLORREF CaptionColor(int from, int to) const;
    void StyleKnob(CZV3DButton* part, COLORREF colour);
    std::unique_ptr<CZV3DButton> MakePart(COLORREF colour, bool fill);
    // The fill image trimmed to from..to along the bar, rounded at the ends.
    void TrimFill(CDibDC* fill, int s, int e, int length);
};
