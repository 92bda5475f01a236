#pragma once
// CRockerSwitch: a pill-shaped rocker cut into segments, each a bevelled
// button with its own command. Every segment's face is cut from one
// rendering of the whole switch, with a groove between neighbours.
#include <memory>
#include <vector>

#include "widgets/buttons/rockerswitchbutton.h"
#include "widgets/buttons/zv3dbutton.h"

class CRockerSwitch : public CZVWindow, private IRockerSegmentRenderer {
public:
    // vertical: segments stacked with the first at the bottom; else side by
    // side with the first at the left. Segments between the first and the
    // last send no command.
    CRockerSwitch(CZVWindow* parent, CZVRect rect, int styleClass, int firstCommand, int lastCommand, bool vertical,
                  int segmentCount);
    ~CRockerSwitch() override;

    CRockerSwitchButton* GetSegment(int index);
    int GetSegmentCount() const { return static_cast<int>(m_segments.size()); }
    // Sides of the segment that meet a neighbour: 0x4 top, 0x8 bottom,
    // 0x2 right, 0x1 left.
    virtual int GetSegmentEdges(int index);
    CZV3DButton* CreateWholeButton();

    // A rectangle (switch coordinates) punched transparent into the faces.
    void SetCutOut(CZVRect rect, int radius) {
        m_cutOut = rect;
        m_cutOutRadius = radius;
    }
    void SetBaseSurfaceLook(bool on) { m_baseSurfaceLook = on; }

protected:
    // Draws over a segment's freshly rendered face (segment coordinates);
    // the switch adds nothing.
    virtual void DecorateSegment(CRockerSwitchButton*, CDibDC*, bool) {}

private:
    friend struct CRockerSwitchTestPeer;

    // Renders the segment's face, cut from the whole switch's, onto the surface.
    void RenderSegment(CRockerSwitchButton* segment, CDibDC* surface, bool pressed) override;
    // Glosses the two halves of the whole face apart, once per face.
    void GlossHalves(CDibDC* face, bool pressed);
    void AddGrooves(CRockerSwitchButton* segment, int edges, CDibDC* surface);

    std::vector<CRockerSwitchButton*> m_segments;
    // The whole pill's face, cut into the segments' faces; kept out of the children.
    std::unique_ptr<CZV3DButton> m_whole;
    bool m_glossed[2] = {false, false};
    CZVRect m_cutOut;
    int m_cutOutRadius = 0;
    bool m_vertical;
    bool m_baseSurfaceLook = false;
};
