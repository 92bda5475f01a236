#include "support/golden.h"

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

}  // namespace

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
