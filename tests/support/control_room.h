#pragma once
// Whether a page gives every control it shows a place of its own on the screen.
#include <functional>
#include <string>
#include <vector>

#include "gfx/zvrect.h"
#include "support/shell_fixture.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/window/zvwindow.h"

namespace vistreltest {

// Every control the page shows that reaches out of `area` (in the screen's coordinates) or has no
// room at all, each named by its class and caption; a tab its row pages out of view is not shown.
inline std::vector<std::string> ControlsWithoutRoom(CZVWindow* page, const CZVRect& area) {
    std::vector<std::string> faults;
    const std::function<void(CZVWindow*)> check = [&](CZVWindow* control) {
        if (!control->IsShown()) return;
        if (auto* tab = dynamic_cast<CTabButton*>(control); tab && tab->GetPositionKind() != kTabVisible) return;
        const CZVRect r = control->GetRootArea();
        const bool inside =
            r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h;
        if (!inside || r.w <= 0 || r.h <= 0)
            faults.push_back(ClassNameOf(*control) + " \"" + control->GetText().GetAnsi() + "\" {" +
                             std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
                             std::to_string(r.h) + "}");
        ForEachChild(control->GetChildren(), check);
    };
    ForEachChild(page->GetChildren(), check);
    return faults;
}

}  // namespace vistreltest
