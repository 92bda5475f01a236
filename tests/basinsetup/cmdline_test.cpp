/*
 * Checks how a list of arguments becomes a CCommandLine, and how the smaller helpers for switch
 * values, host and port texts and single bits treat good and bad input. Rows of a table go one by
 * one through a parameterised test, and a command line row states every field compared, so a
 * switch that disturbs another field fails too. The handed password runs through a real pipe,
 * because reading to the end and closing are part of what is checked. The closing tests start the
 * program as a child and judge it by its exit status and output.
 */
#include "basinsetup/model/cmdline.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstring>

#include "basinsetup/model/bitutils.h"
#include "support/child_program.h"
#include "support/temp_dir.h"

namespace {

// Puts the first number in the lowest byte, so Quad(10, 0, 0, 7) is 0x0700000A; on a little-endian
// machine the bytes then lie in memory in dotted order. The casts come before the shifts so that a
// last number of 128 or more does not reach the sign bit of an int.
uint32_t Quad(int a, int b, int c, int d) {
    return static_cast<uint32_t>(a) | static_cast<uint32_t>(b) << 8 | static_cast<uint32_t>(c) << 16 |
           static_cast<uint32_t>(d) << 24;
}

struct LineCase {
    const char* name;
    std::vector<std::string> arguments;
    bool remote;
    std::string user;
    std::string password;
    // -1 means no socket, because 0 is a valid descriptor number.
    long socket;
    std::string socketFile;
    uint32_t address;
    uint16_t port;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// LineCase. Without it a failing row would be shown as raw bytes instead of by its name.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTable, ReadsTheSwitches) {
    const LineCase& c = GetParam();
    CCommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.remote, c.remote);
    EXPECT_EQ(line.userName, c.user);
    EXPECT_EQ(line.password, c.password);
    EXPECT_EQ(line.socketHandle, c.socket);
    EXPECT_EQ(line.socketFile, c.socketFile);
    EXPECT_EQ(line.address, c.address);
    EXPECT_EQ(line.basePort, c.port);
}

// One character more than a password may have: the whole string is refused, while substr(1), with
// 127 characters, is kept.
const std::string kLong128(128, 'x');

INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLineTable,
    ::testing::Values(
        LineCase{"Nothing", {}, false, "", "", -1, "", 0, 80},
        LineCase{"Remote", {"/USER:pool", "/PASS:secret"}, true, "pool", "secret", -1, "", 0, 80},
        LineCase{"UserWithoutPassword", {"/USER:pool"}, false, "", "", -1, "", 0, 80},
        LineCase{"PasswordWithoutUser", {"/PASS:secret"}, false, "", "", -1, "", 0, 80},
        LineCase{
            "OuterBlanksGoInnerStays", {"/USER:  my pool ", "/PASS:  a b  "}, true, "my pool", "a b", -1, "", 0, 80},
        LineCase{"PasswordMayHoldSlash", {"/USER:x", "/PASS:a/b:c"}, true, "x", "a/b:c", -1, "", 0, 80},
        LineCase{"TooLongPasswordIsRefused", {"/USER:x", "/PASS:" + kLong128}, false, "", "", -1, "", 0, 80},
        LineCase{"LongestPasswordIsKept",
                 {"/USER:x", "/PASS:" + kLong128.substr(1)},
                 true,
                 "x",
                 kLong128.substr(1),
                 -1,
                 "",
                 0,
                 80},
        LineCase{"SwitchNamesAreCaseSensitive", {"/user:x", "/pass:y", "/ip:1.2.3.4"}, false, "", "", -1, "", 0, 80},
        LineCase{"Address", {"/IP:10.0.0.7"}, false, "", "", -1, "", Quad(10, 0, 0, 7), 80},
        LineCase{"ShortAddress", {"/IP:10.0.7"}, false, "", "", -1, "", Quad(10, 0, 7, 0), 80},
        LineCase{"AddressAboveByteIsNone", {"/IP:10.0.300.7"}, false, "", "", -1, "", 0, 80},
        LineCase{"Port", {"/PORT:8080"}, false, "", "", -1, "", 0, 8080},
        LineCase{"PortZeroKeeps80", {"/PORT:0"}, false, "", "", -1, "", 0, 80},
        LineCase{"PortNotANumber", {"/PORT:http"}, false, "", "", -1, "", 0, 80},
        LineCase{"PortBeyond16Bits", {"/PORT:65616"}, false, "", "", -1, "", 0, 80},
        LineCase{"Socket", {"/SOCKET:12"}, false, "", "", 12, "", 0, 80},
        LineCase{"SocketHugeIsNone", {"/SOCKET:99999999999999999999"}, false, "", "", -1, "", 0, 80},
        LineCase{"SocketFile", {"/SOCKFILE:/run/user/1/hand over"}, false, "", "", -1, "/run/user/1/hand over", 0, 80},
        LineCase{"SocketBeatsSocketFile", {"/SOCKFILE:/tmp/s", "/SOCKET:5"}, false, "", "", 5, "", 0, 80},
        LineCase{"OverlongFileIsNone", {"/SOCKFILE:/" + std::string(300, 'f')}, false, "", "", -1, "", 0, 80}),
    [](const auto& info) { return std::string(info.param.name); });

// A password handed on a descriptor (as the monitor starts the program) counts
// as "/PASS:" would; the descriptor is read to its end and closed.
TEST(HandedPassword, IsReadFromTheDescriptorAndTakesPlaceOfPass) {
    // The empty and the 128-character password both leave the line without a remote login: once a
    // descriptor is named, the text of /PASS: is not a fallback for a handed password that cannot
    // be used.
    struct Case {
        const char* handed;
        bool remote;
        const char* password;
    } cases[] = {{"  pass word \n", true, "pass word"}, {"", false, ""}, {kLong128.c_str(), false, ""}};
    for (const Case& c : cases) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        // Nobody reads the pipe yet, so the text has to fit its buffer; the longest here is 128
        // bytes.
        ASSERT_EQ(write(ends[1], c.handed, strlen(c.handed)), static_cast<ssize_t>(strlen(c.handed)));
        // The write end must be closed before parsing. While it is open the reader sees no end of
        // file, and a read to the end would wait forever.
        close(ends[1]);
        const CCommandLine line =
            ParseCommandLine({"/R", "/USER:pool", "/PASS:ignored", "/PASSFD:" + std::to_string(ends[0])});
        EXPECT_EQ(line.remote, c.remote) << c.handed;
        EXPECT_EQ(line.password, c.password) << c.handed;
        // F_GETFD fails with -1 on a descriptor that is not open, and nothing in between opens a
        // new one that could take over the number.
        EXPECT_EQ(fcntl(ends[0], F_GETFD), -1) << "the descriptor is closed";
    }
    // With no number there is no descriptor to read, so the user stands without a password and the
    // pair is incomplete.
    EXPECT_FALSE(ParseCommandLine({"/USER:pool", "/PASSFD:x"}).remote);
}

TEST(SwitchValue, StopsAtLineBreakAndDropsTrailingBlanks) {
    std::string value = "untouched";
    // The value ends at the carriage return, so "rest" is lost, and then the two blanks before it
    // go; the blank inside "a b" stays.
    EXPECT_TRUE(ExtractSwitchValue({"/SOCKFILE:/tmp/a b  \r\nrest"}, "/SOCKFILE:", value));
    EXPECT_EQ(value, "/tmp/a b");
    // Set again so that the next call shows that a missing switch leaves the caller's string
    // alone, besides returning false.
    value = "untouched";
    EXPECT_FALSE(ExtractSwitchValue({"/OTHER:1"}, "/SOCKFILE:", value));
    EXPECT_EQ(value, "untouched");
}

// Bits count from the lowest: 0x05 is binary 101, so bit 2 is set and bit 1 is not. An index past
// 7 is harmless in both directions: reading gives 0 and setting leaves the byte as it was.
TEST(Bits, ReadAndSet) {
    EXPECT_EQ(GetBit(0x05, 2), 1);
    EXPECT_EQ(GetBit(0x05, 1), 0);
    EXPECT_EQ(GetBit(0xFF, 8), 0);
    uint8_t byte = 0x04;
    SetBit(byte, 0, true);
    EXPECT_EQ(byte, 0x05);
    SetBit(byte, 2, false);
    EXPECT_EQ(byte, 0x01);
    SetBit(byte, 9, true);
    EXPECT_EQ(byte, 0x01);
}

struct HostCase {
    const char* text;
    // Both the expected return value and the choice of what is compared: with 0, the row's address
    // and port are not looked at.
    int ok;
    uint32_t address;
    uint16_t port;
};

void PrintTo(const HostCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class HostPortTable : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostPortTable, Parses) {
    const HostCase& c = GetParam();
    // Start values that no row expects, so a refused text must be seen to leave both outputs
    // untouched.
    uint32_t address = 0xDEADBEEF;
    uint16_t port = 1;
    EXPECT_EQ(ParseHostPort(c.text, address, port), c.ok);
    EXPECT_EQ(address, c.ok ? c.address : 0xDEADBEEF);
    EXPECT_EQ(port, c.ok ? c.port : 1);
}

// The port may be left out, which gives 80, but a colon with nothing after it is refused. Text
// after the digits is passed over, so "25x" gives 25, and so is a fifth part of the address. The
// cases are named by index because a test name cannot hold dots and colons.
INSTANTIATE_TEST_SUITE_P(Texts, HostPortTable,
                         ::testing::Values(HostCase{"10.1.2.3:2525", 1, Quad(10, 1, 2, 3), 2525},
                                           HostCase{"10.1.2.3", 1, Quad(10, 1, 2, 3), 80},
                                           HostCase{"10.1.2.3:25x", 1, Quad(10, 1, 2, 3), 25},
                                           HostCase{"0.0.0.0:80", 0, 0, 0}, HostCase{"mail.example.com", 0, 0, 0},
                                           HostCase{"10.1.2.3:70000", 0, 0, 0}, HostCase{"10.1.2.3:", 0, 0, 0},
                                           HostCase{"1.2.3.4.5", 1, Quad(1, 2, 3, 4), 80},
                                           HostCase{"-1.2.3.4", 0, 0, 0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A value the program cannot use is named as given with what the switch takes, and makes the
// command line unusable; a port of 0 or no number keeps the base port 80 and says so.
TEST(CommandLineNotes, NameTheValueAndWhatTheSwitchTakes) {
    // Notes come one for each switch at fault, here the address before the port. In the row with
    // both, the address alone makes the line unusable, since /PORT:0 only adds a note.
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> notes;
        bool unusable;
    } cases[] = {
        {{"/IP:10.0.0.7", "/PORT:8080"}, {}, false},
        {{"/PORT:99999"},
         {"basinsetup: /PORT:99999 cannot be used: <port> is a whole number from 1 to 65535, or 0 for the default, 80"},
         true},
        {{"/PORT:-80"},
         {"basinsetup: /PORT:-80 cannot be used: <port> is a whole number from 1 to 65535, or 0 for the default, 80"},
         true},
        {{"/IP:999.1.1.1"},
         {"basinsetup: /IP:999.1.1.1 cannot be used: <a.b.c.d> is up to four numbers from 0 to 255 with dots "
          "between them, not all 0"},
         true},
        {{"/IP:0.0.0.0", "/PORT:0"},
         {"basinsetup: /IP:0.0.0.0 cannot be used: <a.b.c.d> is up to four numbers from 0 to 255 with dots between "
          "them, not all 0",
          "basinsetup: /PORT:0 gives no <port>: the default, 80, is used"},
         true},
        {{"/PORT:http"}, {"basinsetup: /PORT:http gives no <port>: the default, 80, is used"}, false},
    };
    for (const Case& c : cases) {
        const CCommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.notes, c.notes) << c.arguments[0];
        EXPECT_EQ(line.unusable, c.unusable) << c.arguments[0];
    }
}

// How the program ended when run with the arguments: its exit status and what it wrote.
struct ProgramEnd {
    int status = -1;
    std::string out;
    std::string err;
};

ProgramEnd RunProgram(std::vector<std::string> arguments, testsupport::ChildProgram::Display display,
                      const std::vector<testsupport::ChildProgram::Variable>& environment) {
    testsupport::ChildProgram program(ZV_BASINSETUP, std::move(arguments), display, environment);
    ProgramEnd end;
    // The output is read to its end before Finish is called, so the child can write all of it
    // before its end is awaited.
    end.out = program.OutputToEnd();
    end.status = program.Finish(&end.err);
    return end;
}

// "basinsetup --help" lists every switch and ends, with no window (it runs with no display and no
// Qt platform chosen) and no search of the network.
TEST(SetupProgram, HelpListsTheSwitchesAndEnds) {
    const ProgramEnd help =
        RunProgram({"--help"}, testsupport::ChildProgram::Display::kNone, {{"QT_QPA_PLATFORM", std::nullopt}});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // The line break and two blanks in front tie each name to the start of its own line, so a
    // switch mentioned inside another's description does not count.
    for (const char* name : {"/IP:", "/PORT:", "/USER:", "/PASS:", "/PASSFD:", "/SOCKET:", "/SOCKFILE:", "--help"})
        EXPECT_NE(help.out.find("\n  " + std::string(name)), std::string::npos) << name << " in\n" << help.out;
}

// Settings that cannot be read are named with the defaults taken; a value of the command line that
// cannot be used ends the program with status 2 before it connects or searches.
TEST(SetupProgram, TellsUnreadableSettingsAndEndsOnAnUnusableValue) {
    testsupport::TempDir dir;
    // Opening a folder for reading can succeed, but reading it fails with EISDIR, which gives the
    // "Is a directory" text below. Unlike a file without read permission, this also fails when the
    // tests run as root.
    ASSERT_EQ(mkdir(dir.File("basinsetup.ini").c_str(), 0700), 0);  // a folder where the file belongs
    // The address is a usable one, so the port alone has to stop the program.
    const ProgramEnd end = RunProgram({"/IP:127.0.0.1", "/PORT:99999"}, testsupport::ChildProgram::Display::kNone,
                                      {{"ZAVORO_CONFIG_DIR", dir.Path()}, {"QT_QPA_PLATFORM", "offscreen"}});
    EXPECT_EQ(end.status, kUnusableCommandLineStatus);
    EXPECT_NE(end.err.find("basinsetup: " + dir.File("basinsetup.ini") +
                           " could not be read: Is a directory. The settings take their defaults.\n"),
              std::string::npos)
        << end.err;
    // The start of the note is enough here; its full wording is compared in CommandLineNotes.
    EXPECT_NE(end.err.find("basinsetup: /PORT:99999 cannot be used: "), std::string::npos) << end.err;
}

}  // namespace
