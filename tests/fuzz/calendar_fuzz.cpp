// Calendar answers of any bytes: the first byte chooses the month answer (to a calendar) or the
// day answer (to a day view), the rest is the payload. The view then paints the strokes it took.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/messages/mediamessages.h"
#include "core/zvmsg.h"
#include "core/zvserver.h"
#include "fuzz/readerfuzz.h"
#include "gfx/dibdc.h"
#include "vistrel/media/calendar/dayview.h"
#include "vistrel/media/calendar/monthcalendar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::FeedChosen(data, size, [](const fuzzing::ChosenInput& input, CZVServer& server) {
        const bool day = input.choice & 1;
        const std::unique_ptr<CZVMSG> message = input.Message(day ? ZVM_CALENDAR_GETDAYA : ZVM_CALENDAR_GETMONTHA);
        if (day) {
            CDayView view(nullptr, CZVRect(0, 0, 120, 120), server, CZVTime());
            view.Show(false, true);
            view.OnMessage(message.get());
            CDibDC surface(120, 120, 0, 0, false);
            view.OnPaint(&surface);
        } else {
            CMonthCalendarCtl calendar(nullptr, CZVRect(0, 0, 140, 120), server, input.choice & 2);
            calendar.Show(false, true);
            calendar.OnMessage(message.get());
        }
    });
}
