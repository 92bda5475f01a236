#include "vistrel/shell/cmdline.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Reads at most `limit` bytes of the file; empty when it cannot be read.
std::string ReadFilePrefix(const std::string& path, size_t limit) {
    std::string text;
    if (path.empty() || limit == 0) return text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    text.resize(limit);
    size_t got = 0;
    while (got < limit) {
        const ssize_t n = read(fd, text.data() + got, limit - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    text.resize(got);
    return text;
}

// A whole decimal number, optionally negative, within [low, high].
bool ParseNumber(const std::string& text, long low, long high, long* value) {
    size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) at = 1;
    if (at == text.size()) return false;
    long number = 0;
    for (; at < text.size(); ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) return false;
        number = number * 10 + (text[at] - '0');
        if (number > high + 1 && number > -low + 1) return false;
    }
    if (negative) number = -number;
    if (number < low || number > high) return false;
    *value = number;
    return true;
}

// The switches' names: one home for the parser below and for the help that lists them.
constexpr char kIp[] = "/IP:";
constexpr char kPort[] = "/PORT:";
constexpr char kName[] = "/NAME:";
constexpr char kTitle[] = "/TITLE:";
constexpr char kFull[] = "/FULL";
constexpr char kExit[] = "/EXIT";
constexpr char kWindowWidth[] = "/WNDDX:";
constexpr char kWindowHeight[] = "/WNDDY:";
constexpr char kWindowLeft[] = "/WNDX:";
constexpr char kWindowTop[] = "/WNDY:";
constexpr char kRemote[] = "/R";
constexpr char kUser[] = "/USER:";
constexpr char kPass[] = "/PASS:";
constexpr char kPassDescriptor[] = "/PASSFD:";
constexpr char kSocket[] = "/SOCKET:";
constexpr char kSocketFile[] = "/SOCKFILE:";

// A switch the tablet takes: its name (a name ending in ':' takes a value), what its value is,
// and what it does.
struct SwitchLine {
    const char* name;
    const char* value;
    const char* use;
};

constexpr SwitchLine kSwitchLines[] = {
    {kIp, "<a.b.c.d>", "connect to the gateway at this address on the local network"},
    {kPort, "<port>", "the gateway's port, 1 to 65535 (else the base port)"},
    {kName, "<name>", "the gateway's system name: found by it when no address is given"},
    {kTitle, "<text>", "the window's title, at most 63 characters"},
    {kFull, "", "show the tablet full screen"},
    {kExit, "", "give the main menu an Exit entry"},
    {kWindowWidth, "<pixels>", "the window's width, 1 to 4096"},
    {kWindowHeight, "<pixels>", "the window's height, 1 to 4096 (with /WNDDX:)"},
    {kWindowLeft, "<pixels>", "the window's left edge, -4096 to 4096"},
    {kWindowTop, "<pixels>", "the window's top edge, -4096 to 4096"},
    {kRemote, "", "remote: reach the gateway through the address server; /USER: to /SOCKFILE: count only with it"},
    {kUser, "<system>", "the remote system's name"},
    {kPass, "<password>", "the remote system's password"},
    {kPassDescriptor, "<descriptor>", "read the password from this open descriptor"},
    {kSocket, "<handle>", "use the gateway connection inherited on this handle"},
    {kSocketFile, "<path>", "take the gateway connection handed over through this socket file"},
    {kHelpArgument, "", "list these switches and end"},
};

bool IsKnownSwitch(const std::string& argument) {
    for (const SwitchLine& line : kSwitchLines) {
        const std::string name = line.name;
        const bool takesValue = name.back() == ':';
        if (takesValue ? argument.compare(0, name.size(), name) == 0 : argument == name) return true;
    }
    return false;
}

bool SwitchNumber(const std::vector<std::string>& arguments, const char* name, long low, long high, long* value) {
    std::string text;
    return GetSwitchValue(arguments, name, &text) && ParseNumber(text, low, high, value);
}

}  // namespace

std::vector<std::string> SplitCommandFile(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && IsBlank(c)) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

std::vector<std::string> BuildCommandText(const std::vector<std::string>& arguments, const std::string& path) {
    std::vector<std::string> text;
    size_t used = 0;
    for (const std::string& argument : arguments) {
        const size_t blank = text.empty() ? 0 : 1;
        if (used + blank + argument.size() > kCommandTextLimit) break;
        used += blank + argument.size();
        text.push_back(argument);
    }
    // One blank goes before the file's part.
    if (used + 1 >= kCommandTextLimit) return text;
    for (std::string& word : SplitCommandFile(ReadFilePrefix(path, kCommandTextLimit - 1 - used)))
        text.push_back(std::move(word));
    return text;
}

bool GetSwitchValue(const std::vector<std::string>& arguments, const std::string& name, std::string* value) {
    const bool takesValue = !name.empty() && name.back() == ':';
    for (const std::string& argument : arguments) {
        if (takesValue ? argument.compare(0, name.size(), name) != 0 : argument != name) continue;
        std::string rest = argument.substr(name.size());
        rest = rest.substr(0, rest.find_first_of("\r\n"));
        if (rest.size() > kSwitchValueLimit) rest.resize(kSwitchValueLimit);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
        if (value) *value = rest;
        return true;
    }
    if (value) value->clear();
    return false;
}

uint32_t ParseDottedIp(const std::string& text) {
    uint32_t address = 0;
    size_t start = 0;
    for (int octet = 0; octet < 4; ++octet) {
        const size_t end = octet < 3 ? text.find('.', start) : text.size();
        if (end == std::string::npos || end == start || end - start > 3) return 0;
        long part = 0;
        if (!ParseNumber(text.substr(start, end - start), 0, 255, &part)) return 0;
        address |= static_cast<uint32_t>(part) << (8 * octet);
        start = end + 1;
    }
    return address;
}

std::vector<std::string> WindowSwitches(const std::vector<std::string>& arguments) {
    static constexpr const char* kSwitches[] = {kName,        kTitle,        kFull,       kExit,
                                                kWindowWidth, kWindowHeight, kWindowLeft, kWindowTop};
    std::vector<std::string> switches;
    std::string value;
    for (const char* name : kSwitches)
        if (GetSwitchValue(arguments, name, &value)) switches.push_back(name + value);
    return switches;
}

CTabletOptions ParseTabletOptions(const std::vector<std::string>& arguments, uint16_t defaultPort, int screenWidth,
                                  int screenHeight) {
    CTabletOptions options;
    std::string text;
    long number = 0;
    GetSwitchValue(arguments, kName, &options.name);
    if (GetSwitchValue(arguments, kTitle, &options.title) && options.title.size() > kTitleLimit)
        options.title.resize(kTitleLimit);
    if (GetSwitchValue(arguments, kIp, &text)) options.address = ParseDottedIp(text);
    options.port = defaultPort;
    if (SwitchNumber(arguments, kPort, 1, 65535, &number)) options.port = static_cast<uint16_t>(number);
    if (GetSwitchValue(arguments, kFull, nullptr)) options.windowFlags |= kWindowFullScreen;
    if (GetSwitchValue(arguments, kExit, nullptr)) options.windowFlags |= kWindowExitEntry;
    if (GetSwitchValue(arguments, kRemote, nullptr)) {
        options.remote = true;
        GetSwitchValue(arguments, kUser, &options.userName);
        GetSwitchValue(arguments, kPass, &options.password);
        if (SwitchNumber(arguments, kPassDescriptor, 0, 0x7FFFFFFF, &number)) options.passwordDescriptor = number;
        if (SwitchNumber(arguments, kSocket, -1, 0x7FFFFFFF, &number)) options.socketHandle = number;
        if (options.socketHandle == -1) GetSwitchValue(arguments, kSocketFile, &options.socketFile);
    }
    options.width = screenWidth;
    options.height = screenHeight;
    if (options.width > 800 || options.height > 600 || options.width <= 0 || options.height <= 0) {
        options.width = 800;
        options.height = 600;
    }
    if (GetSwitchValue(arguments, kWindowWidth, nullptr)) {
        if (SwitchNumber(arguments, kWindowWidth, 1, kWindowSideLimit, &number))
            options.width = static_cast<int>(number);
        if (SwitchNumber(arguments, kWindowHeight, 1, kWindowSideLimit, &number)) {
            options.height = static_cast<int>(number);
            options.windowFlags |= kWindowHeightGiven;
        }
    }
    if (SwitchNumber(arguments, kWindowLeft, -kWindowSideLimit, kWindowSideLimit, &number))
        options.x = static_cast<int>(number);
    if (SwitchNumber(arguments, kWindowTop, -kWindowSideLimit, kWindowSideLimit, &number))
        options.y = static_cast<int>(number);
    return options;
}

std::string TabletSwitchHelp() {
    size_t width = 0;
    for (const SwitchLine& line : kSwitchLines)
        width = std::max(width, std::strlen(line.name) + std::strlen(line.value));
    std::string help = "usage: vistrel [switch]...\n";
    for (const SwitchLine& line : kSwitchLines) {
        std::string head = std::string("  ") + line.name + line.value;
        head.resize(width + 4, ' ');
        help += head + line.use + "\n";
    }
    return help;
}

std::vector<std::string> UnknownSwitches(const std::vector<std::string>& arguments) {
    std::vector<std::string> unknown;
    for (const std::string& argument : arguments)
        if (!IsKnownSwitch(argument)) unknown.push_back(argument);
    return unknown;
}

void TellUnknownSwitches(const std::vector<std::string>& arguments) {
    for (const std::string& argument : UnknownSwitches(arguments))
        std::fprintf(stderr, "vistrel: unknown switch \"%s\" (vistrel %s lists the switches)\n", argument.c_str(),
                     kHelpArgument);
}
