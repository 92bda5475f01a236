/*
 * Paints a two-colour level shape with a caption below it. The first paint builds the same shape
 * twice, in the face colour and in green, and later paints use both again. A level at either end
 * draws one of them directly; one in between renders both off screen and joins them along a
 * boundary line.
 */
#include <algorithm>

#include "gfx/dibdc.h"
#include "gfx/shadeedge.h"
#include "gfx/skinservices.h"
#include "gfx/zvdc.h"
#include "widgets/gauges/bevelpanel.h"
#include "widgets/shade/shadewnd.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr COLORREF kFullColour = 0x00FF00;
constexpr COLORREF kLineColour = 0xFFFFFF;
constexpr int kShapeDepth = 75;

}  // namespace

CBevelPanel::CBevelPanel(CZVWindow* parent, CZVRect rect, int bandHeight)
    : CZVWindow(parent, rect, kClassDefault), m_bandHeight(bandHeight) {
    TakeParentFace();
}

CBevelPanel::~CBevelPanel() = default;

// The level is stored as given: painting takes 0 or less as empty and 100 or more as full.
void CBevelPanel::SetState(int level, bool redraw) {
    m_level = level;
    if (redraw) Redraw();
}

std::unique_ptr<CShadeWnd> CBevelPanel::BuildShape(COLORREF face) {
    const int w = m_width, h = m_height, t = m_bandHeight, b = GetBevel();
    auto shape = std::make_unique<CShadeWnd>(this, CZVRect(0, 0, w, h), 0);
    shape->SetColors(face, GetBackColor());
    shape->SetCornerRadius(GetCornerRadius());
    shape->SetBevel(b);
    shape->SetDepth(kShapeDepth);
    // The first h columns belong to the corner piece, so the straight band starts at x = h.
    shape->AddRect(h, b, w - 1, b + t - 1);
    if (CShadeEdge* e = shape->AddEdgeBounds(0, h, 0, w - 1, b - 1)) e->SetCuts(2, 0);
    if (CShadeEdge* e = shape->AddEdgeBounds(2, h, t, w - 1, t + b - 1)) e->SetCuts(8, 0);
    if (CShadeEdge* e = shape->AddEdgeBounds(3, w - b - 1, 0, w - 1, b + t - 1)) e->SetCuts(5, 0);
    shape->AddCorner(1, CZVRect(0, 0, h, h), 0);
    if (h - t > 0) shape->AddCorner(5, CZVRect(t, t, h - t, h - t), 0)->noOuterFill = true;
    if (CShadeEdge* e = shape->AddEdge(2, 0, h - b, t + b, b)) e->SetCuts(12, 0);
    return shape;
}

void CBevelPanel::EnsureShapes() {
    if (!m_emptyShape) m_emptyShape = BuildShape(GetFaceColor());
    if (!m_fullShape) m_fullShape = BuildShape(kFullColour);
}

void CBevelPanel::ComposeLevel(CDibDC* empty, CDibDC* full, CDibDC* out) {
    const int w = m_width, h = m_height;
    // The boundary travels up the left side and then along the top, w + h pixels in all. A 100 x
    // 20 panel at level 50 has g = 60, past 2 * h, so the line stands upright at x = 40.
    const int g = m_level * (w + h) / 100;
    if (g < h) {
        out->Line(kLineColour, w / 2, h - 1, 0, h - g - 1);
    } else {
        const int startX = g >= 2 * h ? g - h : w / 2;
        out->Line(kLineColour, startX, h - 1, g - h, 0);
    }
    const uint16_t line = ToRgb565(kLineColour);
    for (int y = 0; y < h; ++y) {
        CDibDC* source = empty;
        // Each row is walked from the right and changes to the full shape at the line. Rows the
        // line doesn't reach stay empty throughout. The test reads the pixel before it is
        // overwritten, so white inside a shape can't pass for the line.
        for (int x = w - 1; x >= 0; --x) {
            uint16_t* pixel = out->GetPixelAddress(x, y);
            if (*pixel == line) {
                source = full;
                *pixel = 0;
            }
            const uint16_t value = *source->GetPixelAddress(x, y);
            if (value != 0) *pixel = value;
        }
    }
}

void CBevelPanel::OnPaint(CZVDC* dc) {
    if (m_width <= 0 || m_height <= 0) return;
    EnsureShapes();
    if (m_level <= 0) {
        m_emptyShape->OnPaint(dc);
    } else if (m_level >= 100) {
        m_fullShape->OnPaint(dc);
    } else {
        CDibDC empty(m_width, m_height, 0, 0, false), full(m_width, m_height, 0, 0, false),
            out(m_width, m_height, 0, 0, false);
        // ComposeLevel takes 0 as "nothing drawn here", so the surfaces must start at 0.
        for (CDibDC* surface : {&empty, &full, &out}) surface->FillRect(0, 0, 0, m_width, m_height, false);
        m_emptyShape->OnPaint(&empty);
        m_fullShape->OnPaint(&full);
        ComposeLevel(&empty, &full, &out);
        Skins().DrawImage(dc, &out, 0, 0, m_width, m_height, 0);
    }
    // With a bevel of 4 and a band height of 10, the caption box starts at x = 28 and takes the
    // bottom 15 rows.
    const int b = GetBevel(), band = b + m_bandHeight;
    dc->FillBevelBoxStd(GetFaceColor(), GetFaceColor(), false, 2 * band, m_height - band - 1, m_width - 1, m_height - 1,
                        b / 4);
    dc->SetFont(GetFontSize(), 0, 0);
    dc->SetColor(GetTextColor());
    dc->DrawText(GetText(), CZVRect(2 * band, m_height - band - 1, m_width - 2 * band, band + 1), kTextCentred);
}
