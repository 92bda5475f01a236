#pragma once
// CVolumeBar: the rocker of the volume control's bar form, whose face is a
// gauge that fills with the highlight colour up to the level.
#include <cstdint>
#include <vector>

#include "widgets/buttons/rockerswitch.h"

// The rocker of the bar form: its face is a gauge of the level.
class CVolumeBar : public CRockerSwitch {
public:
    CVolumeBar(CZVWindow* parent, CZVRect rect, int styleClass, int firstId, int lastId, bool vertical);

    // Stores a different level and, with redraw, repaints off screen.
    void SetLevel(int level, bool redraw);
    int GetLevel() const { return m_level; }
    bool IsVertical() const { return m_isVertical; }
    void Paint(CZVDC* dc, Backdrop backdrop) override;

protected:
    void DecorateSegment(CRockerSwitchButton* segment, CDibDC* face, bool pressed) override;

private:
    // One coverage byte a pixel of the whole face: the outline and the
    // margin band fully, the inside as the skins allow.
    void BuildMask();
    // Whether bar pixel (x, y) lies in the filled part of the gauge.
    bool IsFilled(int x, int y) const;

    int m_level = -1;
    bool m_isVertical;
    std::vector<uint8_t> m_mask;
};
