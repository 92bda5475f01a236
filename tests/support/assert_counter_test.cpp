#include "support/assert_counter.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/report.h"

namespace {

TEST(AssertCounter, CountsTheReportedChecks) {
    testsupport::AssertCounter counter;
    ReportAssert("zvlist", 42, AssertReach::kGateway);
    EXPECT_EQ(counter.Count(), 1);
    EXPECT_EQ(counter.LastSource(), "zvlist");
    EXPECT_EQ(counter.LastLine(), 42);
}

// With another hook in place the counter would count nothing: the test fails, and the other
// hook stays installed.
TEST(AssertCounter, FailsTheTestWhenItCannotInstallItsHook) {
    int otherReports = 0;
    ASSERT_TRUE(platform::InstallReportHook([&](platform::ReportKind, const std::string&) { ++otherReports; }));
    EXPECT_NONFATAL_FAILURE({ testsupport::AssertCounter counter; }, "another report hook is installed");
    ReportAssert("zvlist", 7, AssertReach::kGateway);
    EXPECT_EQ(otherReports, 1);
    platform::RemoveReportHook();
}

}  // namespace
