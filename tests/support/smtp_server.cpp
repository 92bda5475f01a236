/*
 * Runs helper programs for tests: a mail server script under python3, and openssl to make a
 * short-lived certificate chain. Both start through one spawn routine. Short commands are waited
 * for and judged by their exit code, while the server keeps running until the destructor ends it.
 * It reports its port as a line on a pipe, and its mail comes back through files that are read
 * afresh at each call.
 */
#include "support/smtp_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace testsupport {
namespace {

constexpr int kStartLimitMs = 15000;

// Starts the program (looked up on PATH) with its standard output on `out`
// when that is not -1; both its outputs on /dev/null when `quiet`.
pid_t Spawn(const std::vector<std::string>& arguments, int out, bool quiet = false) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 loses the close-on-exec flag, so the child keeps its output although
    // both pipe ends were opened with O_CLOEXEC.
    if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // File actions run in the order they were added: closing from 3 up has to follow the dup2,
    // which still needs `out`.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs the program to its end, its output unseen; true when it exited with 0.
bool Succeeds(const std::vector<std::string>& arguments) {
    const pid_t pid = Spawn(arguments, -1, true);
    int status = 0;
    // A child ended by a signal has no exit code and counts as a failure.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string SmtpServer::FindPython() {
    // Debian's own python3 first: another one on PATH may lack the package.
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        if (Succeeds({python, "-c", "import aiosmtpd"})) return python;
    }
    return {};
}

bool MakeServerCertificate(const std::string& folder, const std::string& subject, ServerCertificate& made) {
    // The paths are filled in before openssl runs, so they are set even when the result is false.
    made = {folder + "/authority.pem", folder + "/server.pem", folder + "/server.key"};
    const std::string authorityKey = folder + "/authority.key";
    const std::string request = folder + "/server.csr";
    const std::string extensions = folder + "/server.ext";
    WriteFileText(extensions,
                  "subjectAltName=" + subject + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    const std::vector<std::string> newKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    auto with = [&newKey](std::vector<std::string> command) {
        // Position 2 is just after "openssl req", so the key options land before the command's
        // own. The x509 command makes no key and does without them.
        command.insert(command.begin() + 2, newKey.begin(), newKey.end());
        return command;
    };
    // The order matters: the last command signs the second's request with the first's certificate
    // and key. The first failure stops the chain.
    return Succeeds(with({"openssl", "req", "-x509", "-days", "2", "-subj", "/CN=Test Authority", "-keyout",
                          authorityKey, "-out", made.authority})) &&
           Succeeds(with({"openssl", "req", "-subj", "/CN=Test Server", "-keyout", made.key, "-out", request})) &&
           Succeeds({"openssl", "x509", "-req", "-days", "2", "-in", request, "-CA", made.authority, "-CAkey",
                     authorityKey, "-CAcreateserial", "-extfile", extensions, "-out", made.certificate});
}

SmtpServer::SmtpServer(const std::string& script, const std::string& recordFile, bool offerAuth,
                       const ServerCertificate* tls)
    : m_record(recordFile) {
    const std::string python = FindPython();
    int channel[2];
    // Returning here leaves the port 0 and the pid -1, so the destructor has nothing to stop.
    if (python.empty() || pipe2(channel, O_CLOEXEC) != 0) return;
    std::vector<std::string> arguments = {python, script, "--record", recordFile, "--clear", recordFile + ".clear"};
    if (!offerAuth) arguments.push_back("--no-auth");
    if (tls) arguments.insert(arguments.end(), {"--tls-cert", tls->certificate, "--tls-key", tls->key});
    m_pid = Spawn(arguments, channel[1]);
    // With the parent's write end closed, a server that dies early ends the pipe and read()
    // returns 0, instead of the loop waiting out its limit.
    close(channel[1]);
    std::string text;
    const auto start = std::chrono::steady_clock::now();
    while (m_pid > 0 && text.find('\n') == std::string::npos &&
           std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kStartLimitMs)) {
        pollfd wait{channel[0], POLLIN, 0};
        // Waking every 100 ms lets the loop check its time limit while the server is silent.
        if (poll(&wait, 1, 100) != 1) continue;
        char bytes[64];
        const ssize_t got = read(channel[0], bytes, sizeof bytes);
        if (got <= 0) break;
        text.append(bytes, static_cast<size_t>(got));
    }
    close(channel[0]);
    // "PORT 8025\n" gives 8025: five characters are skipped and atoi stops at the newline. Other
    // text leaves the port 0.
    if (text.rfind("PORT ", 0) == 0) m_port = static_cast<uint16_t>(std::atoi(text.c_str() + 5));
}

SmtpServer::~SmtpServer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Waiting reaps the child, so no zombie is left behind.
        waitpid(m_pid, nullptr, 0);
    }
}

std::string SmtpServer::Record() const { return ReadFileText(m_record); }

std::string SmtpServer::ClearText() const { return ReadFileText(m_record + ".clear"); }

}  // namespace testsupport
