#pragma once
// CGatewayPanel: an area the gateway fills with its own controls, a plain
// panel whose controls it sends for a panel id.
#include "core/zvmsg.h"
#include "widgets/window/zvwindow.h"

class CGatewayPanel : public CZVWindow {
public:
    // Loads nothing: a subclass loads its own list.
    static constexpr int kNoPanel = 0x7FFF;

    // Asks the gateway for the panel's controls at once (a blocking,
    // cached query); a failed query leaves the panel empty.
    CGatewayPanel(CZVWindow* parent, CZVRect rect, int styleClass, int panelId, int argument);

    // Builds a count-prefixed list of control records, each value scaled
    // to the panel's size on its own.
    void LoadControls(CZVMSG* message);

protected:
    int m_fontOverride = 0;  // 0: each record's own font size
};
