#pragma once
// The texts that drawing reported cut or shortened while an action ran.
#include <functional>
#include <string>
#include <vector>

#include "gfx/cuttext.h"

namespace testsupport {

inline std::vector<std::string> TextsCutWhile(const std::function<void()>& action) {
    std::vector<std::string> cut;
    SetCutTextListener([&cut](const CCutText& text) { cut.push_back(text.text); });
    action();
    SetCutTextListener({});
    return cut;
}

}  // namespace testsupport
