/*
 * Shows a picture on a bevelled button by rendering the grey face first and then moving the
 * picture's colours by the face's shading. A request for the normal or pressed image passes
 * through TintedFace, which lights each face when a picture is at hand and notes this in a flag
 * per face. The picture is either ready-made or held from the icon cache, and one that arrives
 * late comes in through OnImageReady. Clicks leave as a zone command or as a plain button press,
 * depending on the control kind.
 */
#include "widgets/buttons/iconbutton.h"

#include <algorithm>
#include <memory>

#include "gfx/colour.h"
#include "gfx/dibdc.h"
#include "widgets/buttons/zonecommand.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/fetch/zvimage.h"
#include "widgets/style/setserver.h"
#include "widgets/window/gateway.h"

namespace {

constexpr int kCommandButtonKind = 171;

// A channel of 0 to 255 moved by a lift of -128 to 127 can leave the byte range, so it is cut off
// here instead of wrapping.
uint8_t Clamp255(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Inside the rounded face: the corner squares are cut on a circle.
bool InsideRounded(int x, int y, int left, int top, int right, int bottom, int radius) {
    if (radius <= 0) return true;
    // The point is pulled to the nearest spot of the rectangle inset by the radius; away from the
    // corners dx or dy is then 0. With left and top 0 and radius 4, pixel (1, 1) is measured from
    // (4, 4): 9 + 9 = 18 is over 16, so it is outside, while (2, 1) gives 13 and is inside.
    const int cx = x < left + radius ? left + radius : (x > right - radius ? right - radius : x);
    const int cy = y < top + radius ? top + radius : (y > bottom - radius ? bottom - radius : y);
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

}  // namespace

void LightPictureOnFace(CDibDC* face, CDibDC* picture, int margin, int radius) {
    if (!face || !picture) return;
    const int w = face->GetRequestedWidth(), h = face->GetHeight();
    // Keeps the scaled copy alive until the return, since picture points into it from then on.
    std::unique_ptr<CDibDC> scaled;
    if (picture->GetRequestedWidth() != w || picture->GetHeight() != h) {
        scaled = picture->Scale(w, h, true);
        if (!scaled) return;
        picture = scaled.get();
    }
    const int right = w - margin - 1, bottom = h - margin - 1;
    // The last pair of face and picture pixels and its result are kept, so a run of equal pixels
    // is computed once.
    uint16_t lastFace = 0, lastPicture = 0, lastResult = 0;
    bool haveLast = false;
    for (int y = margin; y <= bottom; ++y) {
        uint16_t* f = face->GetPixelAddress(0, y);
        const uint16_t* p = picture->GetPixelAddress(0, y);
        for (int x = margin; x <= right; ++x) {
            if (f[x] == 0 || !InsideRounded(x, y, margin, margin, right, bottom, radius)) continue;
            if (!haveLast || f[x] != lastFace || p[x] != lastPicture) {
                // Red alone gives the shading because the face is expected to be grey. A red level
                // of 148 gives a lift of 20, which turns a picture colour of (250, 100, 0) into
                // (255, 120, 20).
                const int lift = PixelRed(f[x]) - 128;
                const uint16_t result =
                    ToRgb565(MakeColor(Clamp255(PixelRed(p[x]) + lift), Clamp255(PixelGreen(p[x]) + lift),
                                       Clamp255(PixelBlue(p[x]) + lift)));
                // The face pixel must be remembered before it is overwritten below, or the next
                // comparison would be made with the result.
                lastFace = f[x];
                lastPicture = p[x];
                lastResult = result ? result : 1;
                haveLast = true;
            }
            f[x] = lastResult;
        }
    }
}

CIconButton::CIconButton(CZVWindow* parent, const CControlFields& fields, const CZVString& pictureName)
    : CZV3DButton(parent, fields.rect, fields.commandId, fields.styleClass),
      m_controlKind(fields.kind),
      m_commandId(fields.commandId) {
    // The face carries no caption: a picture that never comes leaves it plain.
    if (CIconCache* cache = CIconCache::Instance()) m_picture = cache->GetImage(pictureName, 0, 0, 5, 0, 0);
    m_styleBits |= k3DSkinned;
    SetShape(0, 0, 0);
    // A bevel or radius of 0 in the definition leaves the button's own value in place.
    if (fields.bevel > 0) SetBevel(fields.bevel);
    if (fields.radius > 0) SetCornerRadius(fields.radius);
}

// The control kind stays -1 here, so clicks are sent as plain button presses. The picture must
// outlive the button.
CIconButton::CIconButton(CZVWindow* parent, CZVRect rect, int commandId, int styleClass, CDibDC* picture)
    : CZV3DButton(parent, rect, commandId, styleClass), m_commandId(commandId), m_readyPicture(picture) {
    m_styleBits |= k3DSkinned;
    SetShape(0, 0, 0);
}

CIconButton::~CIconButton() {
    // The cache is looked up again because it may already be gone when the button is destroyed.
    if (m_picture)
        if (CIconCache* cache = CIconCache::Instance()) cache->ReleaseImage(m_picture);
}

int CIconButton::OnCommand(int id) {
    // Commands of other controls are only passed on. Kind 171 sends its zone command and still
    // passes the id on; the other kinds end the handling here with 1.
    if (id != m_commandId) return CZVWindow::OnCommand(id);
    if (m_controlKind == kCommandButtonKind) {
        SendZoneCommand(*this, id);
        return CZVWindow::OnCommand(id);
    }
    GatewayOf(this).Send(ZVM_UI_BUTTONPRESS, {0, id});
    return 1;
}

CDibDC* CIconButton::Picture() {
    if (m_readyPicture) return m_readyPicture;
    return m_picture ? m_picture->GetDib(this, -1, -1) : nullptr;
}

CDibDC* CIconButton::TintedFace(bool pressed) {
    SetColors(MakeColor(m_greyLevel, m_greyLevel, m_greyLevel), 0);
    // The base class versions are named outright, since the overrides lead back into this method.
    CDibDC* face = pressed ? CZV3DButton::GetPressedImage() : CZV3DButton::GetNormalImage();
    bool& tinted = pressed ? m_pressedTinted : m_normalTinted;
    // The flag is set only once a picture was there, so a plain face is tried again at the next
    // request. Lighting a face twice would read the picture's own red as shading.
    if (face && !tinted)
        if (CDibDC* picture = Picture()) {
            ApplyImage(face, picture);
            tinted = true;
        }
    return face;
}

CDibDC* CIconButton::GetNormalImage() { return TintedFace(false); }

CDibDC* CIconButton::GetPressedImage() { return TintedFace(true); }

// Only the normal face is lit at once; the pressed one gets its picture in TintedFace when it is
// next asked for.
int CIconButton::OnImageReady(CDibDC* picture) {
    if (CDibDC* face = CZV3DButton::GetNormalImage()) {
        ApplyImage(face, picture);
        m_normalTinted = true;
    }
    if (IsShown()) Redraw();
    return 1;
}

void CIconButton::ApplyImage(CDibDC* face, CDibDC* picture) {
    if (!face || !picture) return;
    // The gateway's picture at the face's size is scaled once for every button of that size.
    const int w = face->GetRequestedWidth(), h = face->GetHeight();
    std::shared_ptr<CDibDC> sized;
    if (m_picture && !m_readyPicture && (picture->GetRequestedWidth() != w || picture->GetHeight() != h))
        sized = m_picture->GetScaled(this, w, h);
    // When no shared scaled copy was obtained, the picture goes in as it is and is scaled inside
    // the call. Radius 0 leaves the corners to the face's own 0 pixels.
    LightPictureOnFace(face, sized ? sized.get() : picture, GetMargin(), 0);
}
