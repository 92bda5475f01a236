#include "vistrel/home/climate/thermostatdial.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/messages/climatemessages.h"
#include "gfx/colour.h"
#include "gfx/icon.h"
#include "gfx/zvdc.h"
#include "vistrel/shell/mainwnd.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"

namespace {

constexpr int kColumnGap = 2;
constexpr int kCaptionStart = 28;
constexpr int kValueFontSize = 32;
constexpr double kTintShare = 0.1;
constexpr int kButtonColumn = 70;
constexpr int kMinimumGap = 2;
constexpr int kRoomBarHeight = 6;
constexpr COLORREF kCoolBand = 0xFF0000;
constexpr COLORREF kHeatBand = 0x0000FF;

COLORREF StyleColour(int styleClass) {
    CSetServer* style = CSetServer::Get();
    return style ? style->GetStyleColor(styleClass, 0) : 0;
}

// 90 % of the face and 10 % of the style class's colour.
COLORREF Tinted(COLORREF face, int styleClass) { return MixColors(face, StyleColour(styleClass), kTintShare); }

bool Known(int value) { return value >= 0 && value != kNoClimateValue; }

CZVString TemperatureText(int value) { return Known(value) ? FormatTemperature(value) : CZVString(""); }

// A captioned panel's caption at the top of its content area.
CZVLabel* AddCaption(CZVWindow* panel, CZVRect rect, const CZVString& text, CCaptionFitter& captions) {
    CZVLabel* caption = AddLabel(panel, rect, text, kCaptionStart);
    caption->SetTextFormat(kTextCentred);
    captions.AddWindow(caption);
    return caption;
}

}  // namespace

// ---- the scale

CSetPointScale::CSetPointScale(CZVWindow* parent, CZVRect rect, bool celsius)
    : CZVWindow(parent, rect, kClassSmallButton), m_celsius(celsius) {
    if (parent) SetFaceColor(parent->GetFaceColor());
}

int CSetPointScale::Position(int value, int height, bool celsius) {
    if (!Known(value)) return 0;
    const int position = celsius ? height * (value - 13) / 24 : height * (value - 55) / 45;
    return std::clamp(position, 0, std::max(height, 0));
}

void CSetPointScale::Moved(int before, int after, int animate) {
    if (Position(before, m_height, m_celsius) != Position(after, m_height, m_celsius) && IsShown() && animate)
        Redraw(1);
}

void CSetPointScale::SetHeat(int value, int animate) {
    const int before = m_heat;
    m_heat = value;
    if (m_cool > 0 && Known(value)) m_cool = std::max(m_cool, value + kMinimumGap);
    Moved(before, m_heat, animate);
}

void CSetPointScale::SetCool(int value, int animate) {
    const int before = m_cool;
    m_cool = value;
    if (m_heat > 0 && Known(value)) m_heat = std::min(m_heat, value - kMinimumGap);
    Moved(before, m_cool, animate);
}

void CSetPointScale::SetRoom(int value, int animate) {
    const int before = m_room;
    m_room = value;
    Moved(before, m_room, animate);
}

COLORREF CSetPointScale::GetRoomColour() const {
    if (m_heat > 0 && m_room < m_heat) return kBelowHeatColour;
    if (m_cool > 0 && m_room > m_cool) return kAboveCoolColour;
    return kComfortColour;
}

void CSetPointScale::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    const COLORREF face = GetFaceColor();
    dc->FillBevelBoxStd(face, face, false, 0, 0, m_width - 1, m_height - 1, 1);
    if (m_heat > 0 || m_cool > 0) {
        if (Known(m_cool)) dc->FillRect(MixColors(face, kCoolBand, 0.5), 1, 1, m_width - 2, Y(m_cool) - 1, 0);
        if (Known(m_heat)) {
            const int top = Y(m_heat);
            dc->FillRect(MixColors(face, kHeatBand, 0.5), 1, top, m_width - 2, m_height - 1 - top, 0);
        }
    }
    if (Position(m_room, m_height, m_celsius) > 0) {
        const int y = std::clamp(Y(m_room) - kRoomBarHeight / 2, 0, m_height - kRoomBarHeight);
        dc->FillBevelBoxStd(GetRoomColour(), GetRoomColour(), true, 0, y, m_width - 1, y + kRoomBarHeight - 1, 1);
    }
}

// ---- a set-point panel

CSetPointPanel::CSetPointPanel(CZVWindow* parent, CZVRect rect, CThermostatZone& zone, CSetPointScale* scale,
                               bool heating, COLORREF face, CCaptionFitter& captions)
    : CRRegion(parent, rect, kClassPanel), m_zone(zone), m_scale(scale), m_heating(heating) {
    SetFaceColor(face);
    if (parent) SetBackColor(parent->GetFaceColor());
    CZVRect inner;
    GetContentRect(&inner);
    const int column = std::max(std::min(kButtonColumn, inner.w / 3), inner.w / 4);
    const CZVRect buttons(inner.x + inner.w - column, inner.y + 2, column, inner.h - 4);
    const int left = inner.w - column;
    AddCaption(this, CZVRect(inner.x, inner.y, left, inner.h / 2),
               heating ? "Heating\nSet Point" : "Cooling\nSet Point", captions);
    m_label = AddLabel(this, CZVRect(inner.x, inner.y + inner.h / 2, left, inner.h - inner.h / 2), "", kValueFontSize);
    m_label->SetTextFormat(kTextCentred);

    m_rocker = &AddChild<CRockerSwitch>(buttons, kClassMediumButton, kDownId, kUpId, 1, 2);
    const COLORREF iconColour = heating ? kHeatIconColour : kCoolIconColour;
    const COLORREF segmentFace = MixColors(face, StyleColour(kClassSmallButton), 0.5);
    for (int i = 0; i < 2; ++i) {
        CZV3DButton* segment = m_rocker->GetSegment(i);
        if (!segment) continue;
        const int command = i == 0 ? kDownId : kUpId;
        segment->SetIconKind(i == 0 ? kStockDown : kStockUp, &iconColour);
        segment->SetBevel(2);
        segment->SetAutoRepeat(1);
        segment->SetFaceColor(segmentFace);
        segment->SetRepeatTiming(300, 50, 400, 1000);
        segment->SetPressIds(command, kSendId);
    }
}

int CSetPointPanel::IsHeld() {
    for (int i = 0; i < m_rocker->GetSegmentCount(); ++i)
        if (m_rocker->GetSegment(i)->IsPressed()) return 1;
    return 0;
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
    if (!Known(m_value)) return;
    const CZoneLimits& limits = m_zone.GetLimits();
    const int low = m_heating ? limits.heatMin : limits.coolMin;
    const int high = m_heating ? limits.heatMax : limits.coolMax;
    const int next = std::clamp(m_value + delta, low, std::max(low, high));
    if (next == m_value) return;
    SetValue(next, 0, 1);
    if (m_heating)
        m_scale->SetHeat(next, 1);
    else
        m_scale->SetCool(next, 1);
    // The other set point keeps its distance on screen only; it is not sent.
    if (!m_partner || !Known(m_partner->GetValue())) return;
    const int partner = m_heating ? std::max(m_partner->GetValue(), next + kMinimumGap)
                                  : std::min(m_partner->GetValue(), next - kMinimumGap);
    m_partner->SetValue(partner, 0, 1);
}

void CSetPointPanel::Send() {
    CZVServer* server = m_zone.GetServer();
    if (!Known(m_value) || !server) return;
    CZVMSG message(0, m_heating ? ZVM_HVAC_SETHEATSETPOINT : ZVM_HVAC_SETCOOLSETPOINT);
    message.WriteInt(m_zone.GetZoneId());
    message.WriteInt(m_value);
    server->Send(&message);
    m_sent.Start();
}

void CSetPointPanel::SetValue(int value, int fromStatus, int animate) {
    if (fromStatus && IsHeld()) return;
    if (fromStatus) m_sent.Confirm();
    if (value == m_value) return;
    m_value = value;
    m_label->SetText(TemperatureText(value), nullptr, animate && IsShown());
}

// ---- the dial

CThermostatDial::CThermostatDial(CZVWindow* parent, CZVRect rect, CThermostatZone& zone)
    : CZVWindow(parent, rect, kClassPanel), m_zone(zone) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int cell = (rect.w + kColumnGap) / 3;
    const int width = cell - kColumnGap;
    const COLORREF face = GetFaceColor();
    CCaptionFitter captions(this);
    BuildRoomColumn(CZVRect(2 * cell, 0, rect.w - 2 * cell, rect.h), Tinted(face, kClassGraph6), captions, zone);
    if (zone.HasCool()) {
        m_cool.Keep(std::make_unique<CSetPointPanel>(this, CZVRect(cell, 0, width, rect.h), zone, m_scale, 0,
                                                     Tinted(face, kClassGraph5), captions));
        m_cool.Lend();
    }
    if (zone.HasHeat()) {
        m_heat.Keep(std::make_unique<CSetPointPanel>(this, CZVRect(0, 0, width, rect.h), zone, m_scale, 1,
                                                     Tinted(face, kClassGraph1), captions));
        m_heat.Lend();
    }
    if (m_heat.Get() && m_cool.Get()) {
        m_heat.Get()->SetPartner(m_cool.Get());
        m_cool.Get()->SetPartner(m_heat.Get());
    }
    captions.Apply(kCaptionStart);
    UpdateFromZone(zone);
}

int CThermostatDial::OnIdle(int busy) {
    busy = CZVWindow::OnIdle(busy);
    // Both are asked, so that each forgets its own wait.
    const bool heat = m_heat.Get() && m_heat.Get()->TakeUnconfirmed();
    const bool cool = m_cool.Get() && m_cool.Get()->TakeUnconfirmed();
    if (heat || cool) UpdateFromZone(m_zone);
    return busy;
}

void CThermostatDial::BuildRoomColumn(CZVRect rect, COLORREF face, CCaptionFitter& captions, CThermostatZone& zone) {
    m_room = &AddChild<CRRegion>(rect, kClassPanel);
    m_room->SetFaceColor(face);
    m_room->SetBackColor(GetFaceColor());
    m_room->SetMargin(m_room->GetBevel());
    m_room->SetBevel(0);
    CZVRect inner;
    m_room->GetContentRect(&inner);
    const int scaleWidth = inner.w / 4;
    const int caption = inner.h / 3;
    AddCaption(m_room, CZVRect(inner.x, inner.y, inner.w - scaleWidth, caption), "Room", captions);
    m_roomLabel = AddLabel(m_room, CZVRect(inner.x, inner.y + caption, inner.w - scaleWidth, inner.h - caption), "",
                           kValueFontSize);
    m_roomLabel->SetTextFormat(kTextCentred);
    const int scaleX = inner.x + inner.w - scaleWidth - m_room->GetCornerRadius();
    m_scale =
        &m_room->AddChild<CSetPointScale>(CZVRect(scaleX, inner.y, scaleWidth, inner.h), IsCelsius(zone.GetServer()));
}

int CThermostatDial::ShowPanel(CLendableChild<CSetPointPanel>& panel, int show, int animate) {
    if (!panel.Get()) return 0;
    if (show && !panel.IsLent()) {
        panel.Lend();
        panel.Get()->Show(IsShown(), 0);
        if (animate) panel.Get()->Redraw(1);
    } else if (!show && panel.IsLent()) {
        const CZVRect covered = panel.Get()->GetRootArea();
        // Kept off the screen, the panel no longer draws what the status tells it.
        panel.Get()->Show(0, 0);
        panel.TakeBack();
        CMainWndBase* main = GetMainWnd();
        if (animate && main) main->RepaintArea(covered);
    }
    return show;
}

void CThermostatDial::UpdateFromZone(CThermostatZone& zone) {
    const CZoneStatus& status = zone.GetStatus();
    const int animate = IsShown() && IsPaintedOnce() && !CMainWndBase::InputBlockedFor(this);
    const int room = status.roomValue;
    const bool noRoom = room == kNoClimateValue || room == kNoClimateByte;
    const int percent = noRoom ? -1
                               : std::clamp((zone.GetCapabilities() & kZoneCelsiusDial) ? (room - 13) * 100 / 24
                                                                                        : (room - 55) * 100 / 45,
                                            0, 100);
    CZVString text = noRoom ? CZVString("") : FormatTemperature(room);
    if (std::string(text.GetAnsi()) != m_roomLabel->GetText().GetAnsi() || percent != m_percent) {
        m_roomLabel->SetText(text, nullptr, 0);
        if (percent != m_percent && animate) m_room->Redraw(1);
        m_percent = percent;
    }
    const int mode = status.systemMode;
    const int heatShown =
        ShowPanel(m_heat, mode == kModeHeat || mode == kModeEmergencyHeat || mode == kModeAuto, animate);
    const int coolShown = ShowPanel(m_cool, mode == kModeCool || mode == kModeAuto, animate);
    const int heat = heatShown ? status.heatSetPoint : -1;
    const int cool = coolShown ? status.coolSetPoint : -1;
    CSetPointPanel* heatPanel = m_heat.Get();
    CSetPointPanel* coolPanel = m_cool.Get();
    if (heatPanel) heatPanel->SetValue(heat, 1, animate);
    if (coolPanel) coolPanel->SetValue(cool, 1, animate);
    if (!coolPanel || !coolPanel->IsHeld()) m_scale->SetCool(cool, animate);
    if (!heatPanel || !heatPanel->IsHeld()) m_scale->SetHeat(heat, animate);
    m_scale->SetRoom(noRoom ? -1 : room, animate);
}
