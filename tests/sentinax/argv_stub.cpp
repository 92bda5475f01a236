// Stands in for a program the monitor starts: appends its arguments, joined
// by tabs, as one line to the file named by ZV_ARGV_STUB_LOG (followed by a
// tab, "fd3:" and what descriptor 3 held when the program was handed one),
// after its process id as one line to the file named by ZV_ARGV_STUB_PIDS,
// then ends, or, with ZV_ARGV_STUB_WAIT set, waits until it is ended.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

void Append(const char* variable, const std::string& line) {
    const char* path = std::getenv(variable);
    if (!path) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    (void)!write(fd, line.data(), line.size());
    close(fd);
}

}  // namespace

int main(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) line += std::string(i > 1 ? "\t" : "") + argv[i];
    if (fcntl(3, F_GETFD) != -1) {
        line += "\tfd3:";
        char buffer[256];
        ssize_t got;
        while ((got = read(3, buffer, sizeof buffer)) > 0) line.append(buffer, static_cast<size_t>(got));
    }
    line += "\n";
    // The process id first: a test that has seen the arguments may end the program at once, and
    // still finds its id.
    Append("ZV_ARGV_STUB_PIDS", std::to_string(getpid()) + "\n");
    Append("ZV_ARGV_STUB_LOG", line);
    if (std::getenv("ZV_ARGV_STUB_WAIT"))
        for (;;) pause();
    return 0;
}
