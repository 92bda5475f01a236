/*
 * Draws a row of lamps from at most eight button images, a lit and an unlit one for each group.
 * Lamp makes an image's button when a paint first needs it, and DrawLamps copies that face to each
 * place in the row. A change of group colours drops the buttons, so the next paint makes them
 * again.
 */
#include "widgets/gauges/lampmeter.h"

#include <numeric>

#include "gfx/dibdc.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kLampDepth = 75;

// Half and half of the colour at half brightness and the other colour.
COLORREF DimmedOver(COLORREF colour, COLORREF under) {
    // A channel of 200 over one of 40 gives (100 + 40) / 2 = 70.
    return MakeColor(static_cast<uint8_t>((ColorRed(colour) / 2 + ColorRed(under)) / 2),
                     static_cast<uint8_t>((ColorGreen(colour) / 2 + ColorGreen(under)) / 2),
                     static_cast<uint8_t>((ColorBlue(colour) / 2 + ColorBlue(under)) / 2));
}

}  // namespace

CLampMeter::CLampMeter(CZVWindow* parent, CZVRect rect, int count0, int count1, int count2, int count3)
    : CZVWindow(parent, rect, kClassDefault), m_counts{count0, count1, count2, count3} {
    TakeParentFace();
}

CLampMeter::~CLampMeter() = default;

void CLampMeter::SetGroupColors(COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3) {
    const std::array<COLORREF, kGroups> colours = {c0, c1, c2, c3};
    if (colours == m_colours) return;
    m_colours = colours;
    for (int g = 0; g < kGroups; ++g) {
        m_lit[g].reset();
        m_unlit[g].reset();
    }
    Redraw();
}

// The value isn't limited: one above the lamp count lights the whole row, 0 or less lights none.
void CLampMeter::SetValue(int lit, bool redraw) {
    if (lit == m_value) return;
    m_value = lit;
    if (redraw) Redraw();
}

void CLampMeter::OnPaint(CZVDC* dc) {
    MarkPainted();
    DrawLamps(dc);
}

CZV3DButton* CLampMeter::Lamp(int group, int lit, int width) {
    std::unique_ptr<CZV3DButton>& lamp = lit ? m_lit[group] : m_unlit[group];
    if (!lamp) {
        // The enabled state counts only when the lamp is made; a kept lamp holds its colour.
        const COLORREF colour = IsEnabled() ? m_colours[group] : GetBackColor();
        lamp = std::make_unique<CZV3DButton>(this, CZVRect(0, 0, width, m_height), -1, kClassSmallButton);
        lamp->SetFaceColor(lit ? colour : DimmedOver(colour, GetFaceColor()));
        lamp->MakeRound();
        // Matches the 0 that DrawLamps hands to DrawTransparentTo.
        lamp->SetBackColor(0);
        lamp->SetStyleBit(k3DGlow, true);
        lamp->SetShadeDepth(kLampDepth);
    }
    return lamp.get();
}

void CLampMeter::DrawLamps(CZVDC* dc) {
    const int n = std::accumulate(m_counts.begin(), m_counts.end(), 0);
    if (n <= 0) return;
    // 8 lamps in 100 pixels stand 12 apart and are 11 wide, which leaves 4 pixels free at the
    // right.
    const int step = m_width / n;
    if (step < 2) return;
    // Runs on across the groups: with counts 5, 3, 2, 2 and a value of 6, the first group and one
    // lamp of the second are lit.
    int i = 0;
    for (int g = 0; g < kGroups; ++g)
        for (int k = 0; k < m_counts[g]; ++k, ++i)
            if (CDibDC* face = Lamp(g, i < m_value, step - 1)->GetNormalImage())
                face->DrawTransparentTo(dc, i * step, 0, step - 1, m_height, 0);
}
