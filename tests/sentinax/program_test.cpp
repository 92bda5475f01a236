// The monitor program run as a user starts it.
#include <gtest/gtest.h>

#include <string>

#include "support/child_program.h"

namespace {

// "sentinax --help" lists its switches and ends, with no window: it runs with no display and no Qt
// platform chosen, where a window could not open.
TEST(MonitorProgram, HelpListsTheSwitchesAndEnds) {
    testsupport::ChildProgram program(ZV_SENTINAX, {"--help"}, testsupport::ChildProgram::Display::kNone,
                                      {{"QT_QPA_PLATFORM", std::nullopt}});
    const std::string help = program.OutputToEnd();
    std::string error;
    EXPECT_EQ(program.Finish(&error), 0);
    EXPECT_EQ(error, "");
    EXPECT_EQ(help.rfind("usage: sentinax\n", 0), 0u) << help;
    EXPECT_NE(help.find("\n  --help "), std::string::npos) << help;
}

}  // namespace
