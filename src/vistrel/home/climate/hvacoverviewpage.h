#pragma once
// The overview of the climate sensors page: every thermostat over every
// humidistat, each list under its caption.
#include "core/zvserver.h"
#include "widgets/window/zvwindow.h"

// The thermostats over the humidistats, each under its caption; a kind the
// gateway has none of is left out.
// The thermostats' share of the height is kept down so that the humidistats show their column
// titles and one whole row; where even then the captions leave too little room, both captions
// take their small size.
class CHvacOverviewPage : public CZVWindow {
public:
    static constexpr int kCaptionHeight = 30;
    static constexpr int kCaptionFontSize = 22;
    static constexpr int kSmallCaptionHeight = 20;
    static constexpr int kSmallCaptionFontSize = 16;
    static constexpr int kListFontSize = 16;

    CHvacOverviewPage(CZVWindow* parent, CZVRect rect, CZVServer& server);
};

// Adds a caption in the top band of the window (the overview's and the
// sensors panel's), the small one when `small`; returns the y where the content starts.
int AddClimateCaption(CZVWindow* window, CZVRect area, const char* text, bool small = false);
