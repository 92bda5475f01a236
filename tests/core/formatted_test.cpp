/*
 * Checks that Formatted makes the same text as the printf-style format and values promise, from
 * short clock texts to results of more than 2000 characters.
 */
#include "core/formatted.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Longer than any fixed buffer a text was once made in.
const std::string kLongName(2000, 'n');

TEST(Formatted, FillsTheFormatWithEveryValue) {
    struct Case {
        std::string made;
        std::string expected;
    };
    // The width in %010d counts the sign, so -42 becomes a minus and nine digits. The rows with
    // kLongName would fail if a result were cut at a fixed size.
    const Case cases[] = {
        {Formatted("%d%%", 42), "42%"},
        {Formatted("%d:%02d:%02d %s", 9, 5, 7, "PM"), "9:05:07 PM"},
        {Formatted("%.1f-%d   %s", 101.15, 2, "KQED"), "101.2-2   KQED"},
        {Formatted("%010d", -42), "-000000042"},
        {Formatted("%c...", 'M'), "M..."},
        {Formatted("%s", ""), ""},
        {Formatted("Days to Water %s", kLongName.c_str()), "Days to Water " + kLongName},
        {Formatted("%s Schedule (%d)", kLongName.c_str(), 3), kLongName + " Schedule (3)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.made.size(), c.expected.size());
        EXPECT_EQ(c.made, c.expected);
    }
}

}  // namespace
