#pragma once
// A program of the suite run as a child process by a test, its standard output and error read
// through pipes; killed and waited for when the object goes, unless it has ended already.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ChildProgram {
public:
    // Whether the child keeps the test's display: a program that would open a window runs
    // without one.
    enum class Display { kKept, kNone };

    // A variable of the child's environment set to a value, or removed (no value).
    struct Variable {
        std::string name;
        std::optional<std::string> value;
    };

    ChildProgram(const std::string& path, std::vector<std::string> arguments, Display display = Display::kKept,
                 const std::vector<Variable>& environment = {});
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // The next line of standard output, waited for as long as the program may still write it:
    // until the line is whole or the program has closed its output.
    std::string OutputLine();
    // The rest of standard output, until the program closes it.
    std::string OutputToEnd();
    // Reads standard error until it holds `text`, within the wait limit (testsupport::kWaitLimit);
    // false when the text did not come before the limit or the end of the program's output.
    // What was read stays for Finish.
    bool WaitForError(const std::string& text);
    // Everything written to standard error until the program ends, and its exit code (-1 when
    // it did not exit by itself). A program that never ends is a hang, which the test's own
    // time limit reports.
    int Finish(std::string* error);
    // Interrupts the program and waits for its end; what it wrote to standard error in *error.
    int Interrupt(std::string* error = nullptr);

private:
    pid_t m_pid = -1;
    bool m_exited = false;
    int m_out = -1;
    int m_err = -1;
    std::string m_output;  // read, not yet taken as lines
    std::string m_error;   // standard error read by WaitForError
};

}  // namespace testsupport
