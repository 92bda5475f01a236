#pragma once
// CSourceRadioWnd: the source selector that shows "Off" and the zone's
// sources in one row of radio options.
#include "vistrel/media/audio/sourceselwnd.h"

class CRRegionRadio;

class CSourceRadioWnd : public CSourceSelWnd {
public:
    CSourceRadioWnd(CZVWindow* parent, CZVRect rect, int commandId) : CSourceSelWnd(parent, rect, commandId) {}

    void Build(const CAudioZone* zone) override;
    void SetSelection(int sourceId, int detail, bool redraw) override;
    int OnCommand(int id) override;

    CRRegionRadio* GetRegion() const { return m_region; }

private:
    CRRegionRadio* m_region = nullptr;
};
