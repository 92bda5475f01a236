#include "basinsetup/model/cmdline.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "basinsetup/model/bitutils.h"
#include "platform/process.h"

namespace {

// The switches' names: one home for the parser below and for the help that lists them.
constexpr char kIp[] = "/IP:";
constexpr char kPort[] = "/PORT:";
constexpr char kUser[] = "/USER:";
constexpr char kPass[] = "/PASS:";
constexpr char kPassDescriptor[] = "/PASSFD:";
constexpr char kSocket[] = "/SOCKET:";
constexpr char kSocketFile[] = "/SOCKFILE:";

// A switch the program takes: its name, what its value is, what it does, and which values it takes
// (empty: any).
struct SwitchLine {
    const char* name;
    const char* value;
    const char* use;
    const char* accepted;
};

constexpr SwitchLine kSwitchLines[] = {
    {kIp, "<a.b.c.d>", "connect to the gateway at this address on the local network",
     "up to four numbers from 0 to 255 with dots between them, not all 0"},
    {kPort, "<port>", "the gateway's port", "a whole number from 1 to 65535, or 0 for the default, 80"},
    {kUser, "<system>", "the remote system's name: connect through the address server (with /PASS:)", ""},
    {kPass, "<password>", "the remote system's password", ""},
    {kPassDescriptor, "<descriptor>", "read the password from this open descriptor in place of /PASS:", ""},
    {kSocket, "<handle>", "use the gateway connection inherited on this handle", ""},
    {kSocketFile, "<path>", "take the gateway connection handed over through this socket file", ""},
    {kHelpArgument, "", "list these switches and end", ""},
};

const SwitchLine& LineOf(const char* name) {
    for (const SwitchLine& line : kSwitchLines)
        if (std::strcmp(line.name, name) == 0) return line;
    return kSwitchLines[std::size(kSwitchLines) - 1];
}

// A value the program cannot use and has no default for: named, with what the switch takes.
void NoteUnusable(CCommandLine& line, const char* name, const std::string& value) {
    const SwitchLine& shown = LineOf(name);
    line.notes.push_back(std::string("basinsetup: ") + name + value + " cannot be used: " + shown.value + " is " +
                         shown.accepted);
    line.unusable = true;
}

bool FindSwitch(const std::vector<std::string>& arguments, const std::string& name, std::string& rest) {
    for (const std::string& argument : arguments) {
        if (argument.compare(0, name.size(), name) == 0) {
            rest = argument.substr(name.size());
            return true;
        }
    }
    return false;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Leading decimal digits as a number up to limit; -1 when there are none or
// the number is larger.
long LeadingNumber(const std::string& text, long limit) {
    long value = 0;
    size_t at = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > limit) return -1;
    }
    return at == 0 ? -1 : value;
}

// Outer white space dropped; false when nothing or too much is left.
bool CleanCredential(const std::string& rest, std::string& value) {
    size_t first = 0, last = rest.size();
    while (first < last && IsSpace(rest[first])) ++first;
    while (last > first && IsSpace(rest[last - 1])) --last;
    if (first == last || last - first > kMaxCredentialLength) return false;
    value = rest.substr(first, last - first);
    return true;
}

// The password: handed on a descriptor, else from "/PASS:".
bool ExtractPassword(const std::vector<std::string>& arguments, std::string& password) {
    std::string text;
    if (!ExtractSwitchValue(arguments, kPassDescriptor, text)) return ExtractCredential(arguments, kPass, password);
    const long descriptor = LeadingNumber(text, INT_MAX);
    return descriptor >= 0 &&
           CleanCredential(platform::ReadHandedInput(descriptor, kMaxCredentialLength + 1), password);
}

// "/PORT:": a whole number from 1 to 65535 replaces the base port; 0 or no number leaves it at 80,
// as the program always took them, and says so; a larger or negative number cannot be used.
void ReadPort(CCommandLine& line, const std::string& text) {
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    const long port = digits ? LeadingNumber(text, 65535) : 0;  // -1 above 65535
    if (port > 0)
        line.basePort = static_cast<uint16_t>(port);
    else if (port < 0 || (!text.empty() && text[0] == '-'))
        NoteUnusable(line, kPort, text);
    else
        line.notes.push_back("basinsetup: " + std::string(kPort) + text + " gives no " + LineOf(kPort).value +
                             ": the default, " + std::to_string(kDefaultBasePort) + ", is used");
}

}  // namespace

std::string SwitchHelp() {
    size_t width = 0;
    for (const SwitchLine& line : kSwitchLines)
        width = std::max(width, std::strlen(line.name) + std::strlen(line.value));
    std::string help = "usage: basinsetup [switch]...\n";
    for (const SwitchLine& line : kSwitchLines) {
        std::string head = std::string("  ") + line.name + line.value;
        head.resize(width + 4, ' ');
        help += head + line.use + (*line.accepted ? std::string("; ") + line.accepted : std::string()) + "\n";
    }
    return help;
}

bool ExtractCredential(const std::vector<std::string>& arguments, const std::string& name, std::string& value) {
    std::string rest;
    return FindSwitch(arguments, name, rest) && CleanCredential(rest, value);
}

bool ExtractSwitchValue(const std::vector<std::string>& arguments, const std::string& name, std::string& value) {
    std::string rest;
    if (!FindSwitch(arguments, name, rest)) return false;
    rest = rest.substr(0, rest.find_first_of("\r\n"));
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    if (rest.size() > kMaxSwitchValueLength) return false;
    value = rest;
    return true;
}

CCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CCommandLine line;
    std::string text;
    if (ExtractSwitchValue(arguments, kIp, text)) {
        line.address = ParseDottedQuad(text);
        if (line.address == 0) NoteUnusable(line, kIp, text);
    }
    if (ExtractSwitchValue(arguments, kPort, text)) ReadPort(line, text);
    if (ExtractSwitchValue(arguments, kSocket, text)) line.socketHandle = LeadingNumber(text, 0x7FFFFFFF);
    if (line.socketHandle < 0 && ExtractSwitchValue(arguments, kSocketFile, text)) line.socketFile = text;
    std::string user, password;
    const bool hasPassword = ExtractPassword(arguments, password);
    if (ExtractCredential(arguments, kUser, user) && hasPassword) {
        line.remote = true;
        line.userName = user;
        line.password = password;
    }
    return line;
}
