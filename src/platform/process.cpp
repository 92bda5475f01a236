/*
 * Finds and starts child programs, follows one to its end, and passes input bytes or an open
 * socket between processes. Starts go through Spawn, which resolves the name and limits the
 * descriptors the child gets; input waits in a pipe filled beforehand, for ReadHandedInput to
 * drain. ChildProcess keeps a pid in m_pid until Reaped collects its status. A socket travels over
 * a Unix socket: ListenForHandOver must have bound the path before ReceiveHandedSocket connects,
 * and HandOverSocket then accepts and sends.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"

extern char** environ;

namespace platform {
namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool IsSocket(int fd) {
    struct stat info {};
    return fd >= 0 && fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}

void CloseOnExec(int fd) {
    int flags = fcntl(fd, F_GETFD);
    if (flags != -1) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
}

bool UnixAddress(const std::string& path, sockaddr_un& address) {
    // The path must be shorter than sun_path so that the caller's zeroed address keeps a closing
    // zero. A zero inside the path would cut the name short or, in front, make it an abstract
    // address.
    if (path.empty() || path.size() >= sizeof address.sun_path || path.find('\0') != std::string::npos) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// Sleeps on the program's clock between looks, so that the wait follows it.
bool WaitReadable(int fd, uint32_t limitMs) {
    const uint32_t start = GetTickCount();
    for (;;) {
        pollfd wait{fd, POLLIN, 0};
        // poll also answers 1 for a hang-up or an error, so true means that the descriptor is
        // worth reading, not that a message came.
        if (poll(&wait, 1, 0) == 1) return true;
        const uint32_t waited = TicksSince(start);
        if (waited >= limitMs) return false;
        // The last sleep is cut to what is left: 95 ms into a limit of 100 it lasts 5.
        Sleep(std::min<uint32_t>(10, limitMs - waited));
    }
}

// Every descriptor that came with one message: the parent is to send one,
// but whatever else arrives is ours to close.
std::vector<int> ReceiveDescriptors(int channel) {
    // Room for more than the one expected, so that extras show in the count ReceiveHandedSocket
    // checks.
    constexpr size_t kRoom = 4;
    char byte = 0;
    iovec data{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(kRoom * sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    std::vector<int> received;
    if (recvmsg(channel, &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT) < 0) return received;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS || header->cmsg_len < CMSG_LEN(0))
            continue;
        // cmsg_len includes the header: with ints of 4 bytes, CMSG_LEN(8) gives a count of 2.
        const size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(header) + i * sizeof(int), sizeof(int));
            received.push_back(fd);
        }
    }
    // Those that found no room were closed on the way; a partial set counts as none.
    if (message.msg_flags & MSG_CTRUNC) {
        for (int fd : received) close(fd);
        received.clear();
    }
    return received;
}

}  // namespace

std::string GetExecutablePath() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    // readlink writes no closing zero, so the string takes its length from the result.
    return std::string(path, static_cast<size_t>(length));
}

std::string GetExecutableDirectory() {
    const std::string text = GetExecutablePath();
    size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string() : text.substr(0, slash);
}

std::string ShippedFilePath(const std::string& name) {
    const std::string folder = GetExecutableDirectory();
    const std::string beside = folder + "/" + name;
    const std::string installed = folder + "/" + ZV_DATA_FROM_BIN + "/" + name;
    struct stat info {};
    const bool besideIsFile = stat(beside.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    const bool installedIsFile = stat(installed.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    // The installed path is chosen only when it alone is a file. With neither there, the path
    // beside the program comes back, so a result does not prove that the file exists.
    return besideIsFile || !installedIsFile ? beside : installed;
}

std::string FindProgram(const std::string& name) {
    // A name with a slash is a path and is not searched for; an empty one fails the check and
    // gives an empty result.
    if (name.empty() || name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
    std::string beside = GetExecutableDirectory();
    if (!beside.empty() && IsExecutableFile(beside + "/" + name)) return beside + "/" + name;
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "";
    size_t start = 0;
    // The equal case lets an empty last entry count: for "/bin:" the second pass starts at 5, the
    // list's size, and looks in the current directory.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string folder = list.substr(start, end - start);
        if (folder.empty()) folder = ".";
        std::string candidate = folder;
        candidate += '/';
        candidate += name;
        if (IsExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

namespace {

// Spawns the program; the child keeps the standard three descriptors and,
// when input >= 0, that one as kChildInputDescriptor.
pid_t Spawn(const std::string& name, const std::vector<std::string>& arguments, int input) {
    std::string file = FindProgram(name);
    if (file.empty()) return -1;
    std::vector<char*> argv;
    // argv only points into file and the caller's strings, which must stay unchanged until
    // posix_spawn returns.
    argv.push_back(const_cast<char*>(file.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, kChildInputDescriptor);
    // The actions run in the order added: input is copied to its fixed number before the
    // descriptors above that are closed.
    posix_spawn_file_actions_addclosefrom_np(&actions, input >= 0 ? kChildInputDescriptor + 1 : 3);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, file.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

}  // namespace

pid_t StartProgram(const std::string& name, const std::vector<std::string>& arguments) {
    return Spawn(name, arguments, -1);
}

pid_t StartProgram(const std::string& name, const std::vector<std::string>& arguments, const std::string& input) {
    if (input.size() > PIPE_BUF) return -1;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    // Written before the child starts: it fits the pipe, so nothing blocks.
    const bool written = write(ends[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
    // No write end may stay open, or the child would wait for more after the input instead of
    // reading its end.
    close(ends[1]);
    const pid_t pid = written ? Spawn(name, arguments, ends[0]) : -1;
    close(ends[0]);
    return pid;
}

// Takes over the descriptor and closes it after reading to the end or to limit bytes, whichever
// comes first. A read error gives back what had arrived by then.
std::string ReadHandedInput(long descriptor, size_t limit) {
    if (descriptor < 0 || descriptor > INT_MAX) return std::string();
    const int fd = static_cast<int>(descriptor);
    std::string input(limit, '\0');
    size_t held = 0;
    for (;;) {
        if (held == input.size()) break;
        const ssize_t got = read(fd, input.data() + held, input.size() - held);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        held += static_cast<size_t>(got);
    }
    close(fd);
    input.resize(held);
    return input;
}

bool ChildProcess::Start(const std::string& name, const std::vector<std::string>& arguments) {
    // One object follows one child, so an earlier one is ended and reaped before its pid is
    // overwritten.
    End(kEndLimitMs);
    m_failed = false;
    m_pid = StartProgram(name, arguments);
    return m_pid > 0;
}

// True when there is no child left to wait for. With WNOHANG it only looks; with 0 it blocks until
// the child ends.
bool ChildProcess::Reaped(int options) {
    if (m_pid <= 0) return true;
    int status = 0;
    pid_t result;
    do {
        result = waitpid(m_pid, &status, options);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return false;  // still running
    // A nonzero exit status or death by a signal counts as failure; a waitpid error does not, as
    // it tells nothing of how the child ended.
    m_failed = result > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Once reaped, the number may go to another process, so it must not reach kill again.
    m_pid = -1;  // reaped, or not ours to wait for any more
    return true;
}

bool ChildProcess::IsRunning() { return !Reaped(WNOHANG); }

void ChildProcess::End(uint32_t limitMs) {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    // The limit is counted in sleeps of 100 ms: with 250 the child is looked at after 0, 100, 200
    // and 300, then killed.
    for (uint32_t waited = 0; !Reaped(WNOHANG); waited += 100) {
        if (waited >= limitMs) {
            kill(m_pid, SIGKILL);
            // SIGKILL cannot be caught or ignored, so this waits without a limit.
            Reaped(0);
            break;
        }
        Sleep(100);
    }
    m_failed = false;  // ended on request
}

int AdoptInheritedSocket(long descriptor) {
    if (descriptor < 0 || descriptor > INT_MAX || !IsSocket(static_cast<int>(descriptor))) return -1;
    // A descriptor that came through an exec has this flag clear; setting it keeps the socket from
    // passing on through the next one.
    CloseOnExec(static_cast<int>(descriptor));
    return static_cast<int>(descriptor);
}

int ListenForHandOver(const std::string& path) {
    sockaddr_un address{};
    if (!UnixAddress(path, address)) return -1;
    int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) return -1;
    // bind creates the socket file and fails when the path already exists.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0) {
        close(listener);
        return -1;
    }
    return listener;
}

bool HandOverSocket(int listener, int descriptor, uint32_t limitMs) {
    // The wait is on the listener itself, a short slice at a time: the child
    // may be sleeping on the same clock while it waits for us.
    const uint32_t start = GetTickCount();
    int channel = -1;
    do {
        pollfd wait{listener, POLLIN, 0};
        // The listener does not block, so a client gone between poll and accept4 costs one more
        // round, not a hang.
        if (poll(&wait, 1, 10) == 1) channel = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    } while (channel < 0 && TicksSince(start) < limitMs);
    if (channel < 0) return false;
    // A stream socket carries a descriptor only along with real data, so one byte goes with it;
    // that byte is the 1 sendmsg must return.
    char byte = 0;
    iovec data{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &descriptor, sizeof(int));
    // MSG_NOSIGNAL turns a receiver that has gone into a plain failure instead of SIGPIPE. The
    // receiver gets a duplicate, so the caller's descriptor stays open.
    const bool sent = sendmsg(channel, &message, MSG_NOSIGNAL | MSG_DONTWAIT) == 1;
    close(channel);
    return sent;
}

int ReceiveHandedSocket(const std::string& path, uint32_t limitMs) {
    sockaddr_un address{};
    if (!UnixAddress(path, address)) return -1;
    int channel = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (channel < 0) return -1;
    std::vector<int> received;
    // There is no second try: without a listener at the path, connect fails at once and limitMs is
    // not used.
    if (connect(channel, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && WaitReadable(channel, limitMs))
        received = ReceiveDescriptors(channel);
    close(channel);
    // Exactly one descriptor, and a socket, is accepted; otherwise each one received is closed so
    // that none leaks.
    if (received.size() == 1 && IsSocket(received[0])) return received[0];
    for (int fd : received) close(fd);
    return -1;
}

}  // namespace platform
