/*
 * Lays out the list of thermostats over the list of humidistats after asking the gateway how many
 * of each it has. With both kinds present the height is split between them; a single kind gets the
 * whole page, and with neither the page stays empty. AddClimateCaption draws each caption and
 * returns the y from which its list fills the rest of its part.
 */
#include "vistrel/home/climate/hvacoverviewpage.h"

#include <algorithm>

#include "core/messages/climatemessages.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "vistrel/home/climate/climaterows.h"
#include "vistrel/home/climate/climatestatuslist.h"
#include "vistrel/home/climate/humidistatlist.h"
#include "vistrel/home/climate/thermostatlist.h"
#include "vistrel/shell/pagecommands.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kCaptionGap = 1;

}  // namespace

int AddClimateCaption(CZVWindow* window, CZVRect area, const char* text, bool small) {
    const int height = small ? CHvacOverviewPage::kSmallCaptionHeight : CHvacOverviewPage::kCaptionHeight;
    CZVLabel* caption =
        AddLabel(window, CZVRect(area.x, area.y, area.w, height), text,
                 small ? CHvacOverviewPage::kSmallCaptionFontSize : CHvacOverviewPage::kCaptionFontSize);
    caption->SetTextFormat(kTextLeftCentred);
    // The caption stands on the face of the window's parent.
    if (CZVWindow* parent = window->GetParent()) caption->SetTextColor(parent->GetTextColor());
    return area.y + height + kCaptionGap;
}

namespace {

// The number of devices of the kind; 0 without an answer.
int CountDevices(CZVServer& server, int deviceKind) {
    CZVQuery query(server);
    int32_t count = 0;
    // A failed query and a negative count both give 0, which leaves the kind out.
    return query.QueryInt1(count, ZVM_HVAC_GETDEVICESQ, deviceKind) ? std::max(count, 0) : 0;
}

}  // namespace

CHvacOverviewPage::CHvacOverviewPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CZVWindow(parent, rect, kClassMainWindow) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int thermostats = CountDevices(server, kDevicesThermostats);
    const int humidistats = CountDevices(server, kDevicesHumidistats);
    CZVRect upper(0, 0, rect.w, rect.h);
    CZVRect lower = upper;
    const int oneRow = CClimateStatusList::HeightForOneRow(kListFontSize);
    bool small = false;
    if (thermostats > 0 && humidistats > 0) {
        // The lower part starts with about a quarter of the height. At 200 high it gets 49; if one
        // row needs 30, a full caption would take 30 + 1 + 30 = 61, so both captions turn small.
        // The lower part then grows to 20 + 1 + 30 = 51 and the upper gets 148.
        lower.h = rect.h - rect.h * 3 / 4 - 1;
        small = lower.h < kCaptionHeight + kCaptionGap + oneRow;
        lower.h = std::max(lower.h, (small ? kSmallCaptionHeight : kCaptionHeight) + kCaptionGap + oneRow);
        upper.h = rect.h - lower.h - 1;
        // The lower part starts right where the upper ends, so the spare pixel is left at the
        // bottom of the page.
        lower.y = upper.h;
    }
    if (thermostats > 0) {
        const int top = AddClimateCaption(this, upper, "All Thermostats", small);
        AddChild<CThermostatList>(CZVRect(0, top, rect.w, upper.y + upper.h - top), server,
                                  CThermostatList::kTypeWithSchedule, kListFontSize);
    }
    if (humidistats > 0) {
        const int top = AddClimateCaption(this, lower, "All Humidistats", small);
        AddChild<CHumidistatList>(CZVRect(0, top, rect.w, lower.y + lower.h - top), server, kListFontSize);
    }
}
