#pragma once
// CCommandRelay: a plain area inside a captioned panel that hands its
// buttons' commands, with their repeat counts, straight to the page that
// handles them (the panel between would drop the counts).
// CaptionPanelBody: where such an area goes in a captioned panel.
#include <algorithm>

#include "widgets/regions/rregion.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/zvwindow.h"

class CCommandRelay : public CZVWindow {
public:
    CCommandRelay(CZVWindow* parent, CZVRect rect, CZVWindow* target)
        : CZVWindow(parent, rect, parent->GetStyleClass()), m_target(target) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
    int OnChildCommand(int id, int count) override { return m_target->OnChildCommand(id, count); }

private:
    CZVWindow* m_target;
};

// The body of a captioned panel (CSubPanel::CreateCaptionPanel): inside its
// rounded edge and below its caption band.
inline CZVRect CaptionPanelBody(CRRegion* panel) {
    CZVRect client, content;
    panel->GetClientRect(&client);
    panel->GetContentRect(&content);
    const int top = std::max(content.y, client.y + PickByScreenHeight(*panel, kSmallScreen, 20, 30));
    return CZVRect(content.x, top, content.w, content.y + content.h - top);
}
