#pragma once
// CHvacHistoryGraphTestPeer: what the tests read of the window that the program never asks it.
#include <vector>

#include "vistrel/home/climate/hvachistorygraph.h"

struct CHvacHistoryGraphTestPeer {
    static const CClimateSummary& Summary(const CHvacHistoryGraph& x) { return x.m_summary; }
    static const CClimateHistory& History(const CHvacHistoryGraph& x) { return x.m_history; }
    // Where the overlay puts its value boxes for a finger at column x of the graph.
    static std::vector<CZVRect> ValueBoxes(CHvacHistoryGraph& x, CZVDC* dc, int column, int rightEdgeMoved, int top,
                                           int bottom) {
        std::vector<CZVRect> rects;
        for (const auto& box : x.PlaceValueBoxes(dc, column, rightEdgeMoved, top, bottom)) rects.push_back(box.rect);
        return rects;
    }
};
