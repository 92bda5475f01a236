#pragma once
class CPictureItem;

// Told by a picture item that the image it asked for arrived. The list that
// draws the items implements it; the item reaches it through the owner it drew for.
class CPictureItemListener {
public:
    virtual ~CPictureItemListener() = default;
    virtual void OnItemLoaded(CPictureItem* item, bool isPicture) = 0;
};
