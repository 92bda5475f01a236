#pragma once
// The rows of a cover art list as the list holds them: every row is a cover art item.
#include "vistrel/media/music/coverartitem.h"
#include "vistrel/media/music/coverartlist.h"

namespace musictest {

inline CCoverArtItem* CoverRow(CCoverArtList& list, int index) {
    return static_cast<CCoverArtItem*>(list.GetItemAt(index));
}

}  // namespace musictest
