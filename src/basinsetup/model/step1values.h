#pragma once
// What step 1's controls hold.
#include <cstdint>
#include <string>

struct CHomePage {
    int32_t id = 0;
    std::string name;
    bool operator==(const CHomePage&) const = default;
};

// What the controls hold.
struct CStep1Values {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;    // entry of the hour list
    int minute = 0;  // entry of the minute list
    int daylightSaving = 0;
    int celsius = 0;
    int manualPriority = 0;
    int homePage = -1;  // entry of the home-page list, -1 for none
    std::string zip;
    double latitude = 0;   // degrees north
    double longitude = 0;  // degrees west
    int timeZone = -1;     // entry of the time-zone list, -1 for none
};
