/*
 * Lays out one device of a scene and sends each change of it straight to the gateway, addressed by
 * scene id and row number. The kDims flag decides between a slider and an Off/On radio, so one of
 * m_slider and m_radio stays null and the code tests them before use. A slider level travels as
 * kSwitchLevelBase plus the percentage, which the constructor undoes and OnCommand applies.
 */
#include "vistrel/home/lighting/scenedevicerow.h"

#include <algorithm>

#include "core/messages/lightingmessages.h"
#include "gfx/zvdc.h"
#include "vistrel/home/lighting/lightswitch.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvradio.h"
#include "widgets/gauges/slider.h"
#include "widgets/lists/scrollpanel.h"
#include "widgets/lists/textlist.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"

CSceneDeviceRow::CSceneDeviceRow(CZVWindow* parent, CZVRect rect, const CZVString& name, int32_t sceneId, int32_t row,
                                 int32_t value, int32_t flags)
    : CZVWindow(parent, rect, kClassList), m_sceneId(sceneId), m_row(row) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    // Starts in the row's own coordinates and shrinks with each cut. A row of 400 x 40 gives 50 to
    // the button and its gap, then 175 to the name and the last 175 to the slider or radio.
    CZVRect rest(0, 0, rect.w, rect.h);
    // The whole h x h square, with the gap left of it.
    AddIconButton(this, rest.CutRight(rect.h + kLabelGap, kLabelGap), kRemoveId, kClassMediumButton,
                  "TRANSPORT\\ICON32DELETEALL", -1);
    CZVLabel* label = AddLabel(this, rest.CutLeft(rest.w / 2, 0), name, GetFontSize());
    label->SetTextFormat(kTextLeft | kTextCentre | kTextBottom);
    if (flags & kDims) {
        // Rounded no more than the row's height allows, so that its ends stay whole.
        m_slider = &AddChild<CZVSlider>(
            rest, kLevelId, 0, 100, std::min(CSetServer::CurrentStyle(kClassMediumButton, 3), rect.h / 2),
            std::max(CSetServer::CurrentStyle(kClassMediumButton, 5), CSetServer::CurrentStyle(kClassMediumButton, 6)),
            0);
        m_slider->SetFontSize(CSetServer::CurrentStyle(kClassList, 7));
        if (CSetServer* style = CSetServer::Get()) m_slider->SetTextColor(style->GetStyleColor(kClassMediumButton, 1));
        const bool level = value >= kSwitchLevelBase && value <= kSwitchLevelTop;
        // A value of kSwitchLevelBase + 35 puts the slider at 35; a value outside the level range
        // puts it at 0.
        m_slider->SetPosition(level ? value - kSwitchLevelBase : 0, false);
        UpdateLevelCaption();
    } else {
        m_radio = &AddChild<CZVRadio>(rest, kOnOffId, 2, true, kClassMediumButton, 0, 0, false);
        m_radio->SetOptionText(0, "Off");
        m_radio->SetOptionText(1, "On");
        // Anything but kSwitchOff shows as On, a dimming level included.
        m_radio->Select(value == kSwitchOff ? 0 : 1, 0);
    }
}

void CSceneDeviceRow::SendValue(int32_t value) {
    GatewayOf(this).Send(ZVM_SCENES_SETDEVICELEVEL, {m_sceneId, m_row, value});
}

void CSceneDeviceRow::UpdateLevelCaption() {
    // An on/off row has no slider and so no caption to update.
    if (!m_slider) return;
    const int position = m_slider->GetLevel();
    CZVString caption("Off");
    // Position 0 keeps the caption "Off"; position 40 reads "40 %".
    if (position > 0) caption.Format("%d %%", position);
    m_slider->SetText(caption, false);
}

int CSceneDeviceRow::OnCommand(int id) {
    if (id == kRemoveId) {
        // Sent before the id goes up, because the popup answers that id by asking for the scene's
        // devices again.
        GatewayOf(this).Send(ZVM_SCENES_CLEAR, {m_sceneId, m_row});
        return CZVWindow::OnCommand(kRemovedId);
    }
    if (id == kLevelId && m_slider) {
        const int level = m_slider->GetLevel();
        UpdateLevelCaption();
        // Level 0 is sent as plain kSwitchOff, not as kSwitchLevelBase + 0; level 35 goes out as
        // kSwitchLevelBase + 35.
        SendValue(level > 0 ? level + kSwitchLevelBase : kSwitchOff);
    } else if (id == kOnOffId && m_radio) {
        SendValue(m_radio->GetSelection() == 0 ? kSwitchOff : kSwitchOn);
    }
    return 1;
}
