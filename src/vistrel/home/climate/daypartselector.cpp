/*
 * Builds the day editor and keeps its graph in step with its panels. The panels write straight
 * into the shared day record, which has to outlive the editor, and report each change as
 * kChangedId. The editor then marks itself changed and repaints the graph from that record, if
 * there is one.
 */
#include "vistrel/home/climate/daypartselector.h"

#include <algorithm>
#include <utility>

#include "gfx/colour.h"
#include "vistrel/home/climate/climatemodel.h"
#include "vistrel/home/climate/hvacpgmgraph.h"
#include "vistrel/home/climate/thermostatpage.h"
#include "widgets/style/setserver.h"

CDayPartSelector::CDayPartSelector(CZVWindow* parent, CZVRect rect, CMaskRecord& day, int periods,
                                   const CPeriodOptions& options)
    : CZVWindow(parent, rect, kClassPage), m_day(day) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    periods = std::clamp(periods, 0, kMaxPeriods);
    // The graph tints its blocks from the style's colours; the panels take the tint.
    std::vector<COLORREF> colours;
    colours.reserve(static_cast<size_t>(std::min(periods, kNamedPeriods)));
    for (int i = 0; i < std::min(periods, kNamedPeriods); ++i)
        colours.push_back(CSetServer::CurrentStyleColor(kClassGraph1 + i, 0));
    // The panels hold every control; on a low editor they take its whole height and the graph,
    // which only pictures what they show, is left out.
    const int strip = std::min(options.hasFan ? kStripHeightWithFan : kStripHeight, rect.h);
    CPeriodOptions panel = options;
    // One period covers the whole day and has no start to edit.
    panel.timeRow = periods != 1;
    const int width = periods > 0 ? (rect.w - kPanelGap * (periods - 1)) / periods : 0;
    for (int i = 0; i < periods; ++i) {
        const COLORREF face = i < static_cast<int>(colours.size())
                                  ? MixColors(GetFaceColor(), colours[static_cast<size_t>(i)], kPeriodTintShare)
                                  : GetFaceColor();
        auto* page = &AddChild<CThermostatPage>(CZVRect(i * (width + kPanelGap), 0, width, strip),
                                                PeriodName(periods, i), face, day, i, panel);
        m_panels.push_back(page);
    }
    // A second loop, since a panel can be linked only once both neighbours exist. The ring closes
    // over midnight: the first panel's previous one is the last.
    for (int i = 0; i < periods; ++i)
        m_panels[static_cast<size_t>(i)]->SetNeighbours(m_panels[static_cast<size_t>((i + periods - 1) % periods)],
                                                        m_panels[static_cast<size_t>((i + 1) % periods)]);
    const int graphTop = strip + kGraphGap;
    // With a fan row the strip takes 160 and the gap 10, so an editor 170 high gets no graph and
    // m_graph stays null.
    if (graphTop < rect.h)
        m_graph = &AddChild<CHvacPgmGraph>(CZVRect(0, graphTop, rect.w, rect.h - graphTop), day, periods, options,
                                           std::move(colours));
}

int CDayPartSelector::OnCommand(int id) {
    if (id != CThermostatPage::kChangedId) return CZVWindow::OnCommand(id);
    m_changed = true;
    // The change is marked even when there is no graph to repaint.
    if (m_graph && m_graph->IsShown()) m_graph->Redraw();
    return 1;
}
