// How icons are drawn: stock drawings scaled into their box, holes and
// disabled shapes, the renderings that copies share, and hostile shapes.
#include "gfx/icon.h"

#include <gtest/gtest.h>

#include <memory>

#include "gfx/dibdc.h"
#include "gfx/effects_fixture.h"
#include "gfx/iconshape.h"
#include "support/assert_counter.h"
#include "support/icon_peer.h"

namespace {

// Paints its surface in a colour that the icons do not use, so a pixel that no longer has it must
// have been drawn on. kBack is a different colour, which tells a painted box background from an
// area left alone.
class IconDrawing : public ::testing::Test {
protected:
    static constexpr COLORREF kBack = MakeColor(200, 200, 200);
    static constexpr COLORREF kRed = MakeColor(255, 0, 0);
    IconDrawing() { surface.FillRect(kUntouched, 0, 0, 80, 60, false); }

    uint16_t At(int x, int y) { return *surface.GetPixelAddress(x, y); }
    int Changed() {
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) n += At(x, y) != ToRgb565(kUntouched);
        return n;
    }

    static constexpr COLORREF kUntouched = MakeColor(0, 80, 0);
    CDibDC surface{80, 60, 0, 0, 0};
};

// The box spans columns 10 to 49 and rows 10 to 39. The 28-pixel square leaves 6 columns and 1 row
// on each side, so it covers columns 16 to 43 and rows 11 to 38. The checks take two opposite
// corners and then the pixels just beyond each edge, which show kBack.
TEST_F(IconDrawing, AStockIconIsScaledIntoTheBoxAndCentred) {
    CZVIcon icon;
    icon.MakeStock(2, kRed);  // the square {25, 0, 50, 50}
    // 40 x 30: scale 28 / 50, a 28-pixel square centred in the box.
    icon.Draw(nullptr, &surface, kBack, {10, 10, 40, 30}, CZVIcon::kNoSmoothing, nullptr);
    const uint16_t red = ToRgb565(kRed), back = ToRgb565(kBack);
    EXPECT_EQ(At(16, 11), red);
    EXPECT_EQ(At(43, 38), red);
    EXPECT_EQ(At(15, 20), back);
    EXPECT_EQ(At(44, 20), back);
    EXPECT_EQ(At(20, 10), back);
    EXPECT_EQ(At(20, 39), back);
}

// One short side is enough: 4 x 20 draws nothing though it is tall, while 5 x 5 draws.
TEST_F(IconDrawing, BoxesOfFourPixelsOrLessDrawNothing) {
    CZVIcon icon;
    icon.MakeStock(12, kRed);
    icon.Draw(nullptr, &surface, kBack, {0, 0, 4, 20}, 0, nullptr);
    EXPECT_EQ(Changed(), 0);
    icon.Draw(nullptr, &surface, kBack, {0, 0, 5, 5}, CZVIcon::kNoSmoothing, nullptr);
    EXPECT_GT(Changed(), 0);
}

TEST_F(IconDrawing, TheMinusSitsWhereThePlusDoes) {
    CZVIcon plus, minus;
    plus.MakeStock(19, kRed);
    minus.MakeStock(20, kRed);
    // Equal bounds give both icons the same scale and position. If the minus were fitted by its
    // bar alone, the bar would come out at another size than in the plus.
    EXPECT_EQ(plus.GetBounds(), minus.GetBounds());
    CDibDC other(80, 60, 0, 0, false);
    other.FillRect(kUntouched, 0, 0, 80, 60, false);
    plus.Draw(nullptr, &surface, kBack, {0, 0, 60, 60}, 0, nullptr);
    minus.Draw(nullptr, &other, kBack, {0, 0, 60, 60}, 0, nullptr);
    // The bar across is the same in both; only the plus has the upright.
    for (int x = 0; x < 80; ++x) EXPECT_EQ(At(x, 30), *other.GetPixelAddress(x, 30)) << x;
    EXPECT_NE(At(30, 8), *other.GetPixelAddress(30, 8));
}

TEST_F(IconDrawing, HolesAndDisabledShapes) {
    CZVIcon power;
    power.MakeStock(13, kRed);
    power.Draw(nullptr, &surface, kBack, {0, 0, 60, 60}, 0, nullptr);
    EXPECT_EQ(At(30, 33), ToRgb565(kUntouched));  // the ring's hole stays transparent
    EXPECT_EQ(At(30, 50), ToRgb565(kRed));

    CZVIcon square;
    square.MakeStock(2, kRed);
    square.Draw(nullptr, &surface, kBack, {0, 0, 60, 60}, CZVIcon::kDisabled, nullptr);
    // A disabled shape takes its colour from the background, scaled by 0.9, and not from the
    // icon's own red.
    EXPECT_EQ(At(30, 30), ToRgb565(ScaleColor(0.9, kBack)));
}

TEST_F(IconDrawing, CopiesShareTheSourcesRenderingsButNotTintedOnes) {
    CZVIcon shared;
    shared.MakeStock(12, kRed);
    std::unique_ptr<CZVIcon> copy(shared.Clone());
    // From here the copy looks up and stores renderings in shared, which is why the counts below
    // are read from shared though the copy draws.
    copy->SetSource(&shared);
    copy->Draw(nullptr, &surface, kBack, {0, 0, 30, 30}, 0, nullptr);
    EXPECT_EQ(CZVIconTestPeer::RenderingCount(shared), 1);
    CDibDC other(80, 60, 0, 0, false);
    other.FillRect(kUntouched, 0, 0, 80, 60, false);
    copy->Draw(nullptr, &other, kBack, {0, 0, 30, 30}, 0, nullptr);
    // Same size, colours and flags, so the second drawing reuses the first rendering, even on
    // another surface.
    EXPECT_EQ(CZVIconTestPeer::RenderingCount(shared), 1);
    EXPECT_EQ(At(15, 15), *other.GetPixelAddress(15, 15));
    const uint8_t tint[3] = {0, 100, 0};
    copy->Draw(nullptr, &surface, kBack, {0, 0, 30, 30}, 0, tint);
    // The tint is added to the colour: (255, 0, 0) and (0, 100, 0) give (255, 100, 0). Such a
    // rendering is not kept, so the count stays at 1.
    EXPECT_EQ(At(15, 15), ToRgb565(MakeColor(255, 100, 0)));
    EXPECT_EQ(CZVIconTestPeer::RenderingCount(shared), 1);
    // A width of 31 has not been drawn yet and would add a rendering, but kNoCache prevents that.
    copy->Draw(nullptr, &surface, kBack, {0, 0, 31, 30}, CZVIcon::kNoCache, nullptr);
    EXPECT_EQ(CZVIconTestPeer::RenderingCount(shared), 1);
    // Ten are kept: the eleventh drops the oldest.
    for (int w = 40; w < 50; ++w) copy->Draw(nullptr, &surface, kBack, {0, 0, w, 30}, 0, nullptr);
    EXPECT_EQ(CZVIconTestPeer::RenderingCount(shared), CZVIcon::kMaxRenderings);
    EXPECT_EQ(shared.FindImage(30, 30, kBack, CZVIconTestPeer::Colour(*copy), 0), nullptr);
    EXPECT_NE(shared.FindImage(40, 30, kBack, CZVIconTestPeer::Colour(*copy), 0), nullptr);
}

// An icon without a source keeps its renderings itself; whatever changes its
// shapes, or the style, must draw as a fresh icon with the same shapes would.
TEST_F(IconDrawing, AnIconOnItsOwnReusesItsRenderingUntilItsLookChanges) {
    static constexpr COLORREF kBlue = MakeColor(0, 0, 255);
    fxtest::FakeStyle style;
    // Each change is a lambda without captures, so it converts to a plain function pointer; it can
    // name kBlue because that is static.
    const struct {
        const char* name;
        void (*change)(CZVIcon&, fxtest::FakeStyle&);
    } cases[] = {
        {"stock drawing in another colour", [](CZVIcon& i, fxtest::FakeStyle&) { i.MakeStock(2, kBlue); }},
        {"recoloured", [](CZVIcon& i, fxtest::FakeStyle&) { i.SetColor(kBlue); }},
        {"colours added", [](CZVIcon& i, fxtest::FakeStyle&) { i.AddToColors(0, 0, 255); }},
        {"shape added",
         [](CZVIcon& i, fxtest::FakeStyle&) {
             i.AddShapeFields({0, 0, 20, 20}, 0, 0, kBlue);
         }},
        {"skins switched on", [](CZVIcon&, fxtest::FakeStyle& s) { s.flags = kStyleSkins; }},
    };
    const CZVRect box(0, 0, 60, 50);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, because the last one switches the skins on.
        style.flags = 0;
        CSkinServices* previous = InstallSkinServices(&style);
        CZVIcon icon;
        icon.MakeStock(2, kRed);
        icon.Draw(nullptr, &surface, kBack, box, 0, nullptr);
        // Drawn twice on purpose: a count of 1 shows that the second drawing reused the rendering,
        // so there is something stale to discard after the change.
        icon.Draw(nullptr, &surface, kBack, box, 0, nullptr);
        EXPECT_EQ(CZVIconTestPeer::RenderingCount(icon), 1);
        c.change(icon, style);
        // Wiped so that the comparison sees only what is drawn after the change.
        surface.FillRect(kUntouched, 0, 0, 80, 60, false);
        icon.Draw(nullptr, &surface, kBack, box, 0, nullptr);
        // Cloned after the change, so it has the changed shapes and its drawing is the expected
        // one.
        std::unique_ptr<CZVIcon> fresh(icon.Clone());
        CDibDC expected(80, 60, 0, 0, false);
        expected.FillRect(kUntouched, 0, 0, 80, 60, false);
        fresh->Draw(nullptr, &expected, kBack, box, 0, nullptr);
        int differing = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) differing += At(x, y) != *expected.GetPixelAddress(x, y);
        EXPECT_EQ(differing, 0);
        // The checks in this loop do not leave it when they fail, so the earlier services are put
        // back in every case.
        InstallSkinServices(previous);
    }
}

// Bands whose outlines start and end far off the surface, running across and down, each way:
// the surface shows exactly its part of what a surface large enough for the whole band shows.
TEST_F(IconDrawing, ABandReachingFarOffTheSurfaceShowsItsPartOfTheWholeBand) {
    constexpr int kWholeSize = 1400;
    // Moves the origin to the middle. The rectangles reach from -600 to 680, which becomes 100 to
    // 1380 and fits within 1400.
    constexpr int kShift = kWholeSize / 2;
    const CIconShape cases[] = {
        {{-600, -450, 1280, 960}, CIconShape::kBandDownAcross, 12, kRed},
        {{-450, -600, 960, 1280}, CIconShape::kBandDownAcross, 12, kRed},
        {{-600, -450, 1280, 960}, CIconShape::kBandUpAcross, 12, kRed},
        {{-450, -600, 960, 1280}, CIconShape::kBandUpAcross, 12, kRed},
        {{-580, -20, 1240, 60}, CIconShape::kBandUp, 25, kRed},
        {{-10, -590, 50, 1240}, CIconShape::kTriangleDown, 0, kRed},
    };
    testsupport::AssertCounter asserts;
    for (const CIconShape& band : cases) {
        SCOPED_TRACE(testing::Message() << band.type << " " << band.rect.w << "x" << band.rect.h);
        surface.FillRect(kUntouched, 0, 0, 80, 60, false);
        band.Draw(&surface, 0, 0, 1.0f);
        CDibDC whole(kWholeSize, kWholeSize, 0, 0, false);
        // Filled before the origin moves, so that the fill covers the surface from its corner.
        whole.FillRect(kUntouched, 0, 0, kWholeSize, kWholeSize, false);
        whole.SetOrigin(kShift, kShift);
        band.Draw(&whole, 0, 0, 1.0f);
        int differing = 0;
        int drawn = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                // Pixel addresses are not shifted by the origin, so the matching pixel is found by
                // adding kShift here.
                differing += At(x, y) != *whole.GetPixelAddress(kShift + x, kShift + y);
                drawn += At(x, y) != ToRgb565(kUntouched);
            }
        EXPECT_EQ(differing, 0);
        // Guards against an empty pass, in which both surfaces stay blank and so agree.
        EXPECT_GT(drawn, 0);
    }
}

TEST_F(IconDrawing, HostileShapesDrawWithinTheSurface) {
    CZVIcon icon;
    // The left edge plus the width is far beyond the 32-bit range, and the thickness is as large
    // as the type allows. The next two shapes have a negative width and a type number of 999.
    icon.AddShapeFields({INT32_MAX - 5, -INT32_MAX, INT32_MAX, INT32_MAX}, CIconShape::kBandDown, INT32_MAX, kRed);
    icon.AddShapeFields({0, 0, -50, 7}, CIconShape::kEllipseMask, 0, kRed);
    icon.AddShapeFields({0, 0, 10, 10}, 999, 0, kRed);
    testsupport::AssertCounter asserts;
    // The box covers columns 20 to 59 and rows 15 to 44, the limits used in the count below.
    icon.Draw(nullptr, &surface, kBack, {20, 15, 40, 30}, 0, nullptr);
    // Whatever the shapes claim, nothing lands outside the box.
    int outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            outside += (x < 20 || x >= 60 || y < 15 || y >= 45) && At(x, y) != ToRgb565(kUntouched);
    EXPECT_EQ(outside, 0);
}

}  // namespace
