/*
 * Shows two tabs, the overview and the sensor list, above a box with the outside temperature. The
 * constructor lays out the box, opens the first tab, registers for messages and sends the first
 * request; a timer repeats the request. Answers arrive separately in the message handler, which
 * updates the label. Switching tabs destroys the old content and builds the new one, so the hidden
 * tab keeps no window or state.
 */
#include "vistrel/home/climate/climatesensorspage.h"

#include <algorithm>
#include <utility>

#include "core/messages/climatemessages.h"
#include "vistrel/home/climate/climatemodel.h"
#include "vistrel/home/climate/climaterows.h"
#include "vistrel/home/climate/climatesensorspanel.h"
#include "vistrel/home/climate/hvacoverviewpage.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/temperatureunit.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/regions/rregion.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr const char* kNoTemperature = "--";
// The outside temperature's box, its gap to the page's right edge, and the room between the box
// and its caption's left edge beyond the caption's own width.
constexpr int kOutsideBoxWidth = 150;
constexpr int kOutsideGap = 5;
constexpr int kOutsideCaptionGap = 55;
// The caption's font, and the smaller one where it has less room than the box's width.
constexpr int kOutsideCaptionFont = 16;
constexpr int kSmallOutsideCaptionFont = 12;

}  // namespace

CClimateSensorsPage::CClimateSensorsPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CPageBase(parent, rect), CSocketSink(server) {
    SetPageId(kPageId);
    // The box keeps a third of a narrow page, and its caption the room left of it.
    const int boxWidth = std::min(kOutsideBoxWidth, rect.w / 3);
    const CZVRect box(rect.w - boxWidth - kOutsideGap, rect.h - 35, boxWidth, 30);
    auto* panel = &AddChild<CRRegion>(box, kClassGroupPanel);
    panel->SetFaceColor(GetBackColor());
    const int captionX = std::max(box.x - kOutsideBoxWidth - kOutsideCaptionGap, 0);
    const int captionWidth = std::min(kOutsideBoxWidth, box.x - kOutsideGap - captionX);
    AddLabel(this, CZVRect(captionX, box.y, captionWidth, box.h), "Outside Temperature",
             captionWidth < kOutsideBoxWidth ? kSmallOutsideCaptionFont : kOutsideCaptionFont);
    CZVRect inside;
    panel->GetContentRect(&inside);
    m_outside = AddLabel(panel, inside, kNoTemperature, 18);
    m_outside->SetTextColor(GetTextColor());
    // The region ends at rect.h - 39, which leaves 4 pixels above the box at rect.h - 35.
    m_region = &AddChild<CTRRegion>(CZVRect(0, 5, rect.w, rect.h - 44), kClassPanel, GetFaceColor());
    m_region->SetTabCount(2, true, {{"Climate Control", kOverviewTab}, {"Sensors", kSensorsTab}});
    ShowTab(kOverviewTab, false);
    IsCelsius(this);
    // Registered once the label and the region exist, because the message handler writes to the
    // label.
    server.RegisterSink(this);
    // Asked at once, so the first value need not wait for the five-second timer.
    AskOutsideTemperature();
    SetTimer(kPollInterval);
}

CClimateSensorsPage::~CClimateSensorsPage() {
    // The server can be gone before the page, in which case there is nothing to unregister from.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

// Only sends the question and does not wait; the answer comes through OnMessage.
void CClimateSensorsPage::AskOutsideTemperature() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG ask(GetId(), ZVM_HVAC_GETSENSORTEMPQ);
    server->Send(&ask);
}

void CClimateSensorsPage::OnTimer() { AskOutsideTemperature(); }

int CClimateSensorsPage::OnCommand(int id) {
    if (id != kOverviewTab && id != kSensorsTab) return CZVWindow::OnCommand(id);
    ShowTab(id, true);
    return 1;
}

void CClimateSensorsPage::ShowTab(int id, bool redraw) {
    CZVServer* server = GetServer();
    // Without a server no content can be built, so the current tab is left untouched.
    if (!server) return;
    CZVRect rect;
    m_region->GetContentRect(&rect);
    rect.h -= 5;
    // The old content goes first, so the region holds one content window at a time.
    m_region->DestroyChild(std::exchange(m_content, nullptr));
    if (id == kOverviewTab)
        m_content = &m_region->AddChild<CHvacOverviewPage>(rect, *server);
    else
        m_content = &m_region->AddChild<CClimateSensorsPanel>(rect, *server);
    // Tab ids are consecutive, so the id gives the index: 1101 - 1100 selects tab 1.
    m_region->GetTabs()->Select(id - kOverviewTab, 0);
    if (redraw) m_content->Redraw();
}

void CClimateSensorsPage::OnMessage(CZVMSG* message) {
    // The sink may be handed other messages too; those are passed over.
    if (!message || message->GetId() != ZVM_HVAC_GETSENSORTEMPA) return;
    // Reading starts from the beginning, wherever an earlier reader left the position.
    message->ResetPosition();
    int32_t value = 0;
    // An answer that can't be read leaves the last temperature on the label.
    if (!ReadOutsideTemperature(message, &value)) return;
    m_outside->SetText(value == kNoClimateByte ? CZVString(kNoTemperature) : FormatTemperature(value), IsShown());
}
