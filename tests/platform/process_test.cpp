// A connection handed from a parent program to its child: inherited by
// number, or passed over a Unix-domain socket.
#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "support/virtual_clock.h"
#include "support/wait.h"

namespace {

// The count includes the "." and ".." entries and the descriptor opendir itself uses, so it means
// something only when compared with another count taken the same way.
int OpenDescriptors() {
    int count = 0;
    if (DIR* folder = opendir("/proc/self/fd")) {
        while (readdir(folder)) ++count;
        closedir(folder);
    }
    return count;
}

bool IsCloseOnExec(int fd) { return (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0; }

// Sends one byte with the descriptors, as a parent that keeps to the
// hand-over or one that does not.
bool SendWith(int channel, const std::vector<int>& descriptors) {
    // On a stream socket the descriptors need at least one byte of ordinary data to travel with.
    char byte = 0;
    iovec data{&byte, 1};
    // CMSG_SPACE counts the padding after the data and sizes the buffer; CMSG_LEN below leaves
    // that padding out, as the header's length field requires.
    std::vector<char> control(CMSG_SPACE(descriptors.size() * sizeof(int)));
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    if (!descriptors.empty()) {
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(descriptors.size() * sizeof(int));
        memcpy(CMSG_DATA(header), descriptors.data(), descriptors.size() * sizeof(int));
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would end the whole test program.
    return sendmsg(channel, &message, MSG_NOSIGNAL) == 1;
}

class HandOver : public testing::Test {
protected:
    static constexpr uint32_t kLimit = 5000;

    ~HandOver() override {
        // The order matters: the hold's condition reads parentDone, so it is dropped before the
        // members go. The thread is joined next, since destroying a joinable std::thread
        // terminates the program, and the listener is closed last because the thread may still be
        // using it.
        clock.HoldWhile({});
        if (parent.joinable()) parent.join();
        if (listener >= 0) close(listener);
    }

    void Listen() {
        listener = platform::ListenForHandOver(path);
        ASSERT_GE(listener, 0);
    }

    // The parent's side on its own thread: takes the child's connection and
    // does what it is told with it. Time stands still until it is done.
    void Parent(const std::function<void(int channel)>& act) {
        // Listening starts before the thread does, so the child's side finds the socket however
        // late the thread gets to run.
        Listen();
        clock.HoldWhile([this] { return !parentDone.load(); });
        parent = std::thread([this, act] {
            // This wait runs in real time and is bounded, so that joining the thread cannot hang
            // when no child connects.
            pollfd wait{listener, POLLIN, 0};
            if (poll(&wait, 1, 5000) == 1) {
                int channel = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                act(channel);
                close(channel);
            }
            // Set even when no connection came, as the clock would otherwise stay held.
            parentDone = true;
        });
    }

    // Plays the child in the same process. Joining the parent's thread before returning means that
    // its result and its closed descriptors are settled when the test looks at them.
    int Receive() {
        int fd = platform::ReceiveHandedSocket(path, kLimit);
        if (parent.joinable()) parent.join();
        return fd;
    }

    // The folder is declared before the path, which is built from it during construction.
    testsupport::TempDir dir;
    const std::string path = dir.File("hand over");
    testsupport::VirtualClock clock;
    int listener = -1;
    std::atomic<bool> parentDone{false};
    std::thread parent;
};

TEST_F(HandOver, TheChildGetsTheParentsConnection) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    std::atomic<bool> handed{false};
    Listen();
    // The same hold as in Parent, but here HandOverSocket does the accepting and sending itself.
    clock.HoldWhile([this] { return !parentDone.load(); });
    parent = std::thread([&] {
        handed = platform::HandOverSocket(listener, pair[0], kLimit);
        parentDone = true;
    });
    const int fd = Receive();
    EXPECT_TRUE(handed);
    ASSERT_GE(fd, 0);
    // Both ends live in one process and pair[0] is still open, so a descriptor that really was
    // passed must have another number.
    EXPECT_NE(fd, pair[0]);
    EXPECT_TRUE(IsCloseOnExec(fd));
    // The parent's copy may go: the child's is the same connection.
    close(pair[0]);
    ASSERT_EQ(write(fd, "x", 1), 1);
    char got = 0;
    EXPECT_EQ(read(pair[1], &got, 1), 1);
    EXPECT_EQ(got, 'x');
    close(fd);
    close(pair[1]);
}

TEST_F(HandOver, ParentGivesUpWhenNoChildComes) {
    Listen();
    // Descriptor 0 only fills the argument: no child connects, so it is not sent.
    auto handing = std::async(std::launch::async, [this] { return platform::HandOverSocket(listener, 0, 1000); });
    // One advance may come before the other thread has begun its wait and would then not count
    // towards it. The clock is therefore moved past the 1000 ms limit again and again, with a real
    // millisecond between, until the call returns or 1000 rounds are over.
    for (int round = 0; round < 1000 && handing.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready;
         ++round)
        clock.Advance(1001);
    ASSERT_EQ(handing.wait_for(std::chrono::seconds(1)), std::future_status::ready);
    EXPECT_FALSE(handing.get());
}

TEST_F(HandOver, ListenerRefusesAPathInUse) {
    testsupport::WriteFileText(path, "x");
    EXPECT_EQ(platform::ListenForHandOver(path), -1);
}

TEST_F(HandOver, UnusablePathsFailAtOnce) {
    testsupport::WriteFileText(dir.File("plain file"), "x");
    // An empty path, one with a NUL inside (the explicit length 8 keeps the characters after it),
    // one longer than a Unix socket address can hold, and an existing file that is no socket.
    const std::vector<std::string> unusable = {std::string(), std::string("/tmp/a\0b", 8), "/" + std::string(200, 'p'),
                                               dir.File("plain file")};
    for (const std::string& bad : unusable) {
        EXPECT_EQ(platform::ListenForHandOver(bad), -1) << bad;
        EXPECT_EQ(platform::ReceiveHandedSocket(bad, kLimit), -1) << bad;
    }
    EXPECT_EQ(platform::ReceiveHandedSocket(dir.File("nobody"), kLimit), -1);
    // No virtual time was slept, so these failures did not come from waiting out kLimit.
    EXPECT_EQ(clock.TotalSlept(), 0u);
}

TEST_F(HandOver, AParentThatNeverSendsIsGivenUpAfterTheWait) {
    Listen();  // the child's connection waits unaccepted
    // Counted after Listen, so the listener is in both counts and only what ReceiveHandedSocket
    // leaves open could make them differ.
    const int before = OpenDescriptors();
    EXPECT_EQ(platform::ReceiveHandedSocket(path, kLimit), -1);
    // The kernel completes a connection to a listening socket before it is accepted, so the time
    // goes into waiting for the message: at least 5000 ms and less than 5100.
    EXPECT_GE(clock.TotalSlept(), kLimit);
    EXPECT_LT(clock.TotalSlept(), kLimit + 100);
    EXPECT_EQ(OpenDescriptors(), before);
}

// Parents that break the hand-over: nothing is taken, and whatever came
// along is closed.
struct BadParent {
    // Also becomes the end of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::function<void(int channel)> act;
};

// GoogleTest finds this by the parameter's type and prints the name instead of the object's raw
// bytes.
void PrintTo(const BadParent& parent, std::ostream* out) { *out << parent.name; }

class HandOverRefused : public HandOver, public testing::WithParamInterface<BadParent> {};

TEST_P(HandOverRefused, NothingIsTakenOrLeftOpen) {
    // Counted before Parent opens the listener, which is why the listener is closed below before
    // counting again.
    const int before = OpenDescriptors();
    Parent(GetParam().act);
    EXPECT_EQ(Receive(), -1);
    // Less than the limit shows that the bad message itself was refused, not that the wait ran
    // out.
    EXPECT_LT(clock.TotalSlept(), kLimit);
    close(listener);
    // Keeps the destructor from closing the same number a second time.
    listener = -1;
    EXPECT_EQ(OpenDescriptors(), before);
}

// Sends a valid descriptor of the wrong kind. The sender's own ends are closed afterwards, so a
// descriptor still open at the end of the test would be one the receiver kept.
void WithPipe(int channel) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    SendWith(channel, {pipe_ends[0]});
    close(pipe_ends[0]);
    close(pipe_ends[1]);
}

void WithSockets(int channel, size_t count) {
    std::vector<int> sockets;
    for (size_t i = 0; i < count; ++i) sockets.push_back(socket(AF_INET, SOCK_STREAM, 0));
    SendWith(channel, sockets);
    for (int fd : sockets) close(fd);
}

INSTANTIATE_TEST_SUITE_P(Parents, HandOverRefused,
                         testing::Values(BadParent{"ClosesWithoutSending", [](int) {}},
                                         BadParent{"SendsNoDescriptor", [](int channel) { SendWith(channel, {}); }},
                                         BadParent{"SendsAPipe", WithPipe},
                                         BadParent{"SendsTwoSockets", [](int channel) { WithSockets(channel, 2); }},
                                         BadParent{"SendsMoreThanFit", [](int channel) { WithSockets(channel, 16); }}),
                         [](const testing::TestParamInfo<BadParent>& info) { return std::string(info.param.name); });

TEST(InheritedSocket, OnlyAnOpenSocketIsAdopted) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    // A negative number, one past INT_MAX that would turn into INT_MIN if cut to an int, an open
    // descriptor that is a pipe, and a high number not expected to be open.
    for (long bad : {-1L, static_cast<long>(INT_MAX) + 1, static_cast<long>(pipe_ends[0]), 100000L})
        EXPECT_EQ(platform::AdoptInheritedSocket(bad), -1) << bad;
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_FALSE(IsCloseOnExec(fd));
    // The same number comes back: the socket is adopted in place and not duplicated.
    EXPECT_EQ(platform::AdoptInheritedSocket(fd), fd);
    EXPECT_TRUE(IsCloseOnExec(fd));  // not passed on to the programs it starts
    close(fd);
}

}  // namespace

// A child that this program started is always ended and reaped: no zombie
// and no second process stays behind, whether it ends on its own, on the
// request to end, or only when killed.
namespace {

// waitpid gives 0 for a child still running and its id for one that has ended but was not
// collected; only a child already collected gives ECHILD. Asking about an uncollected one collects
// it, so a second call would answer true: ask once per child.
bool IsReaped(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD; }

class Child : public ::testing::Test {
protected:
    testsupport::VirtualClock clock;
    platform::ChildProcess child;
};

TEST_F(Child, EndTerminatesAndReapsIt) {
    ASSERT_TRUE(child.Start("sleep", {"60"}));
    // The id is taken while the child runs, for the check after it has ended.
    const pid_t pid = child.Id();
    EXPECT_TRUE(child.IsRunning());
    child.End(platform::ChildProcess::kEndLimitMs);
    EXPECT_FALSE(child.IsRunning());
    EXPECT_TRUE(IsReaped(pid));
}

TEST_F(Child, OneThatIgnoresTheRequestIsKilledAfterTheLimit) {
    // An ignored signal stays ignored across exec, so the sleep that replaces the shell under the
    // same id ignores TERM too.
    ASSERT_TRUE(child.Start("sh", {"-c", "trap '' TERM; exec sleep 60"}));
    const pid_t pid = child.Id();
    const uint32_t start = platform::GetTickCount();
    child.End(platform::ChildProcess::kEndLimitMs);
    EXPECT_FALSE(child.IsRunning());
    EXPECT_LE(platform::TicksSince(start), platform::ChildProcess::kEndLimitMs + 100);
    EXPECT_TRUE(IsReaped(pid));
}

TEST_F(Child, OneThatEndsOnItsOwnIsReapedWhenAsked) {
    ASSERT_TRUE(child.Start("true", {}));
    const pid_t pid = child.Id();
    // IsRunning is what collects the ended child here, as nothing else waits for it before
    // IsReaped looks.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !child.IsRunning(); }));
    EXPECT_TRUE(IsReaped(pid));
}

TEST_F(Child, AFailureIsAnEndByItselfNeverARequestedOne) {
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
        bool failed;
    } cases[] = {{"true", {}, false}, {"false", {}, true}, {"sh", {"-c", "kill -KILL $$"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        ASSERT_TRUE(child.Start(c.program, c.arguments));
        // The same object is started for each case, so Start has to clear the failure left by the
        // case before.
        EXPECT_FALSE(child.EndedWithFailure());
        ASSERT_TRUE(testsupport::WaitUntil([&] { return !child.IsRunning(); }));
        EXPECT_EQ(child.EndedWithFailure(), c.failed);
    }
    ASSERT_TRUE(child.Start("sleep", {"60"}));
    // This child is also ended from outside its own program, but on request, so it does not count
    // as a failure.
    child.End(platform::ChildProcess::kEndLimitMs);
    EXPECT_FALSE(child.EndedWithFailure());
}

TEST_F(Child, StartingAgainEndsTheFirstAndAMissingProgramFails) {
    ASSERT_TRUE(child.Start("sleep", {"60"}));
    const pid_t first = child.Id();
    ASSERT_TRUE(child.Start("sleep", {"61"}));
    EXPECT_TRUE(IsReaped(first));
    EXPECT_TRUE(child.IsRunning());
    // The failed start still ends the second sleep: afterwards nothing runs, rather than the
    // former child going on.
    EXPECT_FALSE(child.Start("no-such-program-here", {}));
    EXPECT_FALSE(child.IsRunning());
}

}  // namespace

namespace {

TEST(ChildInput, TheChildReadsTheInputOnItsDescriptor) {
    testsupport::TempDir dir;
    const std::string out = dir.File("out");
    // The child finds its input on descriptor 3. cat reads until the end of the input, so the
    // waitpid below returns only if the pipe's writing end gets closed.
    const std::string script = "cat <&3 > " + out;
    const pid_t pid = platform::StartProgram("sh", {"-c", script}, "s3cret pass");
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::ifstream in(out);
    std::string password;
    std::getline(in, password);
    EXPECT_EQ(password, "s3cret pass");
}

TEST(ChildInput, AnInputBeyondOnePipeWriteIsRefused) {
    // One byte more than PIPE_BUF, the largest write a pipe takes as one piece; the call reports
    // -1 although the program itself exists.
    EXPECT_EQ(platform::StartProgram("true", {}, std::string(PIPE_BUF + 1, 'x')), -1);
}

}  // namespace
