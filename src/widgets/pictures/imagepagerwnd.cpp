/*
 * A touch released on the picture lays three buttons over its lower edge, and a press on one of
 * them comes back through OnCommand as a gateway message carrying m_itemId. m_barShown decides
 * where touches go; ShowBar sets it and starts the timer, HideBar clears it and stops the timer.
 * The bar goes away after a command or once its time is up.
 */
#include "widgets/pictures/imagepagerwnd.h"

#include <utility>

#include "core/messages/toolkitmessages.h"
#include "gfx/shellservices.h"
#include "platform/clock.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/pictures/thumbbuttonfactory.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

CImagePagerWnd::CImagePagerWnd(CZVWindow* parent, CZVRect rect, int styleClass, int margin, int itemId)
    : CDibWnd(parent, rect, styleClass), m_margin(margin), m_itemId(itemId) {}

int CImagePagerWnd::OnLButtonDown(int x, int y, int keys) {
    // While the bar shows, a touch goes to its buttons, not to the picture's held press.
    if (m_barShown) return CZVWindow::OnLButtonDown(x, y, keys);  // NOLINT(bugprone-parent-virtual-call)
    // Kept apart from the base's m_pressed: these handlers never call CDibWnd's, so a long hold
    // opens the bar and not the credits.
    m_pagerPressed = HitTest(x, y) != 0;
    return m_pagerPressed;
}

int CImagePagerWnd::OnLButtonUp(int x, int y, int keys) {
    if (m_barShown) return CZVWindow::OnLButtonUp(x, y, keys);  // NOLINT(bugprone-parent-virtual-call)
    const bool pressed = m_pagerPressed;
    m_pagerPressed = false;
    if (!pressed || !HitTest(x, y)) return 0;
    ShowBar();
    return 1;
}

void CImagePagerWnd::ShowBar() {
    static const char* const kCaptions[3] = {"Prev", "Del", "Next"};
    // At most 30 high, less in a low window: height 36 gives 26, height 100 gives 30.
    const int hb = m_height - 10 <= 30 ? m_height - 10 : 30;
    const CZVRect bar(m_margin + 1, m_height - m_margin - hb, m_width - 2 * m_margin - 1, hb);
    // Captions, ids and OnCommand's kMessages share this order, since the id minus kPrevId picks
    // the message.
    for (int i = 0; i < 3; ++i) {
        const CZVRect column = bar.Column(i, 3, 1);
        // The pager's picture is on the screen beneath the bar.
        CZV3DButton& button = AddChild(MakeThumbButton(this, column, kPrevId + i, kClassSmallButton,
                                                       Shell().GetScreen(), ToRootX(column.x), ToRootY(column.y)));
        button.SetFaceColor(MakeColor(0x32, 0x96, 0x32));
        button.SetTextColor(MakeColor(255, 255, 255));
        button.SetText(kCaptions[i], false);
        button.Show(true, true);
        button.Redraw();
        m_buttons[i] = &button;
    }
    m_barShown = true;
    m_shownTick = platform::GetTickCount();
    SetTimer(1000);
}

void CImagePagerWnd::HideBar() {
    for (CZV3DButton*& button : m_buttons) DestroyChild(std::exchange(button, nullptr));
    Redraw();
    m_barShown = false;
    KillTimer();
}

void CImagePagerWnd::OnTimer() {
    // Checked only when the timer fires, so the bar goes at the first tick at or past the limit.
    if (m_barShown && platform::TicksSince(m_shownTick) >= kBarShown) HideBar();
}

int CImagePagerWnd::OnCommand(int id) {
    static const uint16_t kMessages[3] = {ZVM_MEDIA_PREVIMAGE, ZVM_MEDIA_DELETEIMAGE, ZVM_MEDIA_NEXTIMAGE};
    if (id < kPrevId || id > kNextId) return 0;
    GatewayOf(this).Send(kMessages[id - kPrevId], {m_itemId});
    if (m_barShown) HideBar();
    return 1;
}
