/*
 * Starts a stub program through CProgramLauncher and checks which arguments it got and whether it
 * still runs. The fixture names two log files in environment variables, and the tests read the
 * stub's argument lines and process ids back from them. Other processes fill those files, so reads
 * wait for an expected number of lines. A stub told to wait outlives the call that started it, so
 * the test must kill and collect it.
 */
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "sentinax/model/launcher.h"
#include "sentinax/model/system.h"
#include "sentinax/record_edit.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace {

// The lines the stub program wrote, waiting for real (bounded) until there
// are `count` of them.
std::vector<std::string> StubLines(const std::string& log, size_t count) {
    std::vector<std::string> lines;
    testsupport::WaitUntil([&] {
        // The predicate runs repeatedly and reads the whole file each time; lines kept from an
        // earlier pass would be counted twice.
        lines.clear();
        const std::string text = testsupport::ReadFileText(log);
        size_t start = 0;
        // Text without its newline is left for a later pass: "ab\ncd" gives just "ab".
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines.size() >= count;
    });
    // When the wait runs out this holds fewer lines, so callers compare the list or its size.
    return lines;
}

class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() {
        EditRecord(system, [&](CSystemRecord& record) {
            record.adapterName = "Brenvik: 01-23-45";
            record.password = "pass word";
        });
    }

    testsupport::TempDir dir;
    std::string log = dir.File("argv.txt");
    testsupport::ScopedEnv logEnv{"ZV_ARGV_STUB_LOG", log.c_str()};
    std::string pidLog = dir.File("pids.txt");
    testsupport::ScopedEnv pidEnv{"ZV_ARGV_STUB_PIDS", pidLog.c_str()};
    CSystem system;
};

// The process ids of the programs started, in the order they ran, once
// `count` have.
std::vector<pid_t> StartedProcesses(const std::string& pidLog, size_t count) {
    std::vector<pid_t> pids;
    for (const std::string& line : StubLines(pidLog, count)) pids.push_back(std::stoi(line));
    return pids;
}

void EndProcess(pid_t pid) {
    kill(pid, SIGKILL);
    // Without this the killed child would stay as a zombie, for which kill(pid, 0) still succeeds.
    waitpid(pid, nullptr, 0);
}

// The password never stands on BasinSetup's command line, which every local
// user can read: it arrives on descriptor 3.
TEST_F(LauncherTest, OlderGatewaysGoToBasinSetupWithTheFullAdapterNameAndTheHandedPassword) {
    testsupport::ScopedEnv wait{"ZV_ARGV_STUB_WAIT", "1"};
    CProgramLauncher launcher(ZV_ARGV_STUB, dir.File("absent"));
    EditRecord(system, [&](CSystemRecord& record) { record.majorVersion = 4; });
    EXPECT_EQ(launcher.ConnectToSystem(system), "");
    EXPECT_EQ(StubLines(log, 1),
              std::vector<std::string>{"/R\t/USER:Brenvik: 01-23-45\t/PASSFD:3\t/TITLE:Marquel\tfd3:pass word"});
    EXPECT_EQ(launcher.ConnectToSystem(system), "");
    const std::vector<pid_t> started = StartedProcesses(pidLog, 2);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(kill(started[0], 0), 0) << "BasinSetup is never ended later";
    for (pid_t pid : started) EndProcess(pid);
}

TEST_F(LauncherTest, NewerGatewaysGoToRemoteAccessWhichEndsItsEarlierInstance) {
    testsupport::ScopedEnv wait{"ZV_ARGV_STUB_WAIT", "1"};
    CProgramLauncher launcher(dir.File("absent"), ZV_ARGV_STUB);
    EditRecord(system, [&](CSystemRecord& record) { record.majorVersion = 5; });
    ASSERT_EQ(launcher.ConnectToSystem(system), "");
    // The first instance must have logged its line before the second call ends it, or the waits
    // for two lines below would come up short.
    StubLines(log, 1);
    ASSERT_EQ(launcher.ConnectToSystem(system), "");
    const std::vector<pid_t> started = StartedProcesses(pidLog, 2);
    ASSERT_EQ(started.size(), 2u);
    // Signal 0 only asks whether the process exists.
    EXPECT_NE(kill(started[0], 0), 0) << "the first instance has ended and been collected";
    EXPECT_EQ(kill(started[1], 0), 0);
    EXPECT_EQ(StubLines(log, 2), std::vector<std::string>(2, "/R\t/USER:01-23-45\t/PASS:pass word\t/TITLE:Marquel"));
    EndProcess(started[1]);
}

TEST_F(LauncherTest, ProgramsThatCannotBeFoundGiveTheirMessages) {
    CProgramLauncher launcher(dir.File("absent"), dir.File("absent"));
    EditRecord(system, [&](CSystemRecord& record) { record.majorVersion = 4; });
    EXPECT_EQ(launcher.ConnectToSystem(system), "Error Starting BASINSETUP.EXE");
    EditRecord(system, [&](CSystemRecord& record) { record.majorVersion = 5; });
    EXPECT_EQ(launcher.ConnectToSystem(system),
              "ERROR: Can't find Marquel Connect.\nMay not be installed.\n(12,259,22)");
}

}  // namespace
