/*
 * Checks that a toolkit puts its shared services in place and takes them away again, and that
 * icons reach the screen on buttons, check buttons, rocker segments, sliders and list rows. The
 * gateway tests share one path: a widget asks for an icon by name, the test takes that request and
 * paints without the icon, then delivers a red rectangle to the icon the cache holds under the
 * name. Single pixels are then read to see whether red has appeared. No paint of the tree may come
 * between delivery and reading, since it would hide an arrival that failed to draw.
 */
#include "widgets/compose/toolkit.h"
#include "widgets/buttons/buttoniconsource.h"

#include <gtest/gtest.h>

#include "gfx/bitmapcache.h"
#include "gfx/fontserver.h"
#include "gfx/icon.h"
#include "platform/fonts/font.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/gateway_tree.h"
#include "support/iconcache_peer.h"
#include "support/temp_dir.h"
#include "support/test_font.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconsource.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/buttons/shadedface.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/gauges/slider.h"
#include "widgets/list_fixture.h"
#include "widgets/lists/listrowbutton.h"
#include "widgets/style/setserver.h"

namespace {

using testsupport::PayloadWriter;

TEST(Toolkit, MakesTheSingletonsAndPutsBackWhatItReplaced) {
    testsupport::TempDir dir;
    // Declared before the server, so the setting is in force while the server is built and, as
    // locals go in reverse order, until after it is destroyed.
    testsupport::ScopedEnv config("ZAVORO_CONFIG_DIR", dir.Path().c_str());
    platform::PinFontFile(testsupport::kTestFontFile);
    CZVServer server(ZVVariant::Tablet);
    // The addresses are kept, not just the kinds of object, so that the checks at the end prove
    // these same two objects are back in use.
    CButtonFaceRenderer* plainFaces = &ButtonFaces();
    CButtonIconSource* plainIcons = &ButtonIcons();
    {
        // The inner block exists to end the toolkit's life before the checks that follow it; the
        // server, declared outside, outlives it.
        CToolkit toolkit(server);
        EXPECT_NE(CFontServer::Get(), nullptr);
        EXPECT_EQ(CSetServer::Get(), &toolkit.Style());
        EXPECT_NE(CBitmapCache::Instance(), nullptr);
        EXPECT_NE(CIconCache::Instance(), nullptr);
        EXPECT_NE(dynamic_cast<CShadedFaceRenderer*>(&ButtonFaces()), nullptr);
        EXPECT_NE(dynamic_cast<CGatewayIconSource*>(&ButtonIcons()), nullptr);
        EXPECT_NE(toolkit.Style().GetArt(), nullptr);
    }
    EXPECT_EQ(CFontServer::Get(), nullptr);
    EXPECT_EQ(CSetServer::Get(), nullptr);
    EXPECT_EQ(CIconCache::Instance(), nullptr);
    EXPECT_EQ(CBitmapCache::Instance(), nullptr);
    EXPECT_EQ(&ButtonFaces(), plainFaces);
    EXPECT_EQ(&ButtonIcons(), plainIcons);
    platform::PinFontFile("");
}

// A vector icon of one red rectangle.
testsupport::Bytes RedRectangleAnswer() {
    return PayloadWriter()
        .Int(CZVIcon::kVector)
        .Int(1)
        .Int(0)
        .Int(0)
        .Int(40)
        .Int(20)
        .Int(0)
        .Int(0)
        .Int(255)
        .Int(0)
        .Int(0);
}

// Splits an RGB565 pixel into red (0 to 31), green (0 to 63) and blue (0 to 31). Pure red, 0xF800,
// gives 31, 0, 0 and passes; white, 0xFFFF, has the same red but fails on green 63. The limits
// leave room for reds that are slightly shaded or blended.
bool IsReddish(uint16_t p) { return (p >> 11) > 24 && ((p >> 5) & 63) < 16 && (p & 31) < 8; }

class IconsOnButtons : public widgettest::GatewayTree {
protected:
    CZV3DButton* MakeButton() {
        CZV3DButton* button = Add3DButtonDefault(&root, CZVRect(20, 20, 120, 60), 1, 16, "");
        harness.Clock().Advance(200);
        return button;
    }
    // The middle of the rectangle in MakeButton: 20 + 120 / 2 = 80 and 20 + 60 / 2 = 50. Moving
    // the button means changing this point too.
    uint16_t Centre() { return harness.PixelAt(80, 50); }
};

TEST_F(IconsOnButtons, AStockIconIsDrawnOnTheFace) {
    CZV3DButton* button = MakeButton();
    harness.PaintAll();
    const uint16_t face = Centre();
    const COLORREF red = MakeColor(255, 0, 0);
    // The colour is passed by address; the local lives on through the paint that follows.
    button->SetIconKind(2, &red);
    harness.PaintAll();
    EXPECT_NE(Centre(), face);
    EXPECT_TRUE(IsReddish(Centre())) << std::hex << Centre();
}

TEST_F(IconsOnButtons, ANamedIconIsDrawnAtOnceWhenTheGatewayAnswers) {
    Connect();
    CZV3DButton* button = MakeButton();
    button->SetIconName("square", 1);
    // Puts the bare face on the screen before the answer comes, so that red seen later can only
    // have come from the arrival.
    harness.PaintAll();
    const testsupport::Frame request = NextRequest(ZVM_IMAGE_GETICONQ);
    EXPECT_EQ(request.payload, testsupport::Bytes(PayloadWriter().String("square")));
    EXPECT_TRUE(button->GetIcon()->IsRequestPending());
    const uint16_t face = Centre();
    EXPECT_FALSE(IsReddish(face));

    // The answer is addressed by the id of the cached icon, so the icon is looked up after the
    // button has asked for the name.
    CGatewayIcon* shared = CIconCacheTestPeer::FindIcon(harness.Icons(), "square");
    ASSERT_NE(shared, nullptr);
    const testsupport::Bytes answer = RedRectangleAnswer();
    Deliver(shared->GetId(), ZVM_IMAGE_GETICONA, answer, [shared] { return shared->GetState() == CZVIcon::kLoaded; });
    // Drawn by the arrival itself, without a paint of the tree.
    EXPECT_TRUE(IsReddish(Centre())) << std::hex << Centre();
    EXPECT_FALSE(button->GetIcon()->IsRequestPending());
}

// The program paints through window drawing contexts, where the face and
// its icon are drawn together: an icon still asked for when a button, a check
// button or a rocker's segment is first painted there shows once it arrives.
TEST_F(IconsOnButtons, AnIconArrivingAfterTheFirstPaintOnTheScreenIsShown) {
    Connect();
    // Returning no frames leaves the request unanswered, so the icon stays pending until the test
    // delivers it.
    gateway.On(ZVM_IMAGE_GETICONQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    auto* check = new CZVCheckButton(&root, CZVRect(20, 20, 120, 60), 2, 16);
    root.AddChild(check);
    auto* rocker = new CRockerSwitch(&root, CZVRect(160, 20, 120, 120), 16, 3, 4, 1, 2);
    root.AddChild(rocker);
    harness.Clock().Advance(200);
    // The check button is read at its middle. The rocker spans y 20 to 140, so y 50 is 20 + 120 /
    // 4, the middle of its upper half.
    const struct {
        CZV3DButton* button;
        int x, y;
    } cases[] = {{check, 80, 50}, {rocker->GetSegment(1), 220, 50}};
    // Both buttons ask for the same name, and the single answer delivered below has to reach both.
    for (const auto& c : cases) c.button->SetIconName("late", 1);
    NextRequest(ZVM_IMAGE_GETICONQ);
    for (const auto& c : cases) {
        CZVDC dc(c.button);
        c.button->Paint(&dc, CZVWindow::Backdrop::kFill);
        EXPECT_FALSE(IsReddish(harness.PixelAt(c.x, c.y)));
    }
    CGatewayIcon* shared = CIconCacheTestPeer::FindIcon(harness.Icons(), "late");
    ASSERT_NE(shared, nullptr);
    Deliver(shared->GetId(), ZVM_IMAGE_GETICONA, RedRectangleAnswer(),
            [shared] { return shared->GetState() == CZVIcon::kLoaded; });
    // Drawn by the arrival itself, without a paint of the tree.
    for (const auto& c : cases)
        EXPECT_TRUE(IsReddish(harness.PixelAt(c.x, c.y))) << std::hex << harness.PixelAt(c.x, c.y);
}

TEST_F(IconsOnButtons, AnIconArrivingAfterItsButtonWentDrawsNothing) {
    Connect();
    CZV3DButton* button = MakeButton();
    button->SetIconName("gone", 1);
    harness.PaintAll();
    NextRequest(ZVM_IMAGE_GETICONQ);
    root.RemoveChild(button);
    delete button;
    CGatewayIcon* shared = CIconCacheTestPeer::FindIcon(harness.Icons(), "gone");
    const testsupport::Bytes answer = RedRectangleAnswer();
    // The load still completes with the button gone, so the check below runs after a real arrival,
    // not after a request that was dropped.
    Deliver(shared->GetId(), ZVM_IMAGE_GETICONA, answer, [shared] { return shared->GetState() == CZVIcon::kLoaded; });
    EXPECT_FALSE(IsReddish(Centre()));
}

using SliderEndIcons = widgettest::GatewayTree;

// A slider that counts the paints that reach it.
class CountedSlider : public CZVSlider {
public:
    using CZVSlider::CZVSlider;
    // Counts, then paints as the base class does, so the slider looks and waits as it would
    // without the count.
    void OnPaint(CZVDC* dc) override {
        ++paints;
        CZVSlider::OnPaint(dc);
    }
    int paints = 0;
};

TEST_F(SliderEndIcons, AreWaitedForOnceThenDrawnWhenTheyArrive) {
    gateway.On(ZVM_IMAGE_GETICONQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    Connect();
    auto* slider = new CountedSlider(&root, CZVRect(20, 20, 200, 60), 7, 0, 100, -1, -1, 0);
    root.AddChild(slider);
    slider->SetFontSize(20);
    slider->SetEndIcons("flame", "flame");
    NextRequest(ZVM_IMAGE_GETICONQ);
    testsupport::VirtualClock& clock = harness.Clock();
    uint32_t start = clock.TickCount();
    harness.PaintAll();
    // The clock moving by at least the timeout shows that the first paint waited for the icons.
    // The unsigned difference stays right even if the tick count wraps.
    EXPECT_GE(clock.TickCount() - start, CGatewayIcon::kWaitTimeout);

    // Later paints go on without the icons at once: each mark is shown by the paint step, and none
    // waits for the icons again (the virtual clock moves only while the code waits).
    start = clock.TickCount();
    const int paintsBefore = slider->paints;
    for (int i = 0; i < 3; ++i) {
        slider->Redraw();
        harness.PaintMarked();
    }
    // Without this count the clock check below would also pass if no paint had happened.
    EXPECT_EQ(slider->paints - paintsBefore, 3);
    EXPECT_EQ(clock.TickCount(), start);
    // Points 30 pixels in from each end, x 50 and x 190, at half the slider's height of 60.
    const int leftX = 20 + 30;
    const int rightX = 20 + 200 - 30;
    EXPECT_FALSE(IsReddish(harness.PixelAt(leftX, 50)));

    CGatewayIcon* shared = CIconCacheTestPeer::FindIcon(harness.Icons(), "flame");
    ASSERT_NE(shared, nullptr);
    Deliver(shared->GetId(), ZVM_IMAGE_GETICONA, RedRectangleAnswer(),
            [shared] { return shared->GetState() == CZVIcon::kLoaded; });
    // Drawn by the arrival itself, without a paint of the tree.
    EXPECT_TRUE(IsReddish(harness.PixelAt(leftX, 50))) << std::hex << harness.PixelAt(leftX, 50);
    EXPECT_TRUE(IsReddish(harness.PixelAt(rightX, 50))) << std::hex << harness.PixelAt(rightX, 50);
}

using RowButtonIcons = widgettest::GatewayTree;

TEST_F(RowButtonIcons, ARowButtonIsRenderedAgainWhenItsIconArrives) {
    gateway.On(ZVM_IMAGE_GETICONQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    Connect();
    auto* list = new widgettest::RowButtonList(&root, CZVRect(10, 30, 200, 150), 42);
    list->SetSelectedRowHeight(30);
    list->AddRows(3);
    list->AddRowButton("flame", 1, "", 901, false, RowButtonLayout::kSideBySide, 0);
    // The request is already out here, before a row is selected or anything is painted.
    NextRequest(ZVM_IMAGE_GETICONQ);
    list->SelectIndex(1, false);
    harness.PaintAll();
    // The selected row 1 spans list y 21..51; the button fills its right
    // 60 pixels.
    const int x = 10 + 197 - 30;
    // The point is (177, 66), the middle of the button: half its 60 pixels back from list x 197
    // and half the row height of 30 below list y 21, shifted by the list's corner at (10, 30).
    const int y = 30 + 21 + 15;
    EXPECT_FALSE(IsReddish(harness.PixelAt(x, y)));

    CGatewayIcon* shared = CIconCacheTestPeer::FindIcon(harness.Icons(), "flame");
    ASSERT_NE(shared, nullptr);
    Deliver(shared->GetId(), ZVM_IMAGE_GETICONA, RedRectangleAnswer(),
            [shared] { return shared->GetState() == CZVIcon::kLoaded; });
    // Shown by the arrival itself, without a paint of the tree.
    EXPECT_TRUE(IsReddish(harness.PixelAt(x, y))) << std::hex << harness.PixelAt(x, y);
    // The pressed face was rendered again too.
    harness.Press(x, y);
    EXPECT_TRUE(IsReddish(harness.PixelAt(x, y))) << std::hex << harness.PixelAt(x, y);
    harness.Release(x, y);
}

}  // namespace
