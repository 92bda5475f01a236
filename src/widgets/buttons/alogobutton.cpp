/*
 * Puts a gateway picture, fetched by caption through the icon cache, onto the button's normal and
 * pressed faces. The base class makes the plain face; DecoratedFace adds the logo once the picture
 * is there, and OnImageReady does the same for the normal face when the picture arrives later. The
 * two done flags record which face already carries it.
 */
#include "widgets/buttons/alogobutton.h"

#include <memory>

#include "gfx/dibdc.h"
#include "platform/report.h"
#include "widgets/buttons/iconbutton.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/fetch/zvimage.h"
#include "widgets/style/setserver.h"

namespace {

constexpr COLORREF kGreyFace = MakeColor(128, 128, 128);

// Zero counts as no colour given. If the style has none either, zero is kept and ApplyGatewayLogo
// later settles it from the picture.
COLORREF DefaultLogoColor(COLORREF given) {
    if (given) return given;
    CSetServer* style = CSetServer::Get();
    return style ? style->GetStyleColor(kClassMediumButton, 0) : 0;
}

}  // namespace

CALogoButton::CALogoButton(CZVWindow* parent, const CControlFields& fields, const CZVString& caption)
    : CZV3DButton(parent, fields.rect, fields.commandId, fields.styleClass),
      m_logoColor(DefaultLogoColor(fields.colour)) {
    SetText(caption, false);
    if (CIconCache* cache = CIconCache::Instance()) {
        m_picture = cache->GetImage(caption, 0, 0, CZVImage::kTinted, 0, 40);
        m_picture->SetGifTransparency(false);
    }
    SetFaceColor(kGreyFace);
    m_styleBits |= k3DSkinned;
}

CALogoButton::~CALogoButton() {
    if (m_picture)
        if (CIconCache* cache = CIconCache::Instance()) cache->ReleaseImage(m_picture);
}

CDibDC* CALogoButton::DecoratedFace(bool pressed) {
    SetFaceColor(kGreyFace);
    CDibDC* face = pressed ? CZV3DButton::GetPressedImage() : CZV3DButton::GetNormalImage();
    bool& done = pressed ? m_pressedDone : m_normalDone;
    // The flag stays unset while the picture is missing, so a later call tries again; once set,
    // the logo is not lit onto the same face twice here.
    if (face && !done && m_picture && m_picture->GetDib(this, -1, -1)) {
        ApplyGatewayLogo(face);
        done = true;
    }
    return face;
}

CDibDC* CALogoButton::GetNormalImage() { return DecoratedFace(false); }

CDibDC* CALogoButton::GetPressedImage() { return DecoratedFace(true); }

// Only the normal face is finished here; the pressed one gets its logo at the next
// GetPressedImage.
int CALogoButton::OnImageReady(CDibDC*) {
    SetFaceColor(kGreyFace);
    if (CDibDC* face = CZV3DButton::GetNormalImage()) {
        ApplyGatewayLogo(face);
        m_normalDone = true;
    }
    Redraw();
    return 1;
}

void CALogoButton::ApplyGatewayLogo(CDibDC* face) {
    // The caption has served to name the logo and must not appear as text on top of it.
    SetText("", false);
    CDibDC* picture = m_picture ? m_picture->GetDib(this, -1, -1) : nullptr;
    if (!picture || !face || picture->GetRequestedWidth() <= 0 || picture->GetHeight() <= 0) {
        ReportAssert("alogobutton", 157, AssertReach::kGateway);
        return;
    }
    // The top left pixel stands for the picture's background. It is read before scaling, and both
    // it and black turn into the logo colour below. With no colour set, the background colour
    // itself is used, so only black pixels change.
    const uint16_t key = *picture->GetPixelAddress(0, 0);
    if (!m_logoColor) m_logoColor = ColorFrom565(key);
    const int w = face->GetRequestedWidth(), h = face->GetHeight();
    std::unique_ptr<CDibDC> scaled(picture->Scale(w, h, true));
    if (!scaled) return;
    const uint16_t logo = ToRgb565(m_logoColor);
    for (int y = 0; y < h; ++y) {
        uint16_t* row = scaled->GetPixelAddress(0, y);
        for (int x = 0; x < w; ++x)
            if (row[x] == key || row[x] == 0) row[x] = logo;
    }
    LightPictureOnFace(face, scaled.get(), GetMargin(), GetCornerRadius());
}
