#pragma once
// One row of a music library or radio directory list as the tablet reads it: its ids and its
// TAB-separated columns.
#include <cstdint>
#include <string>

namespace samplegateway {

struct LibraryRow {
    int32_t ids[3] = {0, 0, 0};
    std::string text;
};

}  // namespace samplegateway
