#include "widgets/buttons/rockerswitchbutton.h"

#include <memory>

#include "gfx/dibdc.h"

CRockerSwitchButton::CRockerSwitchButton(CZVWindow* parent, IRockerSegmentRenderer& renderer, CZVRect rect, int command,
                                         int styleClass)
    : CZV3DButton(parent, rect, command, styleClass), m_renderer(renderer) {
    SetRaisedLevel(0);
}

// A rocker half is hit within its rectangle and its touch margins, whatever its picture's shape.
int CRockerSwitchButton::HitTest(int x, int y) {
    return CZVButton::HitTest(x, y);  // NOLINT(bugprone-parent-virtual-call)
}

void CRockerSwitchButton::RenderFace(bool pressed) {
    auto surface = std::make_unique<CDibDC>(m_width, m_height, ToRootX(0), ToRootY(0), true);
    if (!surface->GetBits()) return;
    CDibDC* face = surface.get();
    ReplaceFaceImage(pressed, std::move(surface));
    m_renderer.RenderSegment(this, face, pressed);
}
