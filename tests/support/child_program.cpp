/*
 * Runs a program with fork and execv, its standard output and error on two pipes whose read ends
 * stay with the parent. OutputLine and OutputToEnd share the buffer m_output, while WaitForError
 * leaves what it read in m_error for Finish. Finish reaps the child and sets m_exited, which keeps
 * the destructor from signalling a process id that is no longer the child's.
 */
#include "support/child_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "support/wait.h"

namespace testsupport {
namespace {

// Waits for what the pipe holds next and appends it; false once the pipe has ended.
bool ReadSome(int fd, std::string& text) {
    char buffer[256];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return false;
    text.append(buffer, static_cast<size_t>(got));
    return true;
}

}  // namespace

ChildProgram::ChildProgram(const std::string& path, std::vector<std::string> arguments, Display display,
                           const std::vector<Variable>& environment) {
    int out[2], err[2];
    // Close-on-exec drops the original pipe ends at execv; the copies made by dup2 don't inherit
    // the flag, so the program keeps its output and error.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    m_pid = fork();
    if (m_pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        if (display == Display::kNone) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        for (const Variable& variable : environment) {
            if (variable.value)
                setenv(variable.name.c_str(), variable.value->c_str(), 1);
            else
                unsetenv(variable.name.c_str());
        }
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // The reads report the end only when no write end is open, so the parent must give up its own.
    close(out[1]);
    close(err[1]);
    m_out = out[0];
    m_err = err[0];
}

ChildProgram::~ChildProgram() {
    if (m_pid > 0 && !m_exited) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) close(m_out);
    if (m_err >= 0) close(m_err);
}

std::string ChildProgram::OutputLine() {
    while (m_output.find('\n') == std::string::npos && ReadSome(m_out, m_output)) {
    }
    const size_t end = m_output.find('\n');
    std::string line = m_output.substr(0, end);
    // With "ab\ncd" the line is "ab" and "cd" stays; without a newline the rest is returned and
    // the buffer emptied.
    m_output.erase(0, end == std::string::npos ? end : end + 1);
    return line;
}

std::string ChildProgram::OutputToEnd() {
    while (ReadSome(m_out, m_output)) {
    }
    return std::exchange(m_output, std::string());
}

bool ChildProgram::WaitForError(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (m_error.find(text) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{m_err, POLLIN, 0};
        // The time left is worked out anew each round, so output that trickles in cannot extend
        // the limit. Polling first keeps the blocking read from waiting past it.
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) != 1 || !ReadSome(m_err, m_error))
            return false;
    }
    return true;
}

int ChildProgram::Finish(std::string* error) {
    *error = std::exchange(m_error, std::string());
    // Drained before waitpid, because a child blocked on a full error pipe would never exit.
    while (ReadSome(m_err, *error)) {
    }
    int status = 0;
    if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid) return -1;
    m_exited = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ChildProgram::Interrupt(std::string* error) {
    if (m_pid > 0) kill(m_pid, SIGINT);
    std::string ignored;
    return Finish(error ? error : &ignored);
}

}  // namespace testsupport
