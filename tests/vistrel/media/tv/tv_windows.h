#pragma once
// The parts of the TV controls that a user reads and touches, found in their windows: the
// channel display and the favourite buttons.
#include <string>
#include <vector>

#include "support/window_search.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/text/zvlabel.h"

namespace tvtest {

// The channel display: the label that names the channel.
inline CZVLabel* DisplayOf(CZVWindow* channel) {
    return testsupport::FindWindow<CZVLabel>(channel, [](const CZVLabel* label) {
        return std::string(label->GetText().GetAnsi()).rfind("Channel", 0) == 0;
    });
}

// The favourite buttons, in order: the buttons of the grid below the group tabs.
inline std::vector<CZV3DButton*> FavouriteButtons(CZVWindow* favorites) {
    std::vector<CZV3DButton*> buttons;
    ForEachChild(favorites->GetChildren(), [&](CZVWindow* child) {
        auto* button = dynamic_cast<CZV3DButton*>(child);
        if (button && !dynamic_cast<CTabButton*>(child)) buttons.push_back(button);
    });
    return buttons;
}

}  // namespace tvtest
