#pragma once
#include <memory>

#include "gfx/zvrect.h"

class CZV3DButton;
class CZVDC;
class CZVWindow;

// Makes the buttons that lie over a picture (the pager's bar, the idle
// screen's slides): the piece of the picture at (pictureX, pictureY) of the
// button's size is what the button covers. The media pages install their own
// thumb buttons, which show that piece through their faces; the default makes
// plain bevelled buttons.
using ThumbButtonFactory = std::unique_ptr<CZV3DButton> (*)(CZVWindow* parent, CZVRect rect, int commandId,
                                                            int styleClass, CZVDC* picture, int pictureX, int pictureY);
ThumbButtonFactory SetThumbButtonFactory(ThumbButtonFactory factory);
// A thumb button of the factory in use over the picture's piece at (pictureX, pictureY).
std::unique_ptr<CZV3DButton> MakeThumbButton(CZVWindow* parent, CZVRect rect, int commandId, int styleClass,
                                             CZVDC* picture, int pictureX, int pictureY);
