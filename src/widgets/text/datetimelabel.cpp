#include "widgets/text/datetimelabel.h"
#include "core/zvtime.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/gateway.h"
#include "widgets/window/inputhost.h"
#include "widgets/window/styleclass.h"

CDateTimeLabel::CDateTimeLabel(CZVWindow* parent, CZVRect rect, int kind)
    : CZVLabel(parent, rect, "", kClassPage), m_kind(kind) {
    ArmForNextChange();
    Update(0);
    TakeParentFace();
}

CZVString CDateTimeLabel::FormatNow() const {
    const CZVTime now;
    CZVString text;
    switch (m_kind) {
    case kDateLabel:
        text.Format("%s, %s %d, %d", now.GetDayName().c_str(), now.GetMonthName().c_str(), now.GetDay(), now.GetYear());
        break;
    case kTimeLabel:
        text.Format("%d:%02d:%02d %s", now.GetHour12(), now.GetMinute(), now.GetSecond(), now.GetAmPm().c_str());
        break;
    default:
        text.Format("%s, %s %d, %d  %d:%02d %s", now.GetDayName().c_str(), now.GetMonthName().c_str(), now.GetDay(),
                    now.GetYear(), now.GetHour12(), now.GetMinute(), now.GetAmPm().c_str());
        break;
    }
    return text;
}

void CDateTimeLabel::ArmForNextChange() {
    // The timer ticks once more than the interval has passed, so past the
    // boundary: the formatted value has changed by then.
    const CZVTime now;
    SetTimer(static_cast<int>(m_kind == kTimeLabel ? MsToNextSecond(now) : MsToNextMinute(now)));
}

void CDateTimeLabel::Update(bool redraw) {
    const CZVString text = FormatNow();
    if (text.Compare(GetText()) == 0) return;
    ChangeText(text);
    // A new text is fitted afresh from the size the first fit started from,
    // so a longer date is never cut and the size does not depend on the
    // texts shown before.
    if (m_fitStartSize) {
        SetFontSize(m_fitStartSize);
        m_fontPending = true;
    }
    if (redraw) Redraw();
}

void CDateTimeLabel::OnTimer() {
    ArmForNextChange();
    const CInputHost* input = InputHostOf(this);
    if (!GatewayOf(this).IsConnected() || (input && input->GetModal())) return;
    Update(1);
}

void CDateTimeLabel::OnPaint(CZVDC* dc) {
    if (m_fontPending) {
        if (!m_fitStartSize) m_fitStartSize = GetFontSize();
        CCaptionFitter fitter(this);
        fitter.AddChildren(this, kClassPage, -1);
        m_fontPending = false;
    }
    CZVLabel::OnPaint(dc);
}
