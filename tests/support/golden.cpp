/*
 * Compares rendered frames pixel by pixel, either with a full repaint or with a reviewed PNG found
 * by name, and returns a gtest result that says what differs. Both checks share one output folder:
 * a mismatch in the pixels leaves pictures there to look at, and a match removes those left under
 * the same name. The reviewed pictures are indexed once, on the first lookup.
 */
#include "support/golden.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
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
    // The error_code overloads keep a missing folder from throwing: the loop then ends at once and
    // the index stays empty.
    for (fs::recursive_directory_iterator it(fs::path(ZV_TEST_DATA_DIR) / "golden", error), end; !error && it != end;
         it.increment(error)) {
        // Only the last extension is cut, so "a.b.png" is filed under "a.b"; equal names from
        // different folders gather in one entry.
        if (it->is_regular_file(error) && it->path().extension() == ".png")
            index[it->path().stem().string()].push_back(it->path());
    }
    return index;
}

const GoldenIndex& Goldens() {
    // Built on the first call and kept until exit, so a picture added while the tests run is not
    // found.
    static const GoldenIndex index = ScanGoldens();
    return index;
}

// Where two frames of one size differ: the number of pixels and their bounding box.
struct Difference {
    int pixels = 0;
    // The bounds are inclusive, so right and bottom at -1 describe an empty box.
    int left = 0, top = 0, right = -1, bottom = -1;
};

// Walks the size of `a` and reads `b` at the same places, so the caller must have compared the
// sizes.
Difference DifferenceOf(const Image565& a, const Image565& b) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (a.At(x, y) == b.At(x, y)) continue;
            // The first difference seeds the box; otherwise the initial left of 0 would win every
            // min. Differences at (5,2) and (3,4) give x 3-5, y 2-4.
            if (d.pixels++ == 0) {
                d.left = d.right = x;
                d.top = d.bottom = y;
            }
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            // Rows run downwards, so the current y is the largest so far and top never needs
            // updating.
            d.bottom = y;
        }
    return d;
}

// The presented frame at half brightness with the pixels that differ from the repaint in red.
Image565 DifferencePicture(const Image565& presented, const Image565& repaint) {
    constexpr uint16_t kRed = 0xF800;
    // Without the mask a channel's lowest bit would slide into its neighbour: 0x0800, the faintest
    // red, shifts to 0x0400, green's top bit, and is masked to 0. Bit 15 ends up clear, so no
    // dimmed pixel can equal kRed.
    constexpr uint16_t kHalfMask = 0x7BEF;  // each channel's top bit dropped after the shift
    Image565 diff{presented.width, presented.height, {}};
    diff.pixels.reserve(presented.pixels.size());
    for (size_t i = 0; i < presented.pixels.size(); ++i)
        diff.pixels.push_back(presented.pixels[i] == repaint.pixels[i]
                                  ? static_cast<uint16_t>((presented.pixels[i] >> 1) & kHalfMask)
                                  : kRed);
    return diff;
}

std::string OutputPath(const std::string& name, const char* kind) {
    return std::string(ZV_GOLDEN_OUTPUT_DIR) + "/" + name + "." + kind + ".png";
}

}  // namespace

::testing::AssertionResult PresentedIsRepaint(const Image565& presented, const Image565& repaint,
                                              const std::string& name) {
    constexpr const char* kKinds[] = {"presented", "repaint", "diff"};
    std::error_code error;
    // Returns before any picture is written or removed, as the steps below need equal sizes.
    if (presented.width != repaint.width || presented.height != repaint.height)
        return ::testing::AssertionFailure()
               << name << ": the presented frame is " << presented.width << " x " << presented.height
               << ", the repaint " << repaint.width << " x " << repaint.height;
    const Difference d = DifferenceOf(presented, repaint);
    if (d.pixels == 0) {
        for (const char* kind : kKinds) fs::remove(OutputPath(name, kind), error);
        return ::testing::AssertionSuccess();
    }
    fs::create_directories(ZV_GOLDEN_OUTPUT_DIR, error);
    // Same order as kKinds, since the loop below pairs the two by index.
    const Image565 pictures[] = {presented, repaint, DifferencePicture(presented, repaint)};
    ::testing::AssertionResult failure = ::testing::AssertionFailure()
                                         << name << ": the presented frame differs from a full repaint in " << d.pixels
                                         << " pixels within x " << d.left << "-" << d.right << ", y " << d.top << "-"
                                         << d.bottom << "; see";
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        const std::string path = OutputPath(name, kKinds[i]);
        failure << " " << path;
        if (!WritePng(path, pictures[i])) failure << " (cannot be written)";
    }
    return failure;
}

::testing::AssertionResult MatchesGolden(const Image565& actual, const std::string& name) {
    const std::string actualPath = std::string(ZV_GOLDEN_OUTPUT_DIR) + "/" + name + ".png";
    const auto found = Goldens().find(name);
    // Checked before comparing, so an ambiguous name fails even if one of its pictures matches.
    if (found != Goldens().end() && found->second.size() > 1) {
        ::testing::AssertionResult failure = ::testing::AssertionFailure()
                                             << name << " names more than one reviewed picture:";
        for (const fs::path& path : found->second) failure << " " << path.string();
        return failure;
    }
    const std::string expectedPath = found != Goldens().end() ? found->second.front().string() : std::string();
    Image565 expected;
    std::error_code error;
    // A reviewed picture that cannot be read is reported as differing.
    if (!expectedPath.empty() && ReadPng(expectedPath, &expected) && expected == actual) {
        fs::remove(actualPath, error);  // a picture left by an earlier failure
        return ::testing::AssertionSuccess();
    }
    const std::string what = expectedPath.empty() ? " has no reviewed picture under " + std::string(ZV_TEST_DATA_DIR) +
                                                        "/golden (a new one goes into golden/<layer>/<family>/)"
                                                  : " differs from " + expectedPath;
    // The error is not looked at here; if the folder cannot be made, the failed write below tells
    // it.
    fs::create_directories(ZV_GOLDEN_OUTPUT_DIR, error);
    if (!WritePng(actualPath, actual))
        return ::testing::AssertionFailure() << name << what << " and " << actualPath << " cannot be written";
    return ::testing::AssertionFailure() << name << what << "; the actual picture is " << actualPath;
}

}  // namespace testsupport
