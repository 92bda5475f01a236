#pragma once
// A fixed local time that the tests of stored and sent time records share.
#include "core/zvtime.h"

namespace testsupport {

// Sunday 10 March 2024, 13:45:30.250; the record counts Sunday as 0.
inline CZVTime SundayAfternoon() {
    CZVTime time;
    time.Set(2024, 3, 0, 10, 13, 45, 30, 250);
    return time;
}

}  // namespace testsupport
