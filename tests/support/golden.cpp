#include "support/golden.h"

#include <filesystem>

namespace testsupport {

::testing::AssertionResult MatchesGolden(const Image565& actual, const std::string& name) {
    const std::string expectedPath = std::string(ZV_TEST_DATA_DIR) + "/golden/" + name + ".png";
    const std::string actualPath = std::string(ZV_GOLDEN_OUTPUT_DIR) + "/" + name + ".png";
    Image565 expected;
    std::error_code error;
    if (ReadPng(expectedPath, &expected) && expected == actual) {
        std::filesystem::remove(actualPath, error);  // a picture left by an earlier failure
        return ::testing::AssertionSuccess();
    }
    std::filesystem::create_directories(ZV_GOLDEN_OUTPUT_DIR, error);
    if (!WritePng(actualPath, actual))
        return ::testing::AssertionFailure()
               << name << " differs from " << expectedPath << " and " << actualPath << " cannot be written";
    return ::testing::AssertionFailure() << name << " differs from " << expectedPath << "; the actual picture is "
                                         << actualPath;
}

}  // namespace testsupport
