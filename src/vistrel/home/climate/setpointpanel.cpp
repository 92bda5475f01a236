/*
 * Shows one set point of a zone and lets the user step it. A press of the rocker passes through
 * OnCommand to Step, which changes the value, the shared scale and the partner panel on screen at
 * once; letting go leads to Send, which writes the value to the gateway and starts the wait for
 * its confirmation. Steps and statuses both reach m_value through SetValue, and a status is turned
 * away while a button is held, so that it cannot undo a step in progress.
 */
#include "vistrel/home/climate/setpointpanel.h"

#include <algorithm>

#include "core/messages/climatemessages.h"
#include "gfx/colour.h"
#include "gfx/icon.h"
#include "gfx/zvdc.h"
#include "vistrel/home/climate/climatemodel.h"
#include "vistrel/home/climate/setpointscale.h"
#include "vistrel/shell/mainwnd.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kButtonColumn = 70;
// The widest temperature a value label shows.
constexpr const char* kWidestValue = "100\xB0";

CZVString TemperatureText(int value) { return IsKnownClimateValue(value) ? FormatTemperature(value) : CZVString(""); }

}  // namespace

CZVLabel* CSetPointPanel::AddCaption(CZVWindow* panel, CZVRect rect, const CZVString& text, CCaptionFitter& captions) {
    CZVLabel* caption = AddLabel(panel, rect, text, kCaptionStart);
    caption->SetTextFormat(kTextCentred);
    captions.AddWindow(caption);
    return caption;
}

CZVString CSetPointPanel::CaptionFor(CZVWindow& panel, CZVRect box, const CZVString& longText,
                                     const CZVString& shortText) {
    CCaptionFitter fitter(&panel);
    fitter.AddCaption(longText, box);
    const int size = fitter.FindFontSize(1, 1, kCaptionStart);
    CTextMeasure measure;
    // With the same size as start and as smallest, this is a yes-or-no test at that one size; zero
    // means the long text does not fit whole.
    return LargestFittingSize(measure, longText, size, size, box.w, box.h) ? longText : shortText;
}

CZVLabel* CSetPointPanel::AddValueLabel(CZVWindow* panel, CZVRect box, int fitWidth) {
    CTextMeasure measure;
    // A negative fitWidth means the whole box. The label still takes the full box; only the
    // measuring is narrowed.
    const int width = fitWidth >= 0 ? fitWidth : box.w;
    const int size = LargestFittingSize(measure, kWidestValue, kValueFontSize, kSmallestCaptionSize, width, box.h);
    // Zero says that no size fitted, and the smallest caption size then stands in for it.
    CZVLabel* label = AddLabel(panel, box, "", size ? size : kSmallestCaptionSize);
    label->SetTextFormat(kTextCentred);
    return label;
}

CSetPointPanel::CSetPointPanel(CZVWindow* parent, CZVRect rect, CThermostatZone& zone, CSetPointScale* scale,
                               bool heating, COLORREF face, CCaptionFitter& captions)
    : CRRegion(parent, rect, kClassPanel),
      m_zone(zone),
      m_scale(scale),
      m_heating(heating),
      m_sent(zone.GetServer(), {}) {
    SetFaceColor(face);
    if (parent) SetBackColor(parent->GetFaceColor());
    CZVRect inner;
    GetContentRect(&inner);
    // A third of the width up to kButtonColumn, but not under a quarter: a width of 180 gives 60,
    // 240 gives 70 and 400 gives 100.
    const int column = std::max(std::min(kButtonColumn, inner.w / 3), inner.w / 4);
    const CZVRect buttons(inner.x + inner.w - column, inner.y + 2, column, inner.h - 4);
    const int left = inner.w - column;
    const CZVRect caption(inner.x, inner.y, left, inner.h / 2);
    AddCaption(this, caption,
               heating ? CaptionFor(*this, caption, "Heating\nSet Point", "Heat")
                       : CaptionFor(*this, caption, "Cooling\nSet Point", "Cool"),
               captions);
    m_label = AddValueLabel(this, CZVRect(inner.x, inner.y + inner.h / 2, left, inner.h - inner.h / 2));

    m_rocker = &AddChild<CRockerSwitch>(buttons, kClassMediumButton, kDownId, kUpId, 1, 2);
    const COLORREF iconColour = heating ? kHeatIconColour : kCoolIconColour;
    const COLORREF segmentFace = MixColors(face, CSetServer::CurrentStyleColor(kClassSmallButton, 0), 0.5);
    for (int i = 0; i < 2; ++i) {
        CZV3DButton* segment = m_rocker->GetSegment(i);
        if (!segment) continue;
        const int command = i == 0 ? kDownId : kUpId;
        segment->SetIconKind(i == 0 ? kStockDown : kStockUp, &iconColour);
        segment->SetBevel(2);
        segment->SetAutoRepeat(1);
        segment->SetFaceColor(segmentFace);
        segment->SetRepeatTiming(300, 50, 400, 1000);
        // The repeats of a held button give the step command and its release gives kSendId, so a
        // long run of steps costs one message.
        segment->SetPressIds(command, kSendId);
    }
}

bool CSetPointPanel::IsHeld() {
    for (int i = 0; i < m_rocker->GetSegmentCount(); ++i)
        if (m_rocker->GetSegment(i)->IsPressed()) return true;
    return false;
}

int CSetPointPanel::OnCommand(int id) {
    switch (id) {
    case kUpId: Step(1); return 1;
    case kDownId: Step(-1); return 1;
    case kSendId: Send(); return 1;
    default: return CRRegion::OnCommand(id);
    }
}

void CSetPointPanel::Step(int delta) {
    // An unknown set point has nothing to step from.
    if (!IsKnownClimateValue(m_value)) return;
    const CZoneLimits& limits = m_zone.GetLimits();
    const int low = m_heating ? limits.heatMin : limits.coolMin;
    const int high = m_heating ? limits.heatMax : limits.coolMax;
    // The upper bound is raised to low where the limits come reversed, since std::clamp needs them
    // in order. With limits 60 to 80, a step up from 80 gives 80 again and ends at the next line.
    const int next = std::clamp(m_value + delta, low, std::max(low, high));
    if (next == m_value) return;
    // Passed as not coming from a status: the button is held at this moment, and SetValue would
    // otherwise ignore the step.
    SetValue(next, 0, true);
    if (m_heating)
        m_scale->SetHeat(next, true);
    else
        m_scale->SetCool(next, true);
    // The other set point keeps its distance on screen only; it is not sent.
    if (!m_partner || !IsKnownClimateValue(m_partner->GetValue())) return;
    // The scale applies the same rule to its own marks. Heat stepped to 71 with cool at 72 moves
    // cool to 73, while cool at 75 stays.
    const int partner = m_heating ? std::max(m_partner->GetValue(), next + CSetPointScale::kMinimumGap)
                                  : std::min(m_partner->GetValue(), next - CSetPointScale::kMinimumGap);
    m_partner->SetValue(partner, 0, true);
}

void CSetPointPanel::Send() {
    CZVServer* server = m_zone.GetServer();
    if (!IsKnownClimateValue(m_value) || !server) return;
    CZVMSG message(0, m_heating ? ZVM_HVAC_SETHEATSETPOINT : ZVM_HVAC_SETCOOLSETPOINT);
    message.WriteInt(m_zone.GetZoneId());
    message.WriteInt(m_value);
    server->Send(&message);
    // The wait ends when a status reaches SetValue, or when it runs out and the dial learns of it
    // through TakeUnconfirmed.
    m_sent.Start();
}

void CSetPointPanel::SetValue(int value, bool fromStatus, bool animate) {
    if (fromStatus && IsHeld()) return;
    // Confirmed before the test for an equal value: a status that repeats the value just sent
    // changes nothing on screen but still has to end the wait.
    if (fromStatus) m_sent.Confirm();
    if (value == m_value) return;
    m_value = value;
    m_label->SetText(TemperatureText(value), animate && IsShown());
}
