#include "vistrel/home/climate/thermostatdial.h"

#include <algorithm>
#include <memory>

#include "gfx/colour.h"
#include "gfx/zvdc.h"
#include "vistrel/home/climate/setpointpanel.h"
#include "vistrel/home/climate/setpointscale.h"
#include "vistrel/shell/mainwnd.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kColumnGap = 2;
// A set point panel's least width for its caption and value beside its rocker, and the room
// column's width where the panels stand one over the other.
constexpr int kLeastSetPointWidth = 70;
constexpr int kLeastRoomColumn = 72;

constexpr double kTintShare = 0.1;

// 90 % of the face and 10 % of the style class's colour.
COLORREF Tinted(COLORREF face, int styleClass) {
    return MixColors(face, CSetServer::CurrentStyleColor(styleClass, 0), kTintShare);
}

}  // namespace

CThermostatDial::CThermostatDial(CZVWindow* parent, CZVRect rect, CThermostatZone& zone)
    : CZVWindow(parent, rect, kClassPanel), m_zone(zone) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    // Three equal columns; where a set point's column would be narrower than kLeastSetPointWidth,
    // the heating panel stands over the cooling one left of a room column kLeastRoomColumn wide.
    const int cell = (rect.w + kColumnGap) / 3;
    const bool stacked = cell - kColumnGap < kLeastSetPointWidth;
    const int roomX = stacked ? rect.w - kLeastRoomColumn : 2 * cell;
    const int width = stacked ? roomX - kColumnGap : cell - kColumnGap;
    const int height = stacked ? (rect.h - kColumnGap) / 2 : rect.h;
    const CZVRect heat(0, 0, width, height);
    const CZVRect cool = stacked ? CZVRect(0, rect.h - height, width, height) : CZVRect(cell, 0, width, rect.h);
    const COLORREF face = GetFaceColor();
    CCaptionFitter captions(this);
    BuildRoomColumn(CZVRect(roomX, 0, rect.w - roomX, rect.h), Tinted(face, kClassGraph6), captions);
    if (zone.HasCool()) {
        m_cool.Keep(
            std::make_unique<CSetPointPanel>(this, cool, zone, m_scale, 0, Tinted(face, kClassGraph5), captions));
        m_cool.Lend();
    }
    if (zone.HasHeat()) {
        m_heat.Keep(
            std::make_unique<CSetPointPanel>(this, heat, zone, m_scale, 1, Tinted(face, kClassGraph1), captions));
        m_heat.Lend();
    }
    if (m_heat.Get() && m_cool.Get()) {
        m_heat.Get()->SetPartner(m_cool.Get());
        m_cool.Get()->SetPartner(m_heat.Get());
    }
    captions.Apply(CSetPointPanel::kCaptionStart);
    UpdateFromZone(zone);
}

IdleResult CThermostatDial::OnIdle(bool busy) {
    const IdleResult result = CZVWindow::OnIdle(busy);
    if (result == IdleResult::kWindowGone) return result;
    // Both are asked, so that each forgets its own wait.
    const bool heat = m_heat.Get() && m_heat.Get()->TakeUnconfirmed();
    const bool cool = m_cool.Get() && m_cool.Get()->TakeUnconfirmed();
    if (heat || cool) UpdateFromZone(m_zone);
    return result;
}

void CThermostatDial::BuildRoomColumn(CZVRect rect, COLORREF face, CCaptionFitter& captions) {
    m_room = &AddChild<CRRegion>(rect, kClassPanel);
    m_room->SetFaceColor(face);
    m_room->SetBackColor(GetFaceColor());
    m_room->SetMargin(m_room->GetBevel());
    m_room->SetBevel(0);
    CZVRect inner;
    m_room->GetContentRect(&inner);
    const int scaleWidth = inner.w / 4;
    const int caption = inner.h / 3;
    const int scaleX = inner.x + inner.w - scaleWidth - m_room->GetCornerRadius();
    // The texts are centred left of the scale's column, which the scale's corner reaches into: each
    // fits the width that keeps it clear of the scale.
    const int textWidth = inner.w - scaleWidth;
    const int clearWidth = std::max(2 * (scaleX - inner.x) - textWidth, 0);
    CSetPointPanel::AddCaption(m_room, CZVRect(inner.x, inner.y, textWidth, caption), "Room", captions);
    captions.AddCaption("Room", CZVRect(0, 0, clearWidth, caption));
    m_roomLabel = CSetPointPanel::AddValueLabel(
        m_room, CZVRect(inner.x, inner.y + caption, textWidth, inner.h - caption), clearWidth);
    m_scale = &m_room->AddChild<CSetPointScale>(CZVRect(scaleX, inner.y, scaleWidth, inner.h), IsCelsius(this));
}

int CThermostatDial::ShowPanel(CLendableChild<CSetPointPanel>& panel, bool show, bool animate) {
    if (!panel.Get()) return 0;
    if (show && !panel.IsLent()) {
        panel.Lend();
        panel.Get()->Show(IsShown(), false);
        if (animate) panel.Get()->Redraw();
    } else if (!show && panel.IsLent()) {
        // The dial shows what lies where the panel stood.
        if (animate) EraseChildArea(panel.Get());
        // Kept off the screen, the panel no longer draws what the status tells it.
        panel.Get()->Show(false, false);
        panel.TakeBack();
    }
    return show;
}

void CThermostatDial::UpdateFromZone(CThermostatZone& zone) {
    const CZoneStatus& status = zone.GetStatus();
    const bool animate = IsShown() && IsPaintedOnce();
    const int room = status.roomValue;
    const bool noRoom = room == kNoClimateValue || room == kNoClimateByte;
    const int percent = noRoom ? -1
                               : std::clamp((zone.GetCapabilities() & kZoneCelsiusDial) ? (room - 13) * 100 / 24
                                                                                        : (room - 55) * 100 / 45,
                                            0, 100);
    CZVString text = noRoom ? CZVString("") : FormatTemperature(room);
    if (std::string(text.GetAnsi()) != m_roomLabel->GetText().GetAnsi() || percent != m_percent) {
        m_roomLabel->SetText(text, false);
        if (percent != m_percent && animate) m_room->Redraw();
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
    if (heatPanel) heatPanel->SetValue(heat, true, animate);
    if (coolPanel) coolPanel->SetValue(cool, true, animate);
    if (!coolPanel || !coolPanel->IsHeld()) m_scale->SetCool(cool, animate);
    if (!heatPanel || !heatPanel->IsHeld()) m_scale->SetHeat(heat, animate);
    m_scale->SetRoom(noRoom ? -1 : room, animate);
}
