#pragma once
// CVolumeBarPanel: the bar form of the volume control, the value line over
// the gauge.
#include "widgets/window/zvwindow.h"

class CVolumeBar;
class CZVLabel;

// The bar form's panel: the value line over the gauge.
class CVolumeBarPanel : public CZVWindow {
public:
    CVolumeBarPanel(CZVWindow* parent, CZVRect rect, int styleClass, bool compact);

    void SetLevel(int value, bool muted, bool redraw);
    CVolumeBar* GetBar() const { return m_bar; }

private:
    CVolumeBar* m_bar = nullptr;
    CZVLabel* m_valueLabel = nullptr;
};
