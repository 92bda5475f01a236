/*
 * Turns the command line and a command file into the tablet's options. BuildCommandText joins both
 * into one word list, and ParseTabletOptions picks each switch out of it by name through
 * GetSwitchValue, where the first match wins, so an argument beats the file. Values that cannot be
 * used become notes, and those without a default also set the unusable flag. One table,
 * kSwitchLines, holds the names, ranges and help texts, so that parsing, messages, help and the
 * check for unknown switches agree.
 */
#include "vistrel/shell/cmdline.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>

#include "core/formatted.h"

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
    // A read may give fewer bytes than asked, so it is repeated until the limit or the end of the
    // file. An error midway keeps what has arrived.
    while (got < limit) {
        const ssize_t n = read(fd, text.data() + got, limit - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    text.resize(got);
    return text;
}

// A whole decimal number, optionally negative; one of more digits than a switch takes stops growing
// beyond every range a switch takes. Nothing when the text is no number.
std::optional<long> WholeNumber(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t first = negative ? 1 : 0;
    // Neither an empty text nor a lone minus sign is a number.
    if (first == text.size()) return std::nullopt;
    long number = 0;
    for (size_t at = first; at < text.size(); ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
        // Below this bound, ten times the number plus 9 still fits in a long. Above it the number
        // stays as it is, but the remaining digits are still checked, so a long text with a letter
        // at its end is refused.
        if (number < LONG_MAX / 10 - 9) number = number * 10 + (text[at] - '0');
    }
    return negative ? -number : number;
}

// A whole decimal number, optionally negative, within [low, high].
bool ParseNumber(const std::string& text, long low, long high, long* value) {
    const std::optional<long> number = WholeNumber(text);
    if (!number || *number < low || *number > high) return false;
    *value = *number;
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

// How a switch's value reads, and so which values the tablet can use.
enum class ValueKind {
    kPlain,    // a flag, or any text
    kAddress,  // a.b.c.d
    kNumber,   // a whole number from low to high
};

// A switch the tablet takes: its name (a name ending in ':' takes a value), what its value is,
// what it does, and which values it can use. A number switch whose 0 gives the default takes the
// default for a value that is no number too.
struct SwitchLine {
    const char* name;
    const char* value;
    const char* use;
    ValueKind kind = ValueKind::kPlain;
    long low = 0;
    long high = 0;
    bool zeroGivesDefault = false;
};

// A new switch needs a line here, or it is reported as unknown. The help lists the switches in
// this order.
constexpr SwitchLine kSwitchLines[] = {
    {kIp, "<a.b.c.d>", "connect to the gateway at this address on the local network", ValueKind::kAddress},
    {kPort, "<port>", "the gateway's port", ValueKind::kNumber, 1, 65535, true},
    {kName, "<name>", "the gateway's system name: found by it when no address is given"},
    {kTitle, "<text>", "the window's title, at most 63 characters"},
    {kFull, "", "show the tablet full screen"},
    {kExit, "", "give the main menu an Exit entry"},
    {kWindowWidth, "<pixels>", "the window's width", ValueKind::kNumber, 1, kWindowSideLimit, true},
    {kWindowHeight, "<pixels>", "the window's height (with /WNDDX:)", ValueKind::kNumber, 1, kWindowSideLimit, true},
    {kWindowLeft, "<pixels>", "the window's left edge on the screen (else centred)", ValueKind::kNumber,
     -kWindowSideLimit, kWindowSideLimit},
    {kWindowTop, "<pixels>", "the window's top edge on the screen (else centred)", ValueKind::kNumber,
     -kWindowSideLimit, kWindowSideLimit},
    {kRemote, "", "remote: reach the gateway through the address server; /USER: to /SOCKFILE: count only with it"},
    {kUser, "<system>", "the remote system's name"},
    {kPass, "<password>", "the remote system's password"},
    {kPassDescriptor, "<descriptor>", "read the password from this open descriptor", ValueKind::kNumber, 0, INT_MAX},
    {kSocket, "<handle>", "use the gateway connection inherited on this handle (-1: none)", ValueKind::kNumber, -1,
     INT_MAX},
    {kSocketFile, "<path>", "take the gateway connection handed over through this socket file"},
    {kHelpArgument, "", "list these switches and end"},
};

const SwitchLine& LineOf(const char* name) {
    for (const SwitchLine& line : kSwitchLines)
        if (std::strcmp(line.name, name) == 0) return line;
    // Reached only for a name that is not in the table; the callers here pass names that are.
    return kSwitchLines[std::size(kSwitchLines) - 1];
}

// The values the switch can use, in words; empty for a switch that takes any.
std::string Accepted(const SwitchLine& line) {
    switch (line.kind) {
    case ValueKind::kAddress: return "four numbers from 0 to 255 with dots between them, not all 0";
    case ValueKind::kNumber:
        // For the port this reads "a whole number from 1 to 65535, or 0 for the default".
        return Formatted("a whole number from %ld to %ld%s", line.low, line.high,
                         line.zeroGivesDefault ? ", or 0 for the default" : "");
    case ValueKind::kPlain: break;
    }
    return {};
}

bool IsKnownSwitch(const std::string& argument) {
    for (const SwitchLine& line : kSwitchLines) {
        const std::string name = line.name;
        const bool takesValue = name.back() == ':';
        // A switch with a value is known by its beginning, a flag only by the whole word: /PORT:80
        // is known, /FULLX is not.
        if (takesValue ? argument.compare(0, name.size(), name) == 0 : argument == name) return true;
    }
    return false;
}

// A value the tablet cannot use and has no default for: named, with what the switch takes; the
// start stops.
void NoteUnusable(CTabletOptions& options, const SwitchLine& line, const std::string& value) {
    options.notes.push_back(Formatted("vistrel: %s%s cannot be used: %s is %s", line.name, value.c_str(), line.value,
                                      Accepted(line).c_str()));
    options.unusable = true;
}

// The number the switch gives when the tablet can use it. A value it cannot use is noted: one
// that gives the default (`fallback`, which is then kept), else one that stops the start.
bool NumberSwitch(const std::vector<std::string>& arguments, const char* name, long fallback, CTabletOptions& options,
                  long* value) {
    const SwitchLine& line = LineOf(name);
    std::string text;
    // An absent switch gives no note. Whenever the answer is false, *value is untouched and the
    // caller keeps what it had.
    if (!GetSwitchValue(arguments, name, &text)) return false;
    const std::optional<long> number = WholeNumber(text);
    // The range is tested before the zero rule, so /WNDX:0 is a real position and not a request
    // for a default.
    if (number && *number >= line.low && *number <= line.high) {
        *value = *number;
        return true;
    }
    // For the port, 0 and "abc" both give the default with a note, while 70000 is a number out of
    // range and stops the start.
    if (line.zeroGivesDefault && (!number || *number == 0))
        options.notes.push_back(Formatted("vistrel: %s%s gives no %s: the default, %ld, is used", line.name,
                                          text.c_str(), line.value, fallback));
    else
        NoteUnusable(options, line, text);
    return false;
}

}  // namespace

// Quotes group blanks into a word and are dropped themselves, wherever they stand: /NAME:"My
// House" /FULL gives the words /NAME:My House and /FULL. A quote that is never closed runs to the
// end of the text, line breaks included.
std::vector<std::string> SplitCommandFile(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            // Set by the quote itself, so that "" gives an empty word instead of none.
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
    // The last word has no blank after it to end it.
    if (inWord) words.push_back(word);
    return words;
}

std::vector<std::string> BuildCommandText(const std::vector<std::string>& arguments, const std::string& path) {
    std::vector<std::string> text;
    size_t used = 0;
    for (const std::string& argument : arguments) {
        const size_t blank = text.empty() ? 0 : 1;
        // The limit counts the arguments as one text with a blank between them. The first one that
        // does not fit ends the list, even if a later, shorter one would fit.
        if (used + blank + argument.size() > kCommandTextLimit) break;
        used += blank + argument.size();
        text.push_back(argument);
    }
    // One blank goes before the file's part.
    if (used + 1 >= kCommandTextLimit) return text;
    // With 10 characters used, the file may give kCommandTextLimit - 11 bytes. The cut goes by
    // bytes, so it can fall inside a word. The file's words come last and so yield to the
    // arguments.
    for (std::string& word : SplitCommandFile(ReadFilePrefix(path, kCommandTextLimit - 1 - used)))
        text.push_back(std::move(word));
    return text;
}

// The name's last character decides how it is matched: with a colon the argument need only begin
// with it, without one it must be equal. Upper and lower case differ. A null value asks only
// whether the switch is there.
bool GetSwitchValue(const std::vector<std::string>& arguments, const std::string& name, std::string* value) {
    const bool takesValue = !name.empty() && name.back() == ':';
    for (const std::string& argument : arguments) {
        if (takesValue ? argument.compare(0, name.size(), name) != 0 : argument != name) continue;
        std::string rest = argument.substr(name.size());
        // The value ends at the first line break, is then cut to the limit and loses its trailing
        // blanks last, so "/TITLE:Hall  " gives "Hall".
        rest = rest.substr(0, rest.find_first_of("\r\n"));
        if (rest.size() > kSwitchValueLimit) rest.resize(kSwitchValueLimit);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
        if (value) *value = rest;
        return true;
    }
    // An absent switch empties the text, so nothing is left over from an earlier call with the
    // same string.
    if (value) value->clear();
    return false;
}

uint32_t ParseDottedIp(const std::string& text) {
    uint32_t address = 0;
    size_t start = 0;
    for (int octet = 0; octet < 4; ++octet) {
        // The fourth part runs to the end of the text, so in 1.2.3.4.5 it is "4.5", which is no
        // number, and the whole text is refused.
        const size_t end = octet < 3 ? text.find('.', start) : text.size();
        if (end == std::string::npos || end == start || end - start > 3) return 0;
        long part = 0;
        if (!ParseNumber(text.substr(start, end - start), 0, 255, &part)) return 0;
        address |= static_cast<uint32_t>(part) << (8 * octet);
        start = end + 1;
    }
    return address;
}

// Picks out the switches about the name and the window and writes each once, in the order of this
// list. The address, the port and the remote switches, with the password, are left out.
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
    // The answer is not needed: an absent switch leaves the name empty.
    GetSwitchValue(arguments, kName, &options.name);
    if (GetSwitchValue(arguments, kTitle, &options.title) && options.title.size() > kTitleLimit)
        options.title.resize(kTitleLimit);
    if (GetSwitchValue(arguments, kIp, &text)) {
        options.address = ParseDottedIp(text);
        if (options.address == 0) NoteUnusable(options, LineOf(kIp), text);
    }
    // Set before the switch is read, because NumberSwitch answers false both for an absent port
    // and for one that gives the default.
    options.port = defaultPort;
    if (NumberSwitch(arguments, kPort, defaultPort, options, &number)) options.port = static_cast<uint16_t>(number);
    if (GetSwitchValue(arguments, kFull, nullptr)) options.windowFlags |= kWindowFullScreen;
    if (GetSwitchValue(arguments, kExit, nullptr)) options.windowFlags |= kWindowExitEntry;
    // Without /R the switches inside are not even read, so a bad value in one of them neither
    // gives a note nor stops the start.
    if (GetSwitchValue(arguments, kRemote, nullptr)) {
        options.remote = true;
        GetSwitchValue(arguments, kUser, &options.userName);
        GetSwitchValue(arguments, kPass, &options.password);
        if (NumberSwitch(arguments, kPassDescriptor, -1, options, &number)) options.passwordDescriptor = number;
        if (NumberSwitch(arguments, kSocket, -1, options, &number)) options.socketHandle = number;
        // A handle goes before a socket file: with /SOCKET:5 the file is ignored.
        if (options.socketHandle == -1) GetSwitchValue(arguments, kSocketFile, &options.socketFile);
    }
    options.width = screenWidth;
    options.height = screenHeight;
    // A screen larger than 800 by 600 in either direction, or one of unknown size, gives a window
    // of 800 by 600. So 1280 by 720 becomes 800 by 600, while 640 by 480 is kept.
    if (options.width > 800 || options.height > 600 || options.width <= 0 || options.height <= 0) {
        options.width = 800;
        options.height = 600;
    }
    // The height is read only when a width switch is there, even one whose value cannot be used.
    // The sizes set above serve as the defaults.
    if (GetSwitchValue(arguments, kWindowWidth, nullptr)) {
        if (NumberSwitch(arguments, kWindowWidth, options.width, options, &number))
            options.width = static_cast<int>(number);
        if (NumberSwitch(arguments, kWindowHeight, options.height, options, &number)) {
            options.height = static_cast<int>(number);
            // Set only for a height that was taken from the switch, not for the default.
            options.windowFlags |= kWindowHeightGiven;
        }
    }
    // The 0 passed here is never used as a position: these switches have no default, so an
    // unusable value stops the start and an absent one leaves the place as it was.
    if (NumberSwitch(arguments, kWindowLeft, 0, options, &number)) options.place.x = static_cast<int>(number);
    if (NumberSwitch(arguments, kWindowTop, 0, options, &number)) options.place.y = static_cast<int>(number);
    return options;
}

std::string TabletSwitchHelp() {
    size_t width = 0;
    for (const SwitchLine& line : kSwitchLines)
        width = std::max(width, std::strlen(line.name) + std::strlen(line.value));
    std::string help = "usage: vistrel [switch]...\n";
    for (const SwitchLine& line : kSwitchLines) {
        std::string head = std::string("  ") + line.name + line.value;
        // The 4 covers the two blanks in front and at least two behind the longest switch, so that
        // the descriptions line up in one column.
        head.resize(width + 4, ' ');
        const std::string accepted = Accepted(line);
        help += head + line.use + (accepted.empty() ? "" : "; " + accepted) + "\n";
    }
    return help;
}

// Takes the words as BuildCommandText gives them, so stray words without a slash, and empty ones,
// are listed too.
std::vector<std::string> UnknownSwitches(const std::vector<std::string>& arguments) {
    std::vector<std::string> unknown;
    for (const std::string& argument : arguments)
        if (!IsKnownSwitch(argument)) unknown.push_back(argument);
    return unknown;
}

// Only tells: the options are not changed, so an unknown switch does not stop the start here.
void TellUnknownSwitches(const std::vector<std::string>& arguments) {
    for (const std::string& argument : UnknownSwitches(arguments))
        std::fprintf(stderr, "vistrel: unknown switch \"%s\" (vistrel %s lists the switches)\n", argument.c_str(),
                     kHelpArgument);
}
