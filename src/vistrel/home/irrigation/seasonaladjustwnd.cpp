#include "vistrel/home/irrigation/seasonaladjustwnd.h"

#include <algorithm>

#include "core/formatted.h"
#include "core/zvtime.h"
#include "gfx/colour.h"
#include "gfx/icon.h"
#include "gfx/zvdc.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"

namespace {

constexpr int kButtonHeight = 30;
constexpr int kButtonPitch = 31;
constexpr int kButtonBevel = 3;
constexpr int kMonthFont = 20;
constexpr int kBarEdge = 2;
// The current month's name: the grey nearest to white that still reads on the panel's near-white
// face (contrast above 4.5 to 1), where white would vanish.
constexpr COLORREF kCurrentMonthColour = 0x707070;
constexpr COLORREF kRed = 0x0000FF;  // COLORREF is 0x00BBGGRR

}  // namespace

int StepSeasonalPercent(int percent, int count, bool up) {
    const int step = static_cast<uint16_t>(count);
    return std::clamp(percent + (up ? step : -step), 0, CSeasonalAdjustWnd::kMaxPercent);
}

CSeasonalAdjustWnd::CSeasonalAdjustWnd(CZVWindow* parent, CZVRect rect, int month, CSeasonalAdjust* seasonal)
    : CZVWindow(parent, rect, parent ? parent->GetStyleClass() : kClassDefault),
      m_month(month),
      m_seasonal(seasonal),
      m_percent(seasonal->GetPercent(month)) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CZVLabel* label = AddLabelClass(this, CZVRect(0, rect.h - kLabelHeight, rect.w, kLabelHeight),
                                    GetMonthNameShort(month).c_str(), kMonthFont, kClassPage);
    if (month == CZVTime().GetMonth()) label->SetTextColor(kCurrentMonthColour);
    const int buttonsBottom = rect.h - kLabelHeight;
    const struct {
        CZV3DButton** button;
        int id, icon, y;
    } buttons[] = {{&m_down, kDownId, kStockDown, buttonsBottom - kButtonHeight},
                   {&m_up, kUpId, kStockUp, buttonsBottom - kButtonHeight - kButtonPitch}};
    COLORREF iconColour = GetTextColor();
    if (CSetServer* style = CSetServer::Get()) iconColour = style->GetStyleColor(kClassIndicator, 0);
    for (const auto& b : buttons) {
        *b.button =
            AddImageButton(this, CZVRect(0, b.y, rect.w, kButtonHeight), b.id, kClassMediumButton, b.icon, iconColour);
        (*b.button)->SetBevel(kButtonBevel);
        (*b.button)->SetAutoRepeat(1);
        (*b.button)->SetRepeatTiming(100, 10, 500, 2500);
        (*b.button)->SetPressIds(b.id, kReleaseId);
    }
}

void CSeasonalAdjustWnd::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    const int barHeight = m_height - kButtonsHeight;
    // A column too short for its buttons has no bar.
    if (barHeight <= 2 * kBarEdge) return;
    dc->BevelBox(GetFaceColor(), false, 0, 0, m_width - 1, barHeight - 1, kBarEdge);
    const CZVRect inner(kBarEdge, kBarEdge, m_width - 2 * kBarEdge, barHeight - 2 * kBarEdge);
    const int filled = std::min(inner.h, inner.h * m_percent / kMaxPercent);
    const int top = inner.y + inner.h - filled;
    if (filled > 0)
        dc->FillBevelBoxStd(kRed, kRed, false, inner.x, top, inner.x + inner.w - 1, inner.y + inner.h - 1, kBarEdge);
    // The percentage stands above the bar, or on it when the bar reaches too high for that.
    const bool onBar = top - inner.y < kLabelHeight;
    const int textTop = onBar ? top : top - kLabelHeight;
    COLORREF textColour = GetTextColor();
    if (CSetServer* style = CSetServer::Get()) textColour = style->GetStyleColor(kClassPanel, 1);
    textColour = ReadableTextColor(textColour, onBar ? kRed : GetFaceColor());
    const CZVString text = Formatted("%d%%", m_percent).c_str();
    // A column too narrow for the percentage at the month's size shows it smaller, whole.
    const int size =
        LargestFittingSize(dc->Measure(), text, kMonthFont, kSmallestCaptionSize, inner.w, kLabelHeight, 1);
    dc->SetFont(size ? size : kSmallestCaptionSize, 0, 1);
    dc->SetColor(textColour);
    dc->DrawText(text, CZVRect(inner.x, textTop, inner.w, kLabelHeight), kTextCentred);
}

void CSeasonalAdjustWnd::RepaintBar() {
    if (m_height - kButtonsHeight <= 0) return;
    Redraw();
}

int CSeasonalAdjustWnd::OnChildCommand(int id, int count) {
    if (id == kUpId || id == kDownId) {
        m_percent = StepSeasonalPercent(m_percent, count, id == kUpId);
        RepaintBar();
    } else if (id == kReleaseId && !m_seasonal->SetPercent(m_month, m_percent)) {
        // The gateway did not take it: the bar shows what the controller has.
        m_percent = m_seasonal->GetPercent(m_month);
        RepaintBar();
    }
    return 1;
}
