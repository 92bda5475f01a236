#pragma once
// What the titles show of the title played: in a list its row alone carries no row buttons; among
// thumbnails its picture alone is highlighted.
#include <cstdint>

#include "vistrel/media/pictures/picturefolder.h"
#include "vistrel/media/pictures/pictureitem_peer.h"
#include "vistrel/media/titles/titleslist.h"
#include "vistrel/media/titles/titleswnd.h"

namespace titlestest {

// The title whose row the list marks as the one played, or 0 when no row is marked.
inline int32_t MarkedTitle(CTitlesList& list) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (!list.GetItemAt(i)->m_showsRowButtons) return CTitlesList::TitleOf(list.GetItemAt(i));
    return 0;
}

// The title whose thumbnail shows highlighted as the one played, or 0 when none is.
inline int HighlightedTitle(CTitlesWnd& titles) {
    CPictureFolder* folder = titles.GetFolder();
    for (int i = 0; folder && i < folder->GetPictureCount(); ++i)
        if (CPictureItemTestPeer::IsHighlighted(*folder->GetPicture(i))) return folder->GetPicture(i)->GetIndex();
    return 0;
}

}  // namespace titlestest
