#pragma once
// CZVCheckButton: a bevelled button with a checked state, shown by a third
// face in the selection colour; the change between the looks may be
// animated, the button may blink, and owners can hold or lock it.
#include "widgets/buttons/zv3dbutton.h"

class CZVCheckButton : public CZV3DButton {
public:
    static constexpr int kLevels = 8;
    static constexpr int kAnimationMs = 250;
    static constexpr int kBlinkMs = 500;

    CZVCheckButton(CZVWindow* parent, CZVRect rect, int clickId, int styleClass);
    ~CZVCheckButton() override;

    // ---- overrides
    void OnFaceColorChanged(COLORREF colour) override;
    void Enable(bool enable, bool redraw) override;
    void OnPaint(CZVDC* dc) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    void OnTimer() override;
    IdleResult OnIdle(bool busy) override;
    void FlushImageCache() override;
    COLORREF GetHighlightColor() override { return m_checked ? kHighlightColor : 0x6464FF; }
    COLORREF GetPressedTextColor() override;
    CZVCheckButton* AsCheckButton() override { return this; }
    void CopyLookFrom(CZV3DButton* other) override;
    void FreeImages() override;
    void DrawFace(CZVDC* dc, bool pressed) override;

    // ---- added by the check button
    virtual CDibDC* GetCheckedImage();
    virtual CDibDC* GetCheckedImageOrDefault();
    virtual void RenderCheckedFace();

    bool GetCheck() const { return m_checked; }
    // Checks or clears the button; with redraw, a shown button marks itself for the paint step
    // (and fades from one look to the other where the style animates), else it shows with the
    // button's next paint.
    void SetCheck(bool checked, bool redraw);
    void SetBlink(bool on);
    void SetHeld(bool held) { m_held = held; }
    bool IsHeld() const { return m_held; }
    void SetLocked(bool locked) { m_locked = locked; }
    void SetStaysChecked(bool on) { m_staysChecked = on; }
    COLORREF GetCheckedColor() const { return m_checkedColor; }
    // The face's colour while checked (a lamp's colour).
    void SetCheckedColor(COLORREF colour) { m_checkedColor = colour; }

protected:
    // Takes the state with the change's animation already at its end.
    void SetCheckAtEnd(bool checked) {
        m_checked = checked;
        ShowStateWhole();
    }

private:
    friend struct CZVCheckButtonTestPeer;

    void DeleteRenderings();
    // The fade's level of the state's own look: 0 unchecked, kLevels checked.
    int EndLevel() const { return m_checked ? kLevels : 0; }
    // Ends any fade: the button's paint shows its state's own look.
    void ShowStateWhole();
    // The whole button painted unchecked or checked, for the animation.
    CDibDC* Rendering(bool checked);
    int AnimationStep();
    // Paints face and caption as they are now, into a surface or the screen: pressed while held,
    // or while a finger presses it (fingerPressed).
    void PaintNow(CZVDC* dc, bool fingerPressed);
    // The look of the state the button is in, drawn blended where the host blends.
    void PaintSettled(CZVDC* dc, bool fingerPressed);
    // The blend of the unchecked and the checked look at the fade's level.
    void PaintFadeLevel(CZVDC* dc);

    std::unique_ptr<CDibDC> m_checkedImage;
    std::unique_ptr<CDibDC> m_unskinnedChecked;
    bool m_checked = false;
    bool m_held = false;
    bool m_locked = false;
    bool m_staysChecked = false;
    bool m_blinking = false;
    bool m_blinkPhase = true;
    uint32_t m_animationTick;
    // The fade: its direction (1 towards the checked look, -1 away from it, 0 none), the level it
    // has come to and the level it started from at m_animationTick. At rest the level is
    // EndLevel(), which the paint shows.
    int m_direction = 0;
    int m_level = 0;
    int m_fadeFrom = 0;
    std::unique_ptr<CDibDC> m_uncheckedRendering;
    std::unique_ptr<CDibDC> m_checkedRendering;
    COLORREF m_checkedColor;
    bool m_checkedStale = false;
};
