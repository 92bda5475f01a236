/*
 * Connects the climate pages and controls to the shell by handing it two tables that pair a page
 * id or control type with a maker function. The control makers take the server from the parent
 * window and build nothing when it has none, returning null instead of a control. What a control
 * shows comes from its descriptor: its id, its type or its text.
 */
#include "vistrel/home/climate/climatepages.h"

#include <memory>

#include "core/zvserver.h"
#include "vistrel/home/climate/climatepage.h"
#include "vistrel/home/climate/climaterows.h"
#include "vistrel/home/climate/climateschedulepage.h"
#include "vistrel/home/climate/climatesensorspage.h"
#include "vistrel/home/climate/hostedviewwnd.h"
#include "vistrel/home/climate/hvaczonepage.h"
#include "vistrel/home/climate/thermostatlist.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kHostedViewType = 170;

// Serves both thermostat list types; the descriptor's type is passed on so that the list itself
// can tell them apart.
std::unique_ptr<CZVWindow> MakeThermostatList(CPageControlArgs& args) {
    CZVServer* server = PageServerOf(args.parent);
    return server
               ? std::make_unique<CThermostatList>(args.parent, args.rect, *server, args.desc.GetType(), args.fontSize)
               : nullptr;
}

std::unique_ptr<CZVWindow> MakeZonePage(CPageControlArgs& args) {
    CZVServer* server = PageServerOf(args.parent);
    if (!server) return nullptr;
    auto page = std::make_unique<CHvacZonePage>(args.parent, args.rect, kClassPanel, *server,
                                                args.parent->GetFaceColor(), nullptr, 0);
    // The qualified call runs the base window's SetText even if the zone page overrides it.
    page->CZVWindow::SetText(args.desc.GetText(), false);
    // The descriptor's id doubles as the zone id here.
    page->SetZone(args.desc.GetId());
    return page;
}

std::unique_ptr<CZVWindow> MakeHostedView(CPageControlArgs& args) {
    CZVServer* server = PageServerOf(args.parent);
    if (!server) return nullptr;
    return std::make_unique<CHostedViewWnd>(args.parent, args.rect, *server, args.desc.GetId());
}

}  // namespace

void RegisterClimatePages() {
    // Both tables are static, so the rows stay valid after this function returns.
    static const CPageMakerRow kPages[] = {
        {CClimatePage::kPageId, MakeServedPage<CClimatePage>},
        {CClimateSensorsPage::kPageId, MakeServedPage<CClimateSensorsPage>},
        {CClimateSchedulePage::kPageId, MakeServedPage<CClimateSchedulePage>},
    };
    static const CControlMakerRow kControls[] = {
        {CThermostatList::kTypePlain, MakeThermostatList, kSkipCommon},
        {CThermostatList::kTypeWithSchedule, MakeThermostatList, kSkipCommon},
        {154, MakeZonePage, kSkipCommon},
        {kHostedViewType, MakeHostedView, kSkipCommon},
    };
    RegisterPageMakers(kPages);
    RegisterControlMakers(kControls);
}
