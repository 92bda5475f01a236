/*
 * Checks the text shown for each status code and which codes count as a connection, with the
 * expected texts spelled out here so that a changed wording shows up.
 */
#include "sentinax/model/statuscode.h"

#include <gtest/gtest.h>

namespace {

struct StatusCase {
    int code;
    const char* text;
};

TEST(StatusCode, EveryCodeShowsItsText) {
    const StatusCase cases[] = {
        {1, "Not Currently Connected"},
        {2, "Connected OK"},
        {3, "Connected OK (Synchronizing)"},
        {4, "Connected OK (Service Mode)"},
        {5, "Working"},
        {10, "Not Posting"},
        {11, "Relay not found"},
        {12, "Cannot Connect"},
        {13, "Login Refused"},
        {14, "Discovery System Mismatch"},
        {15, "Login Failed"},
        {16, "Error getting Equipment Configuration"},
        {17, "Error getting System Status"},
        {18, "Error getting Chlorinator Status"},
        {19, "Error getting System Warnings"},
    };
    for (const StatusCase& c : cases) EXPECT_EQ(GetStatusText(c.code), c.text) << c.code;
}

// A system not refreshed yet is not mistaken for one whose refresh runs.
TEST(StatusCode, CodeZeroSaysNotYetRefreshed) { EXPECT_EQ(GetStatusText(0), "Not Yet Refreshed"); }

TEST(StatusCode, CodesWithoutTextShowWorking) {
    // 6, 7 and 9 lie in the gap between the listed codes 5 and 10, 20 is the first past the last
    // one, and -1 and 255 are far outside.
    for (int code : {6, 7, 9, 20, -1, 255}) EXPECT_EQ(GetStatusText(code), "Working") << code;
}

TEST(StatusCode, OnlyTheThreeConnectedCodesCountAsReached) {
    // The range runs past both ends of the table.
    for (int code = -1; code < 25; ++code) EXPECT_EQ(IsConnectedStatus(code), code >= 2 && code <= 4) << code;
}

}  // namespace
