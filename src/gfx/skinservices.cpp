/*
 * Supplies the unskinned behaviour behind Skins(): pictures are drawn by colour key and fills are
 * plain, so callers need not check whether a style object is installed.
 */
#include "gfx/skinservices.h"

#include "gfx/dibdc.h"
#include "platform/serviceslot.h"

namespace {

CSkinServices g_defaultSkins;
platform::ServiceSlot<CSkinServices> g_skins;

}  // namespace

void CSkinServices::DrawImage(CZVDC* dst, CDibDC* image, int x, int y, int w, int h, uint16_t key565) {
    if (image) image->DrawTransparentTo(dst, x, y, w, h, key565);
}

// Without a skin the screen position has no use; pixels equal to kTransparent565 are still left
// out.
void CSkinServices::DrawWithSkin(CZVDC* dst, CDibDC* image, int /*screenX*/, int /*screenY*/, int x, int y, int w,
                                 int h, int /*flags*/) {
    DrawImage(dst, image, x, y, w, h, kTransparent565);
}

void CSkinServices::DrawSkinPiece(CZVDC* dc, COLORREF colour, int x, int y, int w, int h, int /*level*/,
                                  bool /*direct*/) {
    if (dc) dc->FillRect(colour, x, y, w, h, false);
}

CSkinServices& Skins() { return g_skins.InstalledOr(g_defaultSkins); }

CSkinServices* InstallSkinServices(CSkinServices* services) { return g_skins.Install(services); }
