#pragma once
// The radio's Now Playing rows as a user reads them: a caption, the value beside it and, on some
// rows, a meter of lamps.
#include <string>
#include <vector>

#include "support/lampmeter_peer.h"
#include "support/png_image.h"
#include "support/window_search.h"
#include "widgets/gauges/lampmeter.h"
#include "widgets/text/zvlabel.h"

namespace radiotest {

// The value label beside the page's caption label that reads `caption`, or null.
inline CZVLabel* ValueBeside(CZVWindow* page, const std::string& caption) {
    const std::vector<CZVLabel*> labels = testsupport::FindWindows<CZVLabel>(page);
    for (size_t i = 0; i + 1 < labels.size(); ++i)
        if (labels[i]->GetText().GetAnsi() == caption) return labels[i + 1];
    return nullptr;
}

// The text of that value label, or "" where the page shows no such caption.
inline std::string ValueTextBeside(CZVWindow* page, const std::string& caption) {
    CZVLabel* value = ValueBeside(page, caption);
    return value ? value->GetText().GetAnsi() : std::string();
}

// The lamps lit on the meter in the row of the page's caption that reads `caption`, or -1 where the
// row shows no meter.
inline int MeterBeside(CZVWindow* page, const std::string& caption) {
    CZVLabel* label =
        testsupport::ChildOf<CZVLabel>(page, [&](CZVWindow* window) { return caption == window->GetText().GetAnsi(); });
    if (!label) return -1;
    const int middle = label->GetY() + label->GetHeight() / 2;
    CLampMeter* meter = testsupport::ChildOf<CLampMeter>(page, [&](CZVWindow* window) {
        return window->GetY() <= middle && middle < window->GetY() + window->GetHeight();
    });
    return meter ? CLampMeterTestPeer::Lit(*meter) : -1;
}

// The lowest row of the screen within the window's area that shows ink (a pixel other than the
// area's top-left one, its ground), or -1 for none: the line a label's text stands on.
inline int InkBottom(const testsupport::Image565& screen, CZVWindow& window) {
    const CZVRect area = window.GetRootArea();
    const uint16_t ground = screen.At(area.x, area.y);
    for (int y = area.y + area.h - 1; y >= area.y; --y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (screen.At(x, y) != ground) return y;
    return -1;
}

}  // namespace radiotest
