#pragma once
// The volume control's value line as a user reads it: in the bar form, the last line over the
// gauge (the compact form sets a title line above it).
#include <vector>

#include "support/window_search.h"
#include "vistrel/media/audio/volumebarpanel.h"
#include "widgets/text/zvlabel.h"

namespace audiotest {

inline CZVLabel* ValueLineOf(CZVWindow* volume) {
    const std::vector<CZVLabel*> lines =
        testsupport::FindWindows<CZVLabel>(testsupport::ChildOf<CVolumeBarPanel>(volume));
    return lines.empty() ? nullptr : lines.back();
}

}  // namespace audiotest
