/*
 * Turns a refresh's status code into the text shown for it and tells which codes count as
 * connected. Both are pure functions over constant data, so they need no lock.
 */
#include "sentinax/model/statuscode.h"

namespace {

struct StatusRow {
    int code;
    const char* text;
};

constexpr StatusRow kStatusTexts[] = {
    {kStatusNotRefreshed, "Not Yet Refreshed"},
    {kStatusNotConnected, "Not Currently Connected"},
    {kStatusConnected, "Connected OK"},
    {kStatusSynchronizing, "Connected OK (Synchronizing)"},
    {kStatusServiceMode, "Connected OK (Service Mode)"},
    {kStatusNotPosting, "Not Posting"},
    {kStatusRelayNotFound, "Relay not found"},
    {kStatusCannotConnect, "Cannot Connect"},
    {kStatusLoginRefused, "Login Refused"},
    {kStatusSystemMismatch, "Discovery System Mismatch"},
    {kStatusLoginFailed, "Login Failed"},
    {kStatusNoConfiguration, "Error getting Equipment Configuration"},
    {kStatusNoStatus, "Error getting System Status"},
    {kStatusNoChlorinator, "Error getting Chlorinator Status"},
    {kStatusNoWarnings, "Error getting System Warnings"},
};

constexpr char kOtherCodeText[] = "Working";

}  // namespace

// Scans the table from the top. Codes 5 and 6 have no row, so they fall through to "Working", as
// does a number outside the enum; the result is never empty.
std::string GetStatusText(int code) {
    for (const StatusRow& row : kStatusTexts) {
        if (row.code == code) return row.text;
    }
    return kOtherCodeText;
}

bool IsConnectedStatus(int code) {
    return code == kStatusConnected || code == kStatusSynchronizing || code == kStatusServiceMode;
}
