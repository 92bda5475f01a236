#pragma once
// CSlideShow: the pictures that the gateway serves to the idle screen, one
// after another, each with the date and time under it and, when the
// settings ask for them, Previous, Next and Pause buttons: beside the date, or
// on a row above it where the room beside it is too narrow for their captions.
// The buttons are drawn into the slide and hit-tested here; they are never in
// the window tree.
#include <array>
#include <cstdint>
#include <memory>

#include "core/zvmsg.h"
#include "gfx/dibdc.h"
#include "vistrel/shell/pagecommands.h"

class IIdleHost;
class CTabletSettings;
class CZVServer;

// The picture message's size {i32 width, i32 height}: true when it is read
// and fits within maxWidth x maxHeight; the JPEG bytes follow it.
bool ReadSlideSize(CZVMSG* message, int maxWidth, int maxHeight, int* width, int* height);
class CZV3DButton;

class CSlideShow {
public:
    static constexpr uint32_t kStartDelay = 60000;    // ms after a touch before slides show
    static constexpr uint32_t kArrivalLimit = 60000;  // ms a requested slide may take
    static constexpr uint32_t kExitWait = 10000;      // ms the idle screen's end waits for one
    static constexpr int kBarHeight = 30;             // the progress bars at the bottom
    static constexpr int kButtonHeight = 28;

    CSlideShow(IIdleHost& owner, const CTabletSettings& settings);
    ~CSlideShow();

    // The idle screen starts: nothing awaited, and no slide before kStartDelay.
    void Start();
    // A picture {i32 width, i32 height, JPEG bytes} for the idle screen.
    void Show(CZVMSG* message);
    // The gateway has no picture to give: the next is asked for.
    void OnPictureEnd() { Request(+1); }
    // A picture came while no idle screen shows it: no longer waited for.
    void OnPictureArrived();
    // 2000, 2001, 2002.
    void DoCommand(int id);
    // While the idle screen lasts, one step: a slide when it is due, and the
    // date of the slide shown anew once its minute has passed. false when a
    // slide stayed away too long (the caller drops the connection).
    bool Step();
    // The idle screen ends: the buttons go, and a slide on its way is waited
    // for with "Please Wait..." on the screen, at most kExitWait after it was
    // asked for and at most one query's time-out after the end began: a
    // gateway that does not answer holds the touch no longer than a query.
    // A gateway that the server holds to be silent (CZVServer::IsHoldingQueries)
    // is not waited for, and one that leaves the slide unanswered is held to be
    // silent, as after a query that timed out: what follows the touch (the
    // page's own questions) does not wait for it a second time.
    void Stop();

    // A touch on the idle screen; true when a button took it.
    bool OnLButtonDown(int x, int y);
    bool OnLButtonUp(int x, int y);
    // Keys on the idle screen on mains power: Left, Right and Return.
    void OnKeyDown(int key);
    // true when the key was the slideshow's.
    bool OnKeyUp(int key);

    bool HasButtons() const { return m_date != nullptr; }
    // A touch ended the decoding or the transition: the idle screen is to end.
    bool TakeLeaveRequest();

private:
    friend struct CSlideShowTestPeer;

    // Asks for the next (+1) or previous (-1) slide and the new-message
    // count; false when it cannot be sent.
    bool Request(int direction);

    // The date, Prev, Next and Pause; null for those not shown.
    std::array<CZV3DButton*, 4> Buttons() const;
    // The buttons go, and with them the slide kept for the date's redrawing.
    void DeleteButtons();
    // The date with the gateway's time, and the buttons beside or above it, made over the slide
    // without buttons and painted onto the target; the next redraw falls due at the next minute.
    void DrawDateAndButtons(CDibDC& slide, CDibDC& target);
    // Once the minute the date shows has passed: the buttons' band of the screen afresh.
    void RedrawDateOnTheMinute();
    // The date's top, and that of the row of three above it where they do not fit beside it.
    int DateTop() const;
    int RowAboveDateTop() const;
    void MakeButtons(CDibDC& surface, int dateWidth);
    // The narrowest that Prev, Next and Pause may be: each caption whole at a readable size.
    static int SmallestButtonWidth(CDibDC& surface);
    // The button a touch at (x, y) is for, or null.
    CZV3DButton* ButtonAt(int x, int y);
    // A button over the slide's piece beneath it.
    std::unique_ptr<CZV3DButton> MakeButton(CDibDC& slide, CZVRect rect, int id, COLORREF face, COLORREF caption,
                                            const char* text);
    // Face, icon and caption at the button's place.
    static void PaintButton(CDibDC& dc, CZV3DButton* button, bool pressed);
    // On the screen.
    void DrawButton(CZV3DButton* button, bool pressed);
    // The date's envelope, drawn while it was still on its way, now that it came.
    void DrawArrivedIcon();
    // The highest top of the buttons shown; the window's height when there are none.
    int ButtonsTop();
    // A bar from top to the window's bottom.
    void DrawWorking(const char* text, int top);
    void Present();
    // Stop's wait for the slide on its way.
    void WaitForSlide(CZVServer& server);

    IIdleHost& m_owner;
    const CTabletSettings& m_settings;
    bool m_waiting = false;
    bool m_paused = false;
    bool m_shown = true;  // cleared by Previous and Next: their slide comes without the transition
    bool m_leave = false;
    bool m_iconAwaited = false;  // the date's envelope was drawn before it came
    uint32_t m_requestTick;
    uint32_t m_lastSlide;
    uint32_t m_lastTouch;
    uint32_t m_dateDrawnTick = 0;
    uint32_t m_dateLasts = 0;  // ms from m_dateDrawnTick to the next minute of the gateway's clock
    // The slide shown, without its buttons; null while none is shown.
    std::unique_ptr<CDibDC> m_slide;
    std::unique_ptr<CZV3DButton> m_date;
    std::unique_ptr<CZV3DButton> m_previous;
    std::unique_ptr<CZV3DButton> m_next;
    std::unique_ptr<CZV3DButton> m_pause;
};
