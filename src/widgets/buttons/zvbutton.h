#pragma once
// CZVButton: the toolkit's push button. It takes the mouse capture while
// pressed, sends commands for press, release, click and double click,
// repeats its click while held, plays the style's sounds, places an optional
// icon beside or around its caption, and defers its repaints while the main
// window blocks input. Its face is a flat bevelled box.
#include <cstdint>
#include <memory>

#include "widgets/buttons/buttonicon.h"
#include "widgets/buttons/iconchoice.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/zvwindow.h"

class CSoundClip;

// Look-flag bits.
enum : int {
    kLookNoFace = 0x2,        // face and caption not drawn, no opaque rectangle
    kLookNoTouchPaint = 0x4,  // no repaint on touch, no flash after a release command
};

class CZVButton : public CZVWindow {
public:
    static constexpr int kNamedIconKind = 22;

    CZVButton(CZVWindow* parent, CZVRect rect, int clickId, int styleClass);
    ~CZVButton() override;

    // ---- window operations
    void GetInnerRect(CZVRect* out) override;
    // Touch margins widen the area; one pixel more on the right and bottom.
    int HitTest(int x, int y) override;
    void OnPaint(CZVDC* dc) override;
    // Takes the colour as its face: over a video window, the grey that leaves the picture unchanged,
    // so that only the bevel and the caption change the picture's brightness.
    void OnFaceColorChanged(COLORREF colour) override { SetFaceColor(colour); }
    int OnMouseMove(int, int, int) override { return 0; }
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    void OnTimer() override;

    // ---- added by the button
    // Whether the button shows a press held on it with its pressed face: a press and its release
    // mark the button for repaint, and every paint while the press is held draws the pressed face.
    virtual bool ShowsPressedFace() const { return m_paintPressedOnPress; }
    // 0 without an icon.
    virtual int DrawIcon(CZVDC* dc, COLORREF colour);
    // The window that draws the icon again once it has loaded.
    virtual CPaintWindow* GetIconOwner() { return this; }
    virtual void GetIconRect(CZVRect* out);
    virtual COLORREF GetPressedTextColor();
    virtual COLORREF GetDisabledTextColor();

    int GetCommandId() const { return m_clickId; }
    void SetPressIds(int pressId, int releaseId) {
        m_pressId = pressId;
        m_releaseId = releaseId;
    }
    void SetDoubleClickId(int id) { m_doubleClickId = id; }
    // An empty name removes the sound.
    void SetPressSound(const CZVString& name);
    void SetClickSound(const CZVString& name);
    void ClearSounds();
    void SetAutoRepeat(bool on) { m_autoRepeat = on; }
    // Intervals of 0 become 1; the current interval starts at the initial one.
    void SetRepeatTiming(uint16_t initial, uint16_t final, uint16_t delay, uint16_t rampTime);
    void EnsureIcon();
    // colour null: the face colour scaled by 0.75.
    void SetIconKind(int kind, const COLORREF* colour);
    // A layout of 0 or more replaces the icon layout.
    void SetIconName(const CZVString& name, int layout);
    void SetIcon(const CZVIconChoice& spec);
    void RefreshIcon();
    CButtonIcon* GetIcon() const { return m_icon.get(); }
    void SetIconLayout(int layout) { m_iconLayout = static_cast<uint8_t>(layout); }
    // Moves the centred icon by percents of the button's width and height.
    void SetIconOffset(int x, int y) {
        m_iconOffsetX = static_cast<int16_t>(x);
        m_iconOffsetY = static_cast<int16_t>(y);
    }
    bool IsPressed() const { return m_pressed; }
    void* GetItemData() const { return m_itemData; }
    void SetItemData(void* data) { m_itemData = data; }
    void SetTouchMargins(int left, int top, int right, int bottom);
    void SetPaintPressedOnPress(bool on) { m_paintPressedOnPress = on; }
    // Plays the style's press sound.
    static void PlayClickSound();

protected:
    // Ends a press without a command: capture, flag and timer go.
    void DropPress();
    // The caption in the state's colour (pressed, disabled or plain), in the
    // window's text font (GetTextFont), sized and cut to the width with "..."
    // in that font when it is one line; nothing when hidden or when the icon
    // takes the whole face.
    void PaintCaption(CZVDC* dc, bool pressed);
    bool HasTouchMargin() const {
        return m_marginTop > 0 || m_marginBottom > 0 || m_marginLeft > 0 || m_marginRight > 0;
    }

    int m_lookFlags = 0;
    bool m_pressed = false;
    bool m_inside = false;
    bool m_paintPressedOnPress = false;
    int m_pressId = kNoCommand;
    int m_releaseId = kNoCommand;
    int m_clickId;
    int m_doubleClickId = kNoCommand;
    bool m_captionHidden = false;
    bool m_autoRepeat = false;
    uint32_t m_lastRepeatTick = 0;
    uint32_t m_repeatStartTick = 0;
    uint16_t m_initialInterval = 500;
    uint16_t m_finalInterval = 500;
    uint16_t m_delay = 500;
    uint16_t m_rampTime = 0;
    uint16_t m_currentInterval = 500;
    CSoundClip* m_pressSound = nullptr;
    CSoundClip* m_clickSound = nullptr;
    uint32_t m_lastClickTick;
    uint32_t m_pressTick;
    void* m_itemData = nullptr;
    int m_marginTop = 0;
    int m_marginBottom = 0;
    int m_marginLeft = 0;
    int m_marginRight = 0;
    std::unique_ptr<CButtonIcon> m_icon;
    int16_t m_iconOffsetX = 0;
    int16_t m_iconOffsetY = 0;
    uint8_t m_iconLayout = kIconCentred;

private:
    friend struct CZVButtonTestPeer;

    void DrawPressed(CZVDC* dc);
    void DrawReleased(CZVDC* dc);
    // The caption as last fitted to the width; the caption itself is kept.
    CZVString m_shownCaption;
    // The caption's font size, measured again only when the caption or its room changes.
    CKeptFittingSize m_captionSize;
    // The repeat's interval and count for now; false while nothing is due.
    bool RepeatDue(int* count);
};
