#include "support/golden.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// Every reviewed picture under the golden folder, by its name (the file's name without ".png").
using GoldenIndex = std::map<std::string, std::vector<fs::path>>;

GoldenIndex ScanGoldens() {
    GoldenIndex index;
    std::error_code error;
    for (fs::recursive_directory_iterator it(fs::path(ZV_TEST_DATA_DIR) / "golden", error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".png")
            index[it->path().stem().string()].push_back(it->path());
    }
    return index;
}

const GoldenIndex& Goldens() {
    static const GoldenIndex index = ScanGoldens();
    return index;
}

// The repaint dimmed to a quarter, with every pixel where the two differ in magenta.
Image565 DifferenceOf(const Image565& presented, const Image565& repainted) {
    constexpr uint16_t kMagenta = 0xF81F;
    constexpr uint16_t kQuarterMask = 0xE79C;  // each channel without its two lowest bits
    Image565 difference = repainted;
    for (size_t i = 0; i < difference.pixels.size(); ++i)
        difference.pixels[i] = presented.pixels[i] != repainted.pixels[i]
                                   ? kMagenta
                                   : static_cast<uint16_t>((repainted.pixels[i] & kQuarterMask) >> 2);
    return difference;
}

}  // namespace

::testing::AssertionResult FramesAgree(const Image565& presented, const Image565& repainted, const std::string& name) {
    if (presented == repainted) return ::testing::AssertionSuccess();
    if (presented.width != repainted.width || presented.height != repainted.height ||
        presented.pixels.size() != repainted.pixels.size())
        return ::testing::AssertionFailure()
               << name << ": the presented frame is " << presented.width << " x " << presented.height
               << ", the repaint " << repainted.width << " x " << repainted.height;
    int differing = 0, left = presented.width, top = presented.height, right = -1, bottom = -1;
    for (int y = 0; y < presented.height; ++y)
        for (int x = 0; x < presented.width; ++x) {
            if (presented.At(x, y) == repainted.At(x, y)) continue;
            ++differing;
            left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
        }
    const std::string base = std::string(ZV_GOLDEN_OUTPUT_DIR) + "/" + name;
    std::error_code error;
    fs::create_directories(ZV_GOLDEN_OUTPUT_DIR, error);
    const bool written = WritePng(base + "-presented.png", presented) && WritePng(base + "-repainted.png", repainted) &&
                         WritePng(base + "-difference.png", DifferenceOf(presented, repainted));
    return ::testing::AssertionFailure() << name << ": the presented frame differs from a full repaint in " << differing
                                         << " pixels within {" << left << ", " << top << ", " << right - left + 1
                                         << ", " << bottom - top + 1 << "}; "
                                         << (written ? "see " + base + "-{presented,repainted,difference}.png"
                                                     : "the pictures cannot be written to " + base + "-*.png");
}

::testing::AssertionResult MatchesGolden(const Image565& actual, const std::string& name) {
    const std::string actualPath = std::string(ZV_GOLDEN_OUTPUT_DIR) + "/" + name + ".png";
    const auto found = Goldens().find(name);
    if (found != Goldens().end() && found->second.size() > 1) {
        ::testing::AssertionResult failure = ::testing::AssertionFailure()
                                             << name << " names more than one reviewed picture:";
        for (const fs::path& path : found->second) failure << " " << path.string();
        return failure;
    }
    const std::string expectedPath = found != Goldens().end() ? found->second.front().string() : std::string();
    Image565 expected;
    std::error_code error;
    if (!expectedPath.empty() && ReadPng(expectedPath, &expected) && expected == actual) {
        fs::remove(actualPath, error);  // a picture left by an earlier failure
        return ::testing::AssertionSuccess();
    }
    const std::string what = expectedPath.empty() ? " has no reviewed picture under " + std::string(ZV_TEST_DATA_DIR) +
                                                        "/golden (a new one goes into golden/<layer>/<family>/)"
                                                  : " differs from " + expectedPath;
    fs::create_directories(ZV_GOLDEN_OUTPUT_DIR, error);
    if (!WritePng(actualPath, actual))
        return ::testing::AssertionFailure() << name << what << " and " << actualPath << " cannot be written";
    return ::testing::AssertionFailure() << name << what << "; the actual picture is " << actualPath;
}

}  // namespace testsupport
