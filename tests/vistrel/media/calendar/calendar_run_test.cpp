// The whole tablet against the sample house, with the house's calendar and weather panels put
// on the screen as a page shows them: a day of the month opens its note, a stroke drawn there is
// stored by "Done", which leaves the month on the screen as it was, and comes back when the day is
// opened again; the weather panel fills its
// conditions, text and forecast tiles.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/messages/mediamessages.h"
#include "platform/tablet/keys.h"
#include "support/golden.h"
#include "support/popup_slide.h"
#include "support/presented_frame.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/calendar/dayview.h"
#include "vistrel/media/calendar/monthcalendar.h"
#include "vistrel/media/calendar_fixture.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/weather/forecastview.h"
#include "vistrel/media/weather/weathernow.h"
#include "vistrel/pages/gatewaypanel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kCalendarPanel = 51;
constexpr int kWeatherPanel = 52;

class InfoPanelRun : public vistreltest::SampleHouseRun {
protected:
    InfoPanelRun() {
        RegisterMediaPages();
        SetClockToTheGateways();
    }
    // The house's panel right of the main menu in place of the home page.
    static CZVWindow* ShowPanel(CMainWnd& window, int id) {
        if (CZVWindow* home = window.GetCurrentPage()) home->Show(false, true);
        const CZVRect area = window.GetPageArea();
        auto* panel = new CGatewayPanel(&window, CZVRect(area.x + 10, 10, area.w - 20, 460), kClassMainWindow, id, 0);
        window.AddChild(panel);
        window.PaintAll();
        return panel;
    }
    // The first step: once the home page shows and nothing is on its way, the house's panel `id`
    // in its place, kept in `panel`.
    Step ShowPanelStep(int id, CZVWindow*& panel) {
        return [this, id, &panel](const Pass& pass) {
            if (!pass.window.IsHomePageShown() || !Quiet(pass)) return false;
            panel = ShowPanel(pass.window, id);
            return true;
        };
    }
};

TEST_F(InfoPanelRun, ADayNoteIsDrawnStoredAndShownAgain) {
    testsupport::Image565 month, note;
    CZVWindow* panel = nullptr;
    CMonthCalendarCtl* calendar = nullptr;
    testsupport::HeldSincePassBefore noteGone;
    const auto view = [](const Pass& pass) { return dynamic_cast<CDayView*>(pass.window.GetOverlayWindow()); };
    const std::vector<Step> steps = {
        ShowPanelStep(kCalendarPanel, panel),
        [&](const Pass& pass) {
            calendar = testsupport::ChildOf<CMonthCalendarCtl>(panel);
            if (!calendar || !mediatest::ShowsNotedDays(*calendar) || !Quiet(pass)) return false;
            month = Picture(pass);
            Touch(ButtonWithId(calendar, CMonthCalendarCtl::kFirstDay + 2));
            return true;
        },
        [&](const Pass& pass) { return view(pass) && view(pass)->IsLoaded(); },
        On("the day view", view,
           [&](const Pass& pass, CDayView& day) {
               const CZVRect area = mediatest::PadOf(day);
               const int x = day.ToRootX(area.x + area.w / 4), y = day.ToRootY(area.y + area.h * 3 / 4);
               pass.window.OnLButtonDown(x, y, platform::MK_LBUTTON);
               pass.window.OnMouseMove(x + 100, y - 40, platform::MK_LBUTTON);
               pass.window.OnMouseMove(x + 200, y, platform::MK_LBUTTON);
               pass.window.OnLButtonUp(x + 200, y, 0);
               testsupport::QueueTouch(clock, *pass.host.native, *ButtonWithId(&day, CDayView::kDone));
               return true;
           }),
        [&](const Pass& pass) {
            if (!noteGone(!view(pass) && GatewaySaw(ZVM_CALENDAR_CLOSEDAY) && Quiet(pass) &&
                          !testsupport::FadesRunning(pass.window))) {
                clock.Advance(50);
                return false;
            }
            // The note has gone from the screen too: the month shows as a repaint draws it.
            Picture(pass);
            Touch(ButtonWithId(calendar, CMonthCalendarCtl::kFirstDay + 2));
            return true;
        },
        [&](const Pass& pass) {
            if (!view(pass) || !view(pass)->IsLoaded() || !Quiet(pass)) return false;
            note = Picture(pass);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(800, 480, 600, steps));
    // The house's two strokes of the 3rd and the one drawn were stored, and show again.
    const std::vector<samplegateway::Bytes> stored = gateway.PayloadsOf(ZVM_CALENDAR_CLOSEDAY);
    ASSERT_EQ(stored.size(), 1u);
    mediatest::StoredNote stroked;
    ASSERT_TRUE(mediatest::ReadStoredNote(stored[0], &stroked));
    EXPECT_EQ(stroked.day.GetDay(), 3);
    EXPECT_EQ(stroked.strokes.GetCount(), 3);
    EXPECT_TRUE(testsupport::MatchesGolden(month, "vistrel_calendar_run"));
    EXPECT_TRUE(testsupport::MatchesGolden(note, "vistrel_calendar_run_note"));
}

// "Done" takes a day's note away whole: every frame presented while it shrinks back into its day
// shows the note's own picture where it still stands, its "Done" released on it, and the month
// beside it; the next touch on the day opens it again, every frame of its growth alike.
TEST_F(InfoPanelRun, ADayNoteShrinksAndGrowsWhole) {
    CZVWindow* panel = nullptr;
    vistreltest::PopUpSlideSeen seen;
    std::vector<Step> steps = {ShowPanelStep(kCalendarPanel, panel)};
    const std::vector<Step> slide = vistreltest::PopUpSlideSteps(
        clock, [this](const Pass& pass) { return Quiet(pass); },
        [&](const Pass&) -> std::optional<CZVRect> {
            auto* calendar = testsupport::ChildOf<CMonthCalendarCtl>(panel);
            if (!calendar || !mediatest::ShowsNotedDays(*calendar)) return std::nullopt;
            return vistreltest::ScreenAreaOf(ButtonWithId(calendar, CMonthCalendarCtl::kFirstDay + 2));
        },
        [](CZVWindow& view) -> CZVWindow* { return ButtonWithId(&view, CDayView::kDone); }, seen);
    steps.insert(steps.end(), slide.begin(), slide.end());
    ASSERT_TRUE(RunSteps(800, 480, 600, steps));
    EXPECT_TRUE(vistreltest::ShrankAndGrewWhole(seen));
}

TEST_F(InfoPanelRun, TheWeatherPanelFillsItsConditionsAndForecast) {
    testsupport::Image565 shown;
    CZVWindow* panel = nullptr;
    CForecastView* forecast = nullptr;
    const std::vector<Step> steps = {
        ShowPanelStep(kWeatherPanel, panel),
        [&](const Pass& pass) {
            forecast = testsupport::ChildOf<CForecastView>(panel);
            // Every day's picture was asked for with its tile; once all is quiet, all are in.
            if (!forecast || forecast->GetChildren().GetCount() == 0 || !Quiet(pass)) return false;
            shown = Picture(pass);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(800, 480, 600, steps));
    EXPECT_TRUE(GatewaySaw(ZVM_WEATHER_GETTEXTQ));
    EXPECT_EQ(RequestsOf(ZVM_WEATHER_GETICONQ), 5u);
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_weather_run"));
}

}  // namespace
