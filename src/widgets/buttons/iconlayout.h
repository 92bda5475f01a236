#pragma once
// The icon layouts of a button: where its icon stands on the face and where
// its caption goes. Widths and heights named in font sizes f are those of
// the button's font. Layouts outside the list give the icon the whole face,
// the caption over it.

enum IconLayout : int {
    kIconKeepLayout = -1,  // given to SetIconName: the layout stays as it is
    kIconOverFace = 0,     // the whole face; the caption over the icon
    kIconCentred = 1,      // 2f by f in the middle, moved by the icon offsets
    // A column at one end, the caption beside it; f + 1, 2f + 1, 4f + 1 or
    // 3f/2 + 1 wide.
    kIconRightNarrow = 2,
    kIconLeftNarrow = 3,
    kIconRightWide = 4,
    kIconLeftWide = 5,
    kIconRightWidest = 6,
    kIconRightSquare = 7,  // a square of the face's height
    kIconLeftWidest = 8,
    kIconLeftSquare = 9,
    kIconBelowCaption = 16,  // the face below one line of caption
    kIconAboveCaption = 17,  // the face above one line of caption
    kIconTopHalf = 20,
    kIconBottomHalf = 21,
    kIconLeftHalf = 22,
    kIconRightHalf = 23,
    kIconTopThird = 24,
    kIconBottomThird = 25,
    kIconLeftThird = 32,
    kIconRightThird = 33,
    kIconCentredSquare = 34,  // three quarters of the shorter side, moved by the icon offsets
    // 2 to 5 lines of text centred on the face: the icon takes all lines but
    // the last (above) or the first (below), the caption the line left.
    kIconAbove2Lines = 35,
    kIconAbove3Lines = 36,
    kIconAbove4Lines = 37,
    kIconAbove5Lines = 38,
    kIconBelow2Lines = 39,
    kIconBelow3Lines = 40,
    kIconBelow4Lines = 41,
    kIconBelow5Lines = 48,
    kIconLeftMedium = 49,
    kIconRightMedium = 50,
    kIconOnly = 51,  // the icon fills the face; no caption
};
