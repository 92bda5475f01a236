/*
 * Checks the layout, depth and texture of rounded regions, then the selection and commands of a
 * radio region built on them. Plain regions are mostly measured unpainted, straight from their
 * setters. Radio tests build and paint a region through Make, drive it with presses and releases
 * on the harness, and read the outcome from the selection, the sink's commands, the harness clock
 * or captured pixels. Buttons are held by the fixture apart from the region that is their parent,
 * so they go first whenever a test destroys a region.
 */
#include "widgets/regions/rregion.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/dibdc.h"
#include "support/assert_counter.h"
#include "support/command_sink.h"
#include "support/golden.h"
#include "support/present_log.h"
#include "support/screen_area.h"
#include "support/shadewnd_peer.h"
#include "support/surface_image.h"
#include "support/widget_harness.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/regions/rregion_peer.h"
#include "widgets/regions/rregionradio.h"
#include "widgets/striped_art.h"
#include "widgets/window/mainwnd.h"

namespace {

using widgettest::CommandSink;

// Both rectangles are x, y, width, height within the region, not left, top, right, bottom.
struct ShapeCase {
    const char* name;
    int w, h, radius, bevel, margin;
    CZVRect content;
    CZVRect opaque;
};

class RRegionTest : public ::testing::Test {
protected:
    testsupport::WidgetHarness harness;
    testsupport::TestMainWnd& root = harness.Root();
};

TEST_F(RRegionTest, LayoutAndOpaqueAreasFollowTheShape) {
    const ShapeCase cases[] = {
        // A large corner without a margin insets evenly, by at most half the radius.
        {"wide_round", 200, 60, 20, 4, 0, {10, 10, 180, 40}, {20, 0, 160, 60}},
        // A margin ring puts the corner inset along the long side.
        {"wide_ring", 200, 60, 20, 4, 3, {24, 4, 152, 52}, {23, 0, 154, 60}},
        {"tall_ring", 100, 300, 10, 0, 2, {3, 13, 94, 274}, {0, 12, 100, 276}},
        {"small_corner", 60, 100, 4, 2, 0, {2, 4, 56, 92}, {0, 4, 60, 92}},
    };
    // In these cases the opaque area loses radius plus margin at both ends of the long side:
    // wide_ring starts at 20 + 3 = 23 and is 200 - 2 * 23 = 154 wide. Its content starts at radius
    // plus bevel, 24, which leaves 152.
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRRegion panel(&root, CZVRect(0, 0, c.w, c.h), 0);
        panel.SetCornerRadius(c.radius);
        panel.SetBevel(c.bevel);
        panel.SetMargin(c.margin);
        CZVRect content;
        panel.GetContentRect(&content);
        EXPECT_EQ(content, c.content);
        EXPECT_EQ(panel.GetOpaqueRect(), c.opaque);
    }
}

TEST_F(RRegionTest, ARingedPanelAndItsFrameBecomeFlatAtTheFirstPaint) {
    auto* panel = new CRRegion(&root, CZVRect(10, 10, 200, 60), 6);
    root.AddChild(panel);
    panel->SetCornerRadius(20);
    panel->SetBevel(4);
    panel->SetMargin(3);
    // Has to be read before PaintAll, since the first paint turns this depth from 1 to 0.
    EXPECT_EQ(panel->GetPanelDepth(0), 1) << "the panel stands raised on the root";
    harness.PaintAll();
    ASSERT_NE(CRRegionTestPeer::Frame(*panel), nullptr);
    EXPECT_EQ(panel->GetPanelDepth(0), 0);
    EXPECT_EQ(CRRegionTestPeer::Frame(*panel)->GetPanelDepth(0), 0);
    EXPECT_GT(CShadeWndTestPeer::ShapeCount(*CRRegionTestPeer::Frame(*panel)), 0);
}

TEST_F(RRegionTest, GreyGroupPanelsAreNeverTextured) {
    root.SetTexture(true);
    auto* grey = new CRRegion(&root, CZVRect(0, 0, 100, 50), 9);
    root.AddChild(grey);
    auto* inside = new CZVWindow(grey, CZVRect(5, 5, 10, 10), 0);
    grey->AddChild(inside);
    // The texture is read from a child, which shows what the region passes down from the textured
    // root: 0 under the region made with 9, 1 under the one made with 6.
    EXPECT_EQ(inside->GetTexture(), 0);
    auto* plain = new CRRegion(&root, CZVRect(0, 60, 100, 50), 6);
    root.AddChild(plain);
    auto* textured = new CZVWindow(plain, CZVRect(5, 5, 10, 10), 0);
    plain->AddChild(textured);
    EXPECT_EQ(textured->GetTexture(), 1);
}

TEST_F(RRegionTest, NarrowLayoutAreasAreReportedAndStillGiven) {
    testsupport::AssertCounter asserts;
    CRRegion panel(&root, CZVRect(0, 0, 8, 8), 0);
    panel.SetCornerRadius(4);
    panel.SetBevel(4);
    panel.SetMargin(0);
    CZVRect content;
    panel.GetContentRect(&content);
    // Insets of 4 on both sides use up all 8 pixels, so width and height are both 0 and each
    // raises its own assertion, hence the count of 2.
    EXPECT_EQ(content, CZVRect(4, 4, 0, 0));
    EXPECT_EQ(asserts.Count(), 2);
    EXPECT_EQ(asserts.LastSource(), "rregion");
}

// Each layout and each side of it reports under its own number, as the gateway's logs know it.
TEST_F(RRegionTest, EachNarrowLayoutSideHasItsOwnCheck) {
    // Each case starves one side only, so exactly one check fires. A square counts as tall: 17x17
    // with radius 8 keeps 17 - 2 * 8 = 1 pixel of height and reports 103, while 17x16 takes the
    // wide layout and reports 119.
    const struct {
        CZVRect rect;
        int radius, bevel, line;
    } cases[] = {
        {CZVRect(0, 0, 8, 40), 4, 4, 102},    // tall, too narrow
        {CZVRect(0, 0, 17, 17), 8, 2, 103},   // tall, too low
        {CZVRect(0, 0, 17, 16), 8, 2, 119},   // wide, too narrow
        {CZVRect(0, 0, 40, 5), 4, 2, 120},    // wide, too low
        {CZVRect(0, 0, 24, 40), 24, 2, 141},  // inset, too narrow
        {CZVRect(0, 0, 40, 25), 24, 2, 142},  // inset, too low
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the count and last number belong to that case alone.
        testsupport::AssertCounter asserts;
        CRRegion panel(&root, c.rect, 0);
        panel.SetCornerRadius(c.radius);
        panel.SetBevel(c.bevel);
        panel.SetMargin(0);
        CZVRect content;
        panel.GetContentRect(&content);
        EXPECT_EQ(asserts.Count(), 1) << c.line;
        EXPECT_EQ(asserts.LastSource(), "rregion");
        EXPECT_EQ(asserts.LastLine(), c.line);
    }
}

class RRegionRadioTest : public RRegionTest {
protected:
    CommandSink* sink = new CommandSink(&root, CZVRect(0, 0, 320, 240));
    CRRegionRadio* radio = nullptr;
    // Declared after the harness, so the buttons are destroyed before the window tree when a test
    // ends.
    std::vector<std::unique_ptr<CZV3DButton>> options;

    // Builds a region of 3 by 2 cells, each 100x100, at (20, 20) in the sink, which is why presses
    // below add 20 to cell positions. The default of five options leaves the sixth cell empty. It
    // overwrites radio without freeing it, so clear the options and destroy the old region before
    // a second call.
    void Make(int outsideCommand, int count = 5, bool texturedFrame = false) {
        radio = new CRRegionRadio(sink, CZVRect(20, 20, 300, 200), 6, 3, 2, 9004, outsideCommand);
        radio->SetFrameTexture(texturedFrame);
        sink->AddChild(radio);
        for (int i = 0; i < count; ++i) {
            options.push_back(std::make_unique<CZV3DButton>(radio, CZVRect(0, 0, 10, 10), -1, 18));
            radio->AddOption(options.back().get(), 100 + i);
        }
        // Paints at once, so whatever the first paint depends on, such as skins, must be set
        // before Make is called.
        harness.PaintAll();
    }
};

// A radio region that goes closes the overlay only when it is that overlay:
// another window's open overlay stays open.
TEST_F(RRegionRadioTest, DestroyingARegionClosesOnlyItsOwnOverlay) {
    Make(-1);
    CMainWndBase* main = &root;
    main->SetOverlayWindow(sink);
    // The buttons have the region as their parent, so they go before it.
    options.clear();
    delete radio;
    EXPECT_EQ(main->GetOverlayWindow(), sink);
    main->SetOverlayWindow(nullptr);

    Make(-1);
    main->SetOverlayWindow(radio);
    options.clear();
    delete radio;
    EXPECT_EQ(main->GetOverlayWindow(), nullptr);
}

TEST_F(RRegionRadioTest, CellsTileTheRegion) {
    Make(-1);
    CZVRect cell;
    radio->GetCellRect(&cell, 0, 0);
    EXPECT_EQ(cell, CZVRect(0, 0, 100, 100));
    radio->GetCellRect(&cell, 2, 1);
    EXPECT_EQ(cell, CZVRect(200, 100, 100, 100));
    // 301 / 3 and 201 / 2 both round down to 100. The last column and row take the odd pixel, so
    // the cell still starts at (200, 100) but measures 101x101.
    radio->SetRect(CZVRect(20, 20, 301, 201));
    radio->GetCellRect(&cell, 2, 1);
    EXPECT_EQ(cell, CZVRect(200, 100, 101, 101));
}

TEST_F(RRegionRadioTest, TouchingAnEmptyCellSelectsItAndTheReleaseSendsTheGroupCommand) {
    Make(-1);
    // Point (250, 150) in the region is column 2, row 1, so the cell index is 1 * 3 + 2 = 5, one
    // past the last option.
    harness.Press(20 + 250, 20 + 150);
    EXPECT_EQ(radio->GetSelection(), 5);
    harness.Release(20 + 250, 20 + 150);
    EXPECT_EQ(sink->commands, std::vector<int>{9004});
}

TEST_F(RRegionRadioTest, TouchingTheSelectedOptionBlinksItAndKeepsIt) {
    Make(-1);
    radio->SetSelection(1, true);
    const uint32_t before = harness.Clock().TickCount();
    harness.Press(20 + 150, 20 + 50);
    // The press does not return until the blink is over, so its full 200 ticks show on the harness
    // clock.
    EXPECT_EQ(harness.Clock().TickCount() - before, 200u);
    EXPECT_EQ(radio->GetSelection(), 1);
    harness.Release(20 + 150, 20 + 50);
    EXPECT_EQ(sink->commands, std::vector<int>{9004});
}

// The blink holds the main thread, so each of its steps is presented as it is drawn: the option
// shows unselected, selected, unselected and selected again, the last as a full repaint draws it.
TEST_F(RRegionRadioTest, EachStepOfTheBlinkIsPresented) {
    Make(-1);
    radio->SetSelection(1, true);
    // Started after Make and SetSelection, so the log holds only the frames that the press
    // presents.
    const testsupport::PresentLog log(harness.Native());
    harness.Press(20 + 150, 20 + 50);
    const std::vector<testsupport::Image565>& frames = log.Frames();
    ASSERT_EQ(frames.size(), 4u);
    const CZVRect cell(20 + 100, 20, 100, 100);
    const auto cellOf = [&](size_t i) { return testsupport::AreaOf(frames[i], cell); };
    EXPECT_FALSE(cellOf(0) == cellOf(1));
    EXPECT_TRUE(cellOf(0) == cellOf(2));
    EXPECT_TRUE(cellOf(1) == cellOf(3));
    CDibDC repaint(320, 240, 0, 0, true);
    root.Paint(&repaint, CZVWindow::Backdrop::kFill);
    // Compares the whole region, not just the blinking cell, so stray changes in its neighbours
    // would show too.
    const CZVRect area = radio->GetRootArea();
    EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::AreaOf(frames.back(), area),
                                                testsupport::AreaOf(testsupport::ImageOf(repaint), area), "blink_end"));
}

TEST_F(RRegionRadioTest, PressesOutside) {
    Make(-1);
    // The handler takes the point in the parent's coordinates: (5, 5) lies before the region's
    // corner at (20, 20). With -1 as the outside command the press is declined; with 9003 it is
    // taken and the command goes out on the press, without a release.
    EXPECT_EQ(radio->OnLButtonDown(5, 5, 1), 0);
    options.clear();
    delete radio;
    Make(9003);
    EXPECT_EQ(radio->OnLButtonDown(5, 5, 1), 1);
    EXPECT_EQ(sink->commands, std::vector<int>{9003});
}

TEST_F(RRegionRadioTest, SlidingOffBeforeTheReleaseRestoresTheSelection) {
    Make(-1);
    radio->SetSelection(2, true);
    harness.Press(20 + 50, 20 + 50);
    // The press selects cell 0 at once; the release at (5, 5), off the region, brings back 2 and
    // sends nothing.
    EXPECT_EQ(radio->GetSelection(), 0);
    harness.Release(5, 5);
    EXPECT_EQ(radio->GetSelection(), 2);
    EXPECT_TRUE(sink->commands.empty());
}

TEST_F(RRegionRadioTest, ARegionPaintedBeforeItHasOptionsStillGetsItsGrooves) {
    Make(-1, 0);
    ASSERT_NE(CRRegionTestPeer::Frame(*radio), nullptr);
    EXPECT_GT(CShadeWndTestPeer::ShapeCount(*CRRegionTestPeer::Frame(*radio)), 0);
}

// With skins on, a textured frame has the skin laid over the panel; a plain one keeps its face.
TEST_F(RRegionRadioTest, WithSkinsOnlyATexturedFrameShowsTheSkin) {
    harness.Style().SetArt(std::make_unique<widgettest::StripedArt>());
    const int flags = harness.Style().GetFlags();
    harness.Style().SetFlags(flags | static_cast<int>(kStyleSkins));
    Make(-1);
    const testsupport::Image565 plain = harness.Capture();
    options.clear();
    // The plain region has to leave the sink before the second Make, or both would be in the next
    // capture.
    sink->DestroyChild(radio);
    Make(-1, 5, true);
    const testsupport::Image565 textured = harness.Capture();
    EXPECT_FALSE(textured == plain);
    harness.Style().SetFlags(flags);
    harness.Style().SetArt(nullptr);
}

}  // namespace
