/*
 * Builds button faces out of the picture behind a button. The constructor copies the covered
 * piece, and Face tints it on first demand for the normal or the pressed state, keeping the result
 * in that state's slot. Tint gets its shading from a temporary grey button of the same shape,
 * which TintPixel combines with the picture pixel by pixel.
 */
#include "vistrel/media/pictures/thumbbutton.h"

#include <algorithm>
#include <memory>

#include "gfx/colour.h"
#include "gfx/dibdc.h"
#include "gfx/zvdc.h"
#include "widgets/pictures/thumbbuttonfactory.h"
#include "widgets/style/setserver.h"

namespace {

// The three channels are equal, so TintPixel can read the shading from red alone.
constexpr COLORREF kGreyFace = 0x808080;

std::unique_ptr<CZV3DButton> MakePictureThumb(CZVWindow* parent, CZVRect rect, int commandId, int styleClass,
                                              CZVDC* picture, int pictureX, int pictureY) {
    return std::make_unique<CThumbButton>(parent, rect, commandId, styleClass, picture, pictureX, pictureY);
}

}  // namespace

uint16_t TintPixel(uint16_t picture, uint16_t shade, COLORREF tint) {
    if (shade == 0) return picture;
    const int s = PixelRed(shade);
    auto lit = [s](int channel) { return std::clamp(channel + s - 128, 0, 255); };
    // For example, a channel of 100 under shade 156 is lit to 128; with a tint of 160 the mix is
    // (160 * 48 + 128 * 80) / 128 = 140.
    auto mix = [](int tinted, int litChannel) { return (tinted * 48 + litChannel * 80) / 128; };
    const int r = lit(PixelRed(picture));
    const int g = lit(PixelGreen(picture));
    const int b = lit(PixelBlue(picture));
    return ToRgb565(MakeColor(mix(ColorRed(tint), r), mix(ColorGreen(tint), g), mix(ColorBlue(tint), b)));
}

CThumbButton::CThumbButton(CZVWindow* parent, CZVRect rect, int commandId, int styleClass, CZVDC* source, int sourceX,
                           int sourceY)
    : CZV3DButton(parent, rect, commandId, styleClass) {
    SetMargin(0);
    m_pictureCopy = std::make_unique<CDibDC>(rect.w, rect.h, 0, 0, false);
    m_pictureCopy->FillRect(parent ? parent->GetFaceColor() : 0, 0, 0, rect.w, rect.h, false);
    if (source) m_pictureCopy->BitBlt(0, 0, source, sourceX, sourceY, rect.w, rect.h);
}

CThumbButton::~CThumbButton() { FreeImages(); }

CDibDC* CThumbButton::Face(bool pressed) {
    MaybeOwned<CDibDC>& image = FaceSlot(pressed);
    if (!image) {
        if (BorrowsFaces()) FreeImages();
        // The slot owns the face and callers get a plain pointer. If Tint returns null the slot
        // stays empty, and the next call tries again.
        image.Own(Tint(pressed ? CSetServer::GetPressedShade(GetFaceColor()) : GetFaceColor()));
    }
    return image.get();
}

CDibDC* CThumbButton::GetNormalImage() { return Face(false); }

CDibDC* CThumbButton::GetPressedImage() { return Face(true); }

std::unique_ptr<CDibDC> CThumbButton::Tint(COLORREF tint) {
    CZV3DButton grey(this, CZVRect(0, 0, m_width, m_height), -1, GetStyleClass());
    grey.SetStyleBit(k3DGlow, true);
    grey.SetFaceColor(kGreyFace);
    // Black ground gives the pixels outside the button's shape a shade of 0, which TintPixel takes
    // as leave the picture alone.
    grey.SetBackColor(0);
    grey.SetBevel(GetBevel());
    grey.SetMargin(GetMargin());
    grey.SetCornerRadius(GetCornerRadius());
    grey.SetShapeKind(GetShapeKind());
    CDibDC* face = grey.CZV3DButton::GetNormalImage();
    std::unique_ptr<CDibDC> result = m_pictureCopy->Clone();
    // Without a grey face the untinted copy serves as the face.
    if (!face || !result) return result;
    // The smaller pixel count keeps the loop inside both bitmaps.
    const int count = std::min(result->GetWidth() * result->GetHeight(), face->GetWidth() * face->GetHeight());
    const uint16_t* shade = face->GetBits();
    uint16_t* pixels = result->GetBits();
    for (int i = 0; i < count; ++i) pixels[i] = TintPixel(pixels[i], shade[i], tint);
    return result;
}

void InstallThumbButtons() { SetThumbButtonFactory(MakePictureThumb); }
