#pragma once
// CRockerSwitchButton: one segment of a rocker switch, a bevelled button
// whose face its switch cuts from the whole switch's rendering. Beside it
// IRockerSegmentRenderer, the narrow face of the switch that owns it: the one
// call a segment makes of its switch.
#include "widgets/buttons/zv3dbutton.h"

class CDibDC;
class CRockerSwitchButton;

class IRockerSegmentRenderer {
public:
    // Renders the segment's face onto the surface (segment coordinates).
    virtual void RenderSegment(CRockerSwitchButton* segment, CDibDC* surface, bool pressed) = 0;

protected:
    ~IRockerSegmentRenderer() = default;
};

class CRockerSwitchButton : public CZV3DButton {
public:
    // A child of `parent`, its face rendered by `renderer`, the switch both are.
    CRockerSwitchButton(CZVWindow* parent, IRockerSegmentRenderer& renderer, CZVRect rect, int command, int styleClass);

    int HitTest(int x, int y) override;
    void RenderFace(bool pressed) override;

private:
    IRockerSegmentRenderer& m_renderer;
};
