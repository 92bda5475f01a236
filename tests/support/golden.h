#pragma once
// Comparison with reviewed pictures, tests/data/golden/<name>.png. When the picture
// differs (or is missing) the actual one is written into the build folder, as
// golden/<name>.png there, to be looked at and, once right, copied over the reviewed one.
#include <gtest/gtest.h>

#include <string>

#include "support/png_image.h"

namespace testsupport {

::testing::AssertionResult MatchesGolden(const Image565& actual, const std::string& name);

}  // namespace testsupport
