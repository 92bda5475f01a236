#pragma once
// The main window at 800 x 480 against the sample house, with the media controls registered and
// the tablet's clock at the house's date, for the calendar and weather controls.
#include <optional>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "core/plinelist.h"
#include "core/zvmsg.h"
#include "gfx/colour.h"
#include "samplegateway/common/times.h"
#include "samplegateway/common/wire.h"
#include "support/page_fixture.h"
#include "support/sample_installation.h"
#include "support/window_search.h"
#include "vistrel/media/calendar/dayview.h"
#include "vistrel/media/calendar/monthcalendar.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/pages/gatewaypanel.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/window/styleclass.h"

namespace mediatest {

// The colour of a day that has a note.
inline COLORREF NotedColor() { return ScaleColor(0.9, CSetServer::Get()->GetSelectionColor()); }

// The face of day d's button in a calendar whose days are buttons: the colour its cell shows.
// None while the month is not built (until its first paint) or has no such day.
inline std::optional<COLORREF> DayFace(CMonthCalendarCtl& calendar, int day) {
    const auto* button = testsupport::WindowCaptioned<CZV3DButton>(&calendar, std::to_string(day));
    if (!button) return std::nullopt;
    return button->GetFaceColor();
}

// Some day of the painted month shows that it has a note: the month's answer is in.
inline bool ShowsNotedDays(CMonthCalendarCtl& calendar) {
    for (int day = 1; day <= CMonthCalendarCtl::kMaxDays; ++day)
        if (DayFace(calendar, day) == NotedColor()) return true;
    return false;
}

// The pad of a day's note, under its head, in the view's coordinates.
inline CZVRect PadOf(CDayView& view) {
    return CZVRect(0, CDayView::kHeadHeight, view.GetWidth(), view.GetHeight() - CDayView::kHeadHeight);
}

// A note the tablet stored (the payload of ZVM_CALENDAR_CLOSEDAY): its day and its strokes.
struct StoredNote {
    CZVTime day;
    CPLineList strokes;
};
inline bool ReadStoredNote(const samplegateway::Bytes& payload, StoredNote* note) {
    CZVMSG message(0, ZVM_CALENDAR_CLOSEDAY);
    if (!payload.empty()) message.WriteBytes(payload.data(), static_cast<int32_t>(payload.size()));
    message.ResetPosition();
    return message.ReadTime(note->day) && note->strokes.Read(&message) && message.GetRemaining() == 0;
}

class InfoPanelTest : public vistreltest::PageTest {
protected:
    static constexpr int kCalendarPanel = 51;
    static constexpr int kWeatherPanel = 52;

    InfoPanelTest() {
        RegisterMediaPages();
        testsupport::ServeSampleInstallation(gateway);
        clock.SetLocalTime({.year = 2011, .month = 6, .day = 15, .hour = 14, .minute = 35, .second = 20});
        ReplaceWithLargerWindow(800, 480);
    }
    void SetUp() override {
        Connect();
        ASSERT_TRUE(Settle());
    }

    // A gateway panel of the sample house right of the main menu.
    CZVWindow* Panel(int id) {
        const CZVRect area = window->GetPageArea();
        return Place(
            new CGatewayPanel(window.get(), CZVRect(area.x + 10, 0, area.w - 20, 400), kClassMainWindow, id, 0));
    }
    // The payloads of the requests of that id the gateway received, once every request is in.
    std::vector<samplegateway::Bytes> Requests(uint16_t id) {
        EXPECT_TRUE(Settle());
        return gateway.PayloadsOf(id);
    }
};

}  // namespace mediatest
