#pragma once
// The configuration program's command line: "/NAME:value" switches, one per
// argument, each value running to the end of its argument. Switch names are
// matched case-sensitively at the start of an argument; the first argument
// that carries a switch counts.
#include <cstdint>
#include <string>
#include <vector>

// Longest value taken; a longer one counts as if the switch were absent.
inline constexpr size_t kMaxCredentialLength = 127;
inline constexpr size_t kMaxSwitchValueLength = 255;

// The value of a user name or password: outer white space dropped, anything
// else (a '/' included) kept. False when the switch is absent, the value is
// empty or longer than kMaxCredentialLength.
bool ExtractCredential(const std::vector<std::string>& arguments, const std::string& name, std::string& value);

// The value as written, up to a carriage return or line feed, trailing
// blanks dropped. False when the switch is absent or the value is longer
// than kMaxSwitchValueLength.
bool ExtractSwitchValue(const std::vector<std::string>& arguments, const std::string& name, std::string& value);

// The gateway's port when "/PORT:" names none.
inline constexpr uint16_t kDefaultBasePort = 80;

struct CCommandLine {
    std::string userName;
    std::string password;
    bool remote = false;                   // "/USER:" and "/PASS:" (or "/PASSFD:") together
    long socketHandle = -1;                // "/SOCKET:"
    std::string socketFile;                // "/SOCKFILE:", only without "/SOCKET:"
    uint32_t address = 0;                  // "/IP:", network order; 0 when absent
    uint16_t basePort = kDefaultBasePort;  // "/PORT:" when it is 1 to 65535
    // A line for standard error for each value the program cannot use: a port of 0 or no number,
    // for which the base port stays 80, or a value it has no default for, which makes the whole
    // command line unusable: the program does not start.
    std::vector<std::string> notes;
    bool unusable = false;
};

// The exit status of a start that the command line made impossible.
inline constexpr int kUnusableCommandLineStatus = 2;

// The argument that asks for the list of switches in place of a start.
inline constexpr char kHelpArgument[] = "--help";
// Every switch the program takes, one line each, the help argument last: what "--help" prints.
std::string SwitchHelp();

// "/PASSFD:n" hands the password on descriptor n instead of "/PASS:", where
// every local user could read it: the descriptor is read to its end (a
// credential's length at most) and closed, and its text counts as "/PASS:"'s
// value would.
CCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
