/*
 * Steers a video window's camera with four arrow buttons and lights the directions passed to
 * OnCameraMoves. The order left, right, up, down runs through the icons, cells, button ids and
 * flags, so a change to one must be made in all.
 */
#include "vistrel/media/video/arrowpad.h"

#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/style/setserver.h"

namespace {

constexpr int kGap = 2;
constexpr const char* kIcons[4] = {
    "TRANSPORT\\ICON32_LEFT_ARROW_GREEN",
    "TRANSPORT\\ICON32_RIGHT_ARROW_GREEN",
    "TRANSPORT\\ICON32_UP_ARROW_GREEN",
    "TRANSPORT\\ICON32_DOWN_ARROW_GREEN",
};

}  // namespace

CArrowPad::CArrowPad(CZVWindow* parent, CVideoWnd* video, CZVRect rect)
    : CZVWindow(parent, rect, kClassPage), m_video(video) {
    if (parent) TakeParentFace();
    SetShape(m_height / 4, m_height / 6, 0);
    CZVRect client;
    GetClientRect(&client);
    // Left and right take the outer thirds at full height; the middle third is split, with up
    // above down.
    const CZVRect middle = client.Column(1, 3, kGap);
    const CZVRect cells[4] = {client.Column(0, 3, kGap), client.Column(2, 3, kGap), middle.Row(0, 2, kGap),
                              middle.Row(1, 2, kGap)};
    for (int i = 0; i < 4; ++i) {
        // Counting up from kLeftId needs the four ids to be consecutive in this order, since
        // OnCommand tells the buttons apart by them.
        m_buttons[i] = AddIconButton(this, cells[i], kLeftId + i, kClassMediumButton, kIcons[i], kIconOverFace);
        m_buttons[i]->SetFontSize(client.h / 3);
    }
}

int CArrowPad::OnCommand(int id) {
    if (!m_video) return 0;
    switch (id) {
    case kLeftId: return m_video->CameraLeft();
    case kRightId: return m_video->CameraRight();
    case kUpId: return m_video->CameraUp();
    case kDownId: return m_video->CameraDown();
    default: return 0;
    }
}

void CArrowPad::OnCameraMoves(bool left, bool right, bool up, bool down) {
    // Mixed anew on each call, so the buttons follow the current face and style colours.
    const COLORREF base = MixColors(GetFaceColor(), CSetServer::CurrentStyleColor(kClassSmallButton, 0), 0.5);
    const COLORREF lit = ScaleColor(1.5, base);
    const bool on[4] = {left, right, up, down};
    for (int i = 0; i < 4; ++i) {
        m_buttons[i]->SetFaceColor(on[i] ? lit : base);
        m_buttons[i]->Redraw();
    }
}
