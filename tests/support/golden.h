#pragma once
// Comparison with reviewed pictures, tests/data/golden/<layer>/<family>/<name>.png, found by their
// name wherever they lie under tests/data/golden: no two reviewed pictures share a name, and a
// comparison with a name that two of them carry fails and names both. When the picture differs
// (or none is reviewed yet) the actual one is written into the build folder, as golden/<name>.png
// there, to be looked at and, once right, copied over the reviewed one (a new one into its
// family's folder).
#include <gtest/gtest.h>

#include <string>

#include "support/png_image.h"

namespace testsupport {

::testing::AssertionResult MatchesGolden(const Image565& actual, const std::string& name);

// Compares the frame a program presented with what a full repaint draws in its place. When they
// differ, the failure names `name`, how many pixels differ and where, and writes beside the
// golden output <name>.presented.png, <name>.repaint.png and <name>.diff.png (the differing
// pixels red over the presented frame dimmed); pictures left by an earlier failure go on success.
::testing::AssertionResult PresentedIsRepaint(const Image565& presented, const Image565& repaint,
                                              const std::string& name);

}  // namespace testsupport
