#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One adapter's alert settings. With alerts off the rest does not travel.
struct CEmailSettings {
    int32_t enabled = 0;
    std::string password;
    int32_t alerts[4] = {};  // Marquel, pump, chlorinator, freeze
    std::vector<std::string> recipients;
    std::string address;
    std::string city;
    std::string zip;
};
