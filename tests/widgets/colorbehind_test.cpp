// Widgets whose shape leaves the corners of their rectangle bare (rounded buttons, a radio's
// options, the level bar, the slider), on a see-through panel over a dark page: the corners show
// the page, which lies behind them, and not the panel's face, which nothing paints.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/button_fixture.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/buttons/zvradio.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/gauges/slider.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr COLORREF kDarkPage = MakeColor(40, 30, 70);
constexpr COLORREF kPanelFace = kWhite;
const CZVRect kPlace(20, 20, 160, 40);

// A panel that paints nothing of its own: what lies beneath it shows through.
class SeeThroughPanel : public CZVWindow {
public:
    explicit SeeThroughPanel(CZVWindow* parent) : CZVWindow(parent, CZVRect(0, 0, 320, 240), kClassDefault) {
        SetOpaque(false);
        SetColors(kPanelFace, kPanelFace);
    }
};

class ColorBehindTest : public widgettest::ButtonTest {
protected:
    ColorBehindTest() {
        root.paintsFace = true;
        root.SetColors(kDarkPage, kDarkPage);
        panel = new SeeThroughPanel(&root);
        root.AddChild(panel);
    }

    // The corners of the place that differ from the page, as the screen shows them.
    std::vector<std::string> CornersNotShowingThePage() {
        const int right = kPlace.x + kPlace.w - 1, bottom = kPlace.y + kPlace.h - 1;
        const struct {
            const char* name;
            int x, y;
        } corners[] = {{"top left", kPlace.x, kPlace.y},
                       {"top right", right, kPlace.y},
                       {"bottom left", kPlace.x, bottom},
                       {"bottom right", right, bottom}};
        std::vector<std::string> wrong;
        for (const auto& corner : corners)
            if (harness.PixelAt(corner.x, corner.y) != ToRgb565(kDarkPage)) wrong.emplace_back(corner.name);
        return wrong;
    }

    SeeThroughPanel* panel;
};

TEST_F(ColorBehindTest, CornersOutsideTheShapeShowThePageBehindTheSeeThroughPanel) {
    const struct Case {
        const char* what;
        std::function<CZVWindow*(CZVWindow*)> make;
    } cases[] = {
        {"a rounded button",
         [](CZVWindow* parent) {
             auto* button = new CZV3DButton(parent, kPlace, 1, kClassLargeButton);
             button->SetCornerRadius(12);
             button->SetText("Stop", false);
             return button;
         }},
        {"a rounded check button",
         [](CZVWindow* parent) {
             auto* button = new CZVCheckButton(parent, kPlace, 1, kClassLargeButton);
             button->SetCornerRadius(12);
             return button;
         }},
        {"a radio's rounded options",
         [](CZVWindow* parent) {
             auto* radio = new CZVRadio(parent, kPlace, 1, 2, true, kClassLargeButton, 0, 0, false);
             for (int i = 0; i < radio->GetOptionCount(); ++i) radio->GetOption(i)->SetCornerRadius(12);
             radio->Select(0, 0);
             return radio;
         }},
        {"a level bar",
         [](CZVWindow* parent) {
             auto* bar = new CZVLevelBar(parent, kPlace, 0, false);
             bar->SetLevel(50, false);
             return bar;
         }},
        {"a slider",
         [](CZVWindow* parent) {
             auto* slider = new CZVSlider(parent, kPlace, 1, 0, 100, -1, -1, 0);
             slider->SetPosition(0, false);
             return slider;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZVWindow* widget = c.make(panel);
        panel->AddChild(widget);
        harness.PaintAll();
        EXPECT_EQ(CornersNotShowingThePage(), std::vector<std::string>{}) << "painted with the tree";
        // Drawn again on its own, as a change of state draws it: marked, then shown by the paint
        // step over a place that showed the panel's face, so that only what the step drew shows.
        harness.Screen().FillRect(kPanelFace, kPlace.x, kPlace.y, kPlace.w, kPlace.h, false);
        widget->Redraw();
        harness.PaintMarked();
        EXPECT_FALSE(widget->IsRepaintOwed());
        EXPECT_EQ(CornersNotShowingThePage(), std::vector<std::string>{}) << "redrawn alone";
        delete widget;
    }
}

}  // namespace
