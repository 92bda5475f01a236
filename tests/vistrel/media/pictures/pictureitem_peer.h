#pragma once
// What the tests read of a picture item that they cannot read off the screen alone: whether it
// is drawn highlighted.
#include "vistrel/media/pictures/pictureitem.h"

struct CPictureItemTestPeer {
    static bool IsHighlighted(const CPictureItem& item) { return item.m_highlighted; }
};
