#pragma once
// The pool control of type 118: every circuit's name in a grid, those that
// are on in the highlight colour.
#include <memory>
#include <vector>

#include "vistrel/home/pool/poolstatuscontrol.h"
#include "widgets/window/zvwindow.h"

class CZVLabel;

class CPoolCircuitGrid : public CPoolStatusControl {
public:
    struct Grid {
        int columns = 0;
        int rows = 0;
        int cellWidth = 0;
        int cellHeight = 0;
    };
    // The grid of count cells in width x height: columns grow while cells
    // are more than ten times as wide as high. Nothing (0 columns) when
    // the cells cannot be a pixel high.
    static Grid PlanGrid(int count, int width, int height);

    CPoolCircuitGrid(CZVWindow* parent, CZVRect rect, CZVServer& server, COLORREF textColour, int maxFontSize,
                     int bevelType);

protected:
    void BuildFace() override;
    void ShowStatus() override;

private:
    int m_maxFontSize;
    std::vector<std::pair<int32_t, CZVLabel*>> m_labels;
};

// The factory's maker of this control.
struct CPageControlArgs;

std::unique_ptr<CZVWindow> MakePoolCircuitGrid(CPageControlArgs& args);
