#pragma once
// Names compared without regard to case.
#include <cctype>
#include <string>
#include <string_view>

namespace samplegateway {

// The text with its ASCII capitals made small.
inline std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace samplegateway
