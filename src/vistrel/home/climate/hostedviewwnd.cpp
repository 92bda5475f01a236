/*
 * Loads one climate zone and fills the control with its history graph, which keeps a reference to
 * the zone owned here.
 */
#include "vistrel/home/climate/hostedviewwnd.h"

#include "gfx/zvdc.h"
#include "widgets/style/setserver.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

CHostedViewWnd::CHostedViewWnd(CZVWindow* parent, CZVRect rect, CZVServer& server, int zoneId)
    : CZVWindow(parent, rect, kClassDefault), m_zone(&server, zoneId, "", 0, 1) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    // Must come before the graph, whose constructor takes its margins, legend and row names from
    // the zone.
    m_zone.LoadInfo();
    CZVRect client;
    GetClientRect(&client);
    m_graph = &AddChild<CHvacHistoryGraph>(client, server, m_zone, nullptr);
}

CHostedViewWnd::~CHostedViewWnd() {
    // The graph reads the zone: it goes first.
    DestroyChild(m_graph);
}
