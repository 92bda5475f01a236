/*
 * Checks where assertion and trace reports go, with and without a hook installed. The fixture's
 * hook stores each report in a vector under a mutex. There is one hook for the whole process and a
 * second install is refused, so every test that installs one has to remove it again. The later
 * tests cover reports from inside the hook, from several threads, and an install attempted while a
 * hook call is blocked.
 */
#include "platform/report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "support/wait.h"

namespace {

using platform::ReportKind;
using testing::ElementsAre;
using testing::Pair;

// Collects what the hook gets; installed for the lifetime of the fixture.
class Report : public testing::Test {
protected:
    Report() {
        EXPECT_TRUE(platform::InstallReportHook([this](ReportKind kind, const std::string& text) {
            std::lock_guard lock(m_mutex);
            m_received.emplace_back(kind, text);
            // Runs with m_mutex held. The mutex is not recursive, so a report made in here must
            // not reach this hook again on the same thread.
            if (m_onReceive) m_onReceive();
        }));
    }
    // The hook captures this, so it is removed here, while the members it uses still exist.
    ~Report() override { platform::RemoveReportHook(); }

    std::mutex m_mutex;
    std::vector<std::pair<ReportKind, std::string>> m_received;
    std::function<void()> m_onReceive;
};

TEST(ReportWithoutHook, TextsGoToStandardError) {
    testing::internal::CaptureStderr();
    // Both kinds of slash end a directory, so only "zvmsg.cpp" is left. A name without a slash
    // stays whole and a null one prints as empty.
    ReportAssert("C:\\src\\COMMON\\zvmsg.cpp", 412, AssertReach::kGateway);
    ReportAssert("/home/build/src/core/zvsocket.cpp", 7, AssertReach::kLocal);
    ReportAssert("zvtime", 695, AssertReach::kGateway);
    ReportAssert(nullptr, 1, AssertReach::kGateway);
    ReportTrace("Gen 12");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "A: zvmsg.cpp(line 412)\nA: zvsocket.cpp(line 7)\nA: zvtime(line 695)\nA: (line 1)\nGen 12\n");
}

// An assert goes to standard error whether or not there is a hook, and only the kGateway one also
// reaches the hook, in a longer text. A trace goes to the hook alone.
TEST_F(Report, TheHookGetsSentChecksAndTraces) {
    testing::internal::CaptureStderr();
    ReportAssert("src/core/zvserver.cpp", 1203, AssertReach::kGateway);
    ReportAssert("src\\core\\zvquery.cpp", 88, AssertReach::kLocal);
    ReportTrace("Gen 40");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "A: zvserver.cpp(line 1203)\nA: zvquery.cpp(line 88)\n");
    EXPECT_THAT(m_received, ElementsAre(Pair(ReportKind::Assert, "zvserver.cpp(line 1203: 4.0 Build 1499.0 Rel)"),
                                        Pair(ReportKind::Trace, "Gen 40")));
}

TEST_F(Report, OnlyOneHookAtATime) {
    EXPECT_FALSE(platform::InstallReportHook([](ReportKind, const std::string&) {}));
    platform::RemoveReportHook();
    // The slot is empty by now, so it is the null function itself that is refused. The trace below
    // then falls back to standard error.
    EXPECT_FALSE(platform::InstallReportHook(nullptr));
    testing::internal::CaptureStderr();
    ReportTrace("after");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
    EXPECT_TRUE(m_received.empty());
}

TEST_F(Report, AReportFromInsideTheHookDoesNotRecurse) {
    // A hook whose send fails and reports that failure itself.
    m_onReceive = [] { ReportAssert("zvsocket", 300, AssertReach::kGateway); };
    testing::internal::CaptureStderr();
    ReportTrace("first");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "A: zvsocket(line 300)\n");
    EXPECT_THAT(m_received, ElementsAre(Pair(ReportKind::Trace, "first")));
}

// A guard against recursion that was shared between threads would turn away reports made while
// another thread is in the hook, and the count would fall short of 4 * 100.
TEST_F(Report, ThreadsReportTogether) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) ReportTrace("t");
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(m_received.size(), 400u);
}

TEST(ReportHook, IsCalledWithNoLockOfTheReportsHeld) {
    std::mutex hookLock;
    std::atomic<bool> entered{false};
    ASSERT_TRUE(platform::InstallReportHook([&](ReportKind, const std::string&) {
        entered = true;
        std::lock_guard lock(hookLock);
    }));
    // Locked before the reporter starts, so the hook is sure to block. Waiting for entered then
    // makes sure the install below meets a call already inside the hook.
    std::unique_lock held(hookLock);
    std::thread reporter([] { ReportTrace("waits in the hook"); });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return entered.load(); }));
    // While that call of the hook waits for the lock this thread holds, the reports are free.
    auto install = std::async(std::launch::async,
                              [] { return platform::InstallReportHook([](ReportKind, const std::string&) {}); });
    // A bounded wait turns an install stuck behind the hook into a failed check. The lock is
    // released before get(), so even then the install could finish.
    EXPECT_EQ(install.wait_for(testsupport::kWaitLimit), std::future_status::ready);
    held.unlock();
    EXPECT_FALSE(install.get());
    // The hook uses hookLock and entered by reference, so the reporter has to be done before they
    // go out of scope.
    reporter.join();
    platform::RemoveReportHook();
}

}  // namespace
