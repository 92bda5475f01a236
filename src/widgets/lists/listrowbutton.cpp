#include "widgets/lists/listrowbutton.h"

#include "gfx/colour.h"
#include "gfx/dibdc.h"
#include "gfx/zvdc.h"
#include "widgets/buttons/buttonicon.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"

namespace {

constexpr int kButtonBevel = 6;
constexpr int kButtonShadeDepth = 50;
// A row button grows to at most this many times its given width to show its caption whole.
constexpr int kMostWidening = 3;

// A light face brightened leaves its icon near white on it: there the icon
// is the face darkened by this factor instead.
constexpr double kDarkIconOnLightFace = 0.5;

COLORREF ScrollBarFace() {
    CSetServer* style = CSetServer::Get();
    return style ? style->GetStyleColor(kClassScrollBar, 0) : 0;
}

// The parentless button that paints a row button's faces. Its icon's
// arrival repaints the list that shows the faces.
class CRowFaceButton : public CZV3DButton {
public:
    CRowFaceButton(CPaintWindow* list, CZVRect rect, int commandId)
        : CZV3DButton(nullptr, CZVRect(0, 0, rect.w, rect.h), commandId, kClassSmallButton), m_list(list) {
        SetShape(0, kButtonBevel, 0);
        SetShadeDepth(kButtonShadeDepth);
    }
    CPaintWindow* GetIconOwner() override { return m_list; }

private:
    CPaintWindow* m_list;
};

// The built-in icon's colour on the face: the face brightened, or on a light
// face, where brightening cannot be told from it, the face darkened. An icon
// under the caption stays a light mark, so that the caption reads over it.
COLORREF DefaultIconColour(COLORREF face, int layout) {
    if (IsLightColor(face) && layout != kIconOverFace) return ScaleColor(kDarkIconOnLightFace, face);
    return ScaleColor(1.2, face);
}

}  // namespace

CListRowButton::CListRowButton(CPaintWindow* list, CZVRect rect, int commandId, bool autoRepeat,
                               const CRowButtonLook& look)
    : m_rect(rect),
      m_faceButton(std::make_unique<CRowFaceButton>(list, rect, commandId)),
      m_autoRepeat(autoRepeat),
      m_commandId(commandId) {
    // One quarter scroll-bar colour, three quarters small-button colour,
    // brightened.
    m_upFace = ScaleColor(1.2, MixColors(ScrollBarFace(), m_faceButton->GetFaceColor(), 0.75));
    m_downFace = ScrollBarFace();
    const int builtInLayout = look.caption.IsEmpty() ? kIconCentred : look.iconLayout;
    const COLORREF icon = look.iconColour ? *look.iconColour : DefaultIconColour(m_upFace, builtInLayout);
    CZV3DButton* button = m_faceButton.get();
    button->SetText(look.caption, false);
    if (!look.iconName.IsEmpty()) {
        button->SetIconName(look.iconName, look.iconLayout);
        button->RefreshIcon();
        button->SetTextChanged(0);
    } else if (look.iconKind > 0) {
        button->SetIconKind(look.iconKind, &icon);
        button->SetIconLayout(builtInLayout);
    }
    WidenToCaption();
    RenderFaces();
}

void CListRowButton::WidenToCaption() {
    CZV3DButton* button = m_faceButton.get();
    if (button->GetText().IsEmpty()) return;
    CTextMeasure measure;
    const int size = button->GetFontSize();
    const int widest = m_rect.w * kMostWidening;
    for (int w = m_rect.w; w <= widest; w += 2) {
        button->SetRect(CZVRect(0, 0, w, m_rect.h));
        CZVRect inner;
        button->GetInnerRect(&inner);
        if (LargestFittingSize(measure, button->GetText(), size, size, inner.w, inner.h, button->GetTextFont()) > 0) {
            // The cell grows to the left: x is measured from the row's right edge.
            m_rect.x -= w - m_rect.w;
            m_rect.w = w;
            return;
        }
    }
    button->SetRect(CZVRect(0, 0, m_rect.w, m_rect.h));
}

CListRowButton::~CListRowButton() = default;

void CListRowButton::RenderFaces() {
    m_normalImage = Render(m_upFace);
    m_pressedImage = Render(m_downFace);
    CButtonIcon* icon = m_faceButton->GetIcon();
    if (!icon || !icon->IsRequestPending()) m_faceButton.reset();
}

void CListRowButton::RenderIfIconArrived() {
    if (m_faceButton && !m_faceButton->GetIcon()->IsRequestPending()) RenderFaces();
}

std::unique_ptr<CDibDC> CListRowButton::Render(COLORREF face) {
    if (m_rect.w <= 0 || m_rect.h <= 0) return nullptr;
    m_faceButton->SetFaceColor(face);
    m_faceButton->FreeImages();
    auto image = std::make_unique<CDibDC>(m_rect.w, m_rect.h, 0, 0, true);
    if (!image->GetBits()) return nullptr;
    m_faceButton->OnPaint(image.get());
    return image;
}

void CListRowButton::DrawNormal(CZVDC* dc, CZVRect rect, CZVRect rows) {
    RenderIfIconArrived();
    Draw(dc, rect, m_normalImage.get(), rows);
}

void CListRowButton::DrawPressed(CZVDC* dc, CZVRect rect, CZVRect rows) {
    RenderIfIconArrived();
    Draw(dc, rect, m_pressedImage.get(), rows);
}

CZVRect CListRowButton::GetRectInRow(CZVRect row) const {
    return CZVRect(m_rect.x + row.x + row.w - 1, m_rect.y + row.y, m_rect.w, m_rect.h);
}

void CListRowButton::Draw(CZVDC* dc, CZVRect rect, CDibDC* image, CZVRect rows) {
    if (!image) return;
    dc->PushClipBounds(rows.x, rows.y, rows.x + rows.w, rows.y + rows.h);
    // The face's corners outside its bevel are left at the transparent key: the row shows there.
    dc->TransparentBlt(rect.x, rect.y, image, 0, 0, rect.w, rect.h, 0);
    dc->PopClip();
}
