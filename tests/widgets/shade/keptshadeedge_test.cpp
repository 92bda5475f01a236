// A kept shade edge draws what an edge made anew for the same look draws,
// after any change of that look, and leaves the shading depth alike.
#include "widgets/shade/keptshadeedge.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/dibdc.h"
#include "gfx/shadecolor.h"
#include "gfx/shadeshape.h"
#include "widgets/shade/shadewnd.h"

namespace {

constexpr int kW = 48, kH = 40;

struct EdgeLook {
    int side;
    CZVRect rect;
    COLORREF colour;
    int cuts;
    int curve;
};

std::vector<uint16_t> Pixels(CDibDC& dc) {
    std::vector<uint16_t> pixels;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) pixels.push_back(*dc.GetPixelAddress(x, y));
    return pixels;
}

// The look drawn by an edge made for it alone, over a plain ground.
std::vector<uint16_t> DrawnAnew(const EdgeLook& look) {
    CDibDC dc(kW, kH, 0, 0, false);
    dc.FillRect(MakeColor(9, 60, 120), 0, 0, kW, kH, false);
    SetShadeCurve(look.curve);
    if (auto edge = MakeShadeEdge(look.side, look.rect, look.colour, look.cuts)) edge->Draw(&dc, kShadePlain, nullptr);
    return Pixels(dc);
}

TEST(KeptShadeEdge, DrawsAsAnEdgeMadeAnewAfterEveryChangeOfItsLook) {
    const int savedCurve = GetShadeCurve();
    const EdgeLook first{1, {30, 2, 6, 34}, MakeColor(180, 170, 90), 0, 10000};
    const EdgeLook looks[] = {
        first,
        {3, {30, 2, 6, 34}, MakeColor(180, 170, 90), 0, 10000},  // side
        {3, {20, 4, 8, 30}, MakeColor(180, 170, 90), 0, 10000},  // place and size
        {3, {20, 4, 8, 30}, MakeColor(40, 90, 200), 0, 10000},   // colour
        {3, {20, 4, 8, 30}, MakeColor(40, 90, 200), 5, 10000},   // cuts
        {3, {20, 4, 8, 30}, MakeColor(40, 90, 200), 5, 2500},    // the style's shading curve
        first,
    };
    CKeptShadeEdge kept;
    for (const EdgeLook& look : looks) {
        const std::vector<uint16_t> expected = DrawnAnew(look);
        CDibDC dc(kW, kH, 0, 0, false);
        dc.FillRect(MakeColor(9, 60, 120), 0, 0, kW, kH, false);
        SetShadeDepth(75);
        kept.Draw(&dc, look.side, look.rect, look.colour, look.cuts);
        EXPECT_EQ(GetShadeDepth(), kShadeEdgeDepth);
        ASSERT_EQ(Pixels(dc), expected) << "side " << look.side << ", colour " << look.colour << ", cuts " << look.cuts
                                        << ", curve " << look.curve;
    }
    SetShadeCurve(savedCurve);
}

}  // namespace
