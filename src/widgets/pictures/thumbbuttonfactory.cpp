/*
 * Buttons over pictures are made through one replaceable function pointer, which starts out as a
 * maker of plain buttons that ignores the picture.
 */
#include "widgets/pictures/thumbbuttonfactory.h"

#include "widgets/buttons/zv3dbutton.h"

namespace {

std::unique_ptr<CZV3DButton> MakePlainThumb(CZVWindow* parent, CZVRect rect, int commandId, int styleClass,
                                            CZVDC* /*picture*/, int /*pictureX*/, int /*pictureY*/) {
    return std::make_unique<CZV3DButton>(parent, rect, commandId, styleClass);
}

ThumbButtonFactory g_thumbFactory = MakePlainThumb;

}  // namespace

ThumbButtonFactory SetThumbButtonFactory(ThumbButtonFactory factory) {
    ThumbButtonFactory previous = g_thumbFactory;
    // Null puts the plain maker back, so MakeThumbButton can call the pointer unchecked. The
    // caller can reinstall the returned factory later.
    g_thumbFactory = factory ? factory : MakePlainThumb;
    return previous;
}

std::unique_ptr<CZV3DButton> MakeThumbButton(CZVWindow* parent, CZVRect rect, int commandId, int styleClass,
                                             CZVDC* picture, int pictureX, int pictureY) {
    return g_thumbFactory(parent, rect, commandId, styleClass, picture, pictureX, pictureY);
}
