// The whole tablet against the sample house, with the house's calendar and weather panels put
// on the screen as a page shows them: a day of the month opens its note, a stroke drawn there is
// stored by "Done" and comes back when the day is opened again; the weather panel fills its
// conditions, text and forecast tiles.
#include <gtest/gtest.h>

#include "core/messages/mediamessages.h"
#include "platform/keys.h"
#include "support/golden.h"
#include "vistrel/media/calendar/dayview.h"
#include "vistrel/media/calendar/monthcalendar.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/weather/forecastview.h"
#include "vistrel/media/weather/weathernow.h"
#include "vistrel/shell/gatewaypanel.h"
#include "vistrel/shell_fixture.h"

namespace {

// Both ids have the same values as in InfoPanelTest of calendar_fixture.h, which is not included
// here, so a changed panel id has to be changed in both places.
constexpr int kCalendarPanel = 51;
constexpr int kWeatherPanel = 52;
constexpr int kPageClass = 1;

class InfoPanelRun : public vistreltest::SampleHouseRun {
protected:
    InfoPanelRun() {
        RegisterMediaPages();
        SetClockToTheGateways();
    }
    // The house's panel right of the main menu in place of the home page.
    static CZVWindow* ShowPanel(CMainWnd& window, int id) {
        // Home is only hidden and stays a child of the window. The panel covers x 110 to 790 and y
        // 10 to 470 of the 800 x 480 screen.
        if (CZVWindow* home = window.GetCurrentPage()) home->Show(0, 1);
        auto* panel = new CGatewayPanel(&window, CZVRect(110, 10, 680, 460), kPageClass, id, 0);
        window.AddChild(panel);
        window.PaintAll();
        return panel;
    }
    // Looks at direct children only and returns the first one of type T in list order, or null.
    // GetNext moves pos on, so the loop header has no step of its own.
    template <class T>
    static T* ChildOf(CZVWindow* parent) {
        for (ZVPOSITION pos = parent->GetChildren().GetHeadPosition(); pos;)
            if (auto* found = dynamic_cast<T*>(static_cast<CZVWindow*>(parent->GetChildren().GetNext(pos))))
                return found;
        return nullptr;
    }
};

TEST_F(InfoPanelRun, ADayNoteIsDrawnStoredAndShownAgain) {
    // Each pass of the host handles one step. A break without a new step means the condition does
    // not hold yet and is tried again on the next pass.
    enum Step {
        kWaitForHome,
        kWaitForMonth,
        kWaitForNote,
        kDraw,
        kWaitForStore,
        kWaitForNoteAgain,
        kDone
    } step = kWaitForHome;
    // These live outside the callback because they must last from pass to pass and be read after
    // the run has ended.
    testsupport::Image565 month, note;
    CMonthCalendarCtl* calendar = nullptr;
    int strokesBefore = 0;
    vistreltest::TestHost host(environment.Folder(), 800, 480, [&](CMainWnd& window, CZVServer& server, int pass) {
        // Looked up anew on each pass, as the note comes and goes during the run; null while no
        // day view is the overlay.
        auto* view = dynamic_cast<CDayView*>(window.GetOverlayWindow());
        switch (step) {
        case kWaitForHome:
            if (!window.IsHomePageShown() || !vistreltest::NothingOnItsWay(gateway, server)) break;
            calendar = ChildOf<CMonthCalendarCtl>(ShowPanel(window, kCalendarPanel));
            // Ends the run with step still at kWaitForHome, so the ASSERT_EQ after the run fails
            // instead of a null calendar being used.
            if (!calendar) return true;
            step = kWaitForMonth;
            break;
        case kWaitForMonth:
            if (!calendar->GetMarkedDays() || !vistreltest::NothingOnItsWay(gateway, server)) break;
            // Taken before the touch, while no note covers the month.
            month = Picture(window, host);
            Touch(ButtonWithId(calendar, CMonthCalendarCtl::kFirstDay + 2));
            step = kWaitForNote;
            break;
        case kWaitForNote:
            if (!view || !view->IsLoaded()) break;
            // The day may already have strokes in the sample house, so the later check is
            // relative: 3 before means 4 after.
            strokesBefore = view->GetStrokes().GetCount();
            step = kDraw;
            break;
        case kDraw: {
            const CZVRect area = view->GetDrawingArea();
            // The window's mouse handlers take root coordinates. In a 400 x 200 area at 0, 0 the
            // stroke starts at 100, 150 in the view, rises to 200, 110 and ends at 300, 150. One
            // press and release makes one stroke.
            const int x = view->ToRootX(area.x + area.w / 4), y = view->ToRootY(area.y + area.h * 3 / 4);
            window.OnLButtonDown(x, y, platform::MK_LBUTTON);
            window.OnMouseMove(x + 100, y - 40, platform::MK_LBUTTON);
            window.OnMouseMove(x + 200, y, platform::MK_LBUTTON);
            window.OnLButtonUp(x + 200, y, 0);
            Touch(ButtonWithId(view, CDayView::kDone));
            step = kWaitForStore;
            break;
        }
        case kWaitForStore:
            // The note must be closed, its store request received and the traffic at rest.
            // Reopening the day earlier could show the note as it was before the stroke.
            if (view || !GatewaySaw(ZVM_CALENDAR_CLOSEDAY) || !vistreltest::NothingOnItsWay(gateway, server)) break;
            // The same button id as in the first touch, so the stroke count is compared for the
            // same day.
            Touch(ButtonWithId(calendar, CMonthCalendarCtl::kFirstDay + 2));
            step = kWaitForNoteAgain;
            break;
        case kWaitForNoteAgain:
            if (!view || !view->IsLoaded() || !vistreltest::NothingOnItsWay(gateway, server)) break;
            EXPECT_EQ(view->GetStrokes().GetCount(), strokesBefore + 1);
            note = Picture(window, host);
            step = kDone;
            break;
        case kDone: break;
        }
        // Pass 600 bounds a run that gets stuck; step then still names the wait it was stuck in.
        return step == kDone || pass == 600;
    });
    EXPECT_EQ(TabletMain(Arguments(), host), 0);
    // Stops here unless every step was done, since the pictures below would otherwise not have
    // been taken.
    ASSERT_EQ(step, kDone);
    EXPECT_EQ(RequestsOf(ZVM_CALENDAR_CLOSEDAY), 1u);
    EXPECT_TRUE(testsupport::MatchesGolden(month, "vistrel_calendar_run"));
    EXPECT_TRUE(testsupport::MatchesGolden(note, "vistrel_calendar_run_note"));
}

TEST_F(InfoPanelRun, TheWeatherPanelFillsItsConditionsAndForecast) {
    enum Step { kWaitForHome, kWaitForWeather, kDone } step = kWaitForHome;
    testsupport::Image565 shown;
    CForecastView* forecast = nullptr;
    vistreltest::TestHost host(environment.Folder(), 800, 480, [&](CMainWnd& window, CZVServer& server, int pass) {
        switch (step) {
        case kWaitForHome:
            if (!window.IsHomePageShown() || !vistreltest::NothingOnItsWay(gateway, server)) break;
            forecast = ChildOf<CForecastView>(ShowPanel(window, kWeatherPanel));
            if (!forecast) return true;
            step = kWaitForWeather;
            break;
        case kWaitForWeather: {
            // Starts false for a forecast without tiles, which would otherwise count as complete.
            // With tiles, a single missing icon turns it false.
            bool icons = forecast->GetChildren().GetCount() > 0;
            ForEachChild(forecast->GetChildren(),
                         [&](CZVWindow* tile) { icons = icons && static_cast<CForecastDayView*>(tile)->GetIcon(); });
            // The icons tell nothing about the conditions and the text, so the picture also waits
            // until no message is on its way.
            if (!icons || !vistreltest::NothingOnItsWay(gateway, server)) break;
            shown = Picture(window, host);
            step = kDone;
            break;
        }
        case kDone: break;
        }
        return step == kDone || pass == 600;
    });
    EXPECT_EQ(TabletMain(Arguments(), host), 0);
    ASSERT_EQ(step, kDone);
    EXPECT_TRUE(GatewaySaw(ZVM_WEATHER_GETTEXTQ));
    // An exact count, so an icon asked for twice fails the test as much as one never asked for.
    EXPECT_EQ(RequestsOf(ZVM_WEATHER_GETICONQ), 5u);
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_weather_run"));
}

}  // namespace
