#include "vistrel/shell/cmdline.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_program.h"
#include "support/temp_dir.h"
#include "vistrel/shell/tabletmain.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, ParseDottedIpTakesOnlyFourOctets) {
    struct Case {
        const char* text;
        uint32_t address;
    } cases[] = {
        {"192.168.1.5", 0x0501A8C0},
        {"127.0.0.1", 0x0100007F},
        {"10.0.0.255", 0xFF00000A},
        {"999.1.1.1", 0},  // an octet above 255 does not spill into the next
        {"1.2.3", 0},
        {"1.2.3.4.5", 0},
        {"1..3.4", 0},
        {"a.b.c.d", 0},
        {"1.2.3.-4", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDottedIp(c.text), c.address) << c.text;
}

TEST(CommandLine, SwitchValues) {
    struct Case {
        Args args;
        const char* name;
        bool found;
        std::string value;
    } cases[] = {
        {{"/TITLE:Abc", "/IP:192.168.1.5"}, "/TITLE:", true, "Abc"},
        {{"/USER:pool   "}, "/USER:", true, "pool"},               // trailing blanks dropped
        {{"/SOCKFILE:/run/a/b"}, "/SOCKFILE:", true, "/run/a/b"},  // a value may hold '/'
        {{"/FULL"}, "/FULL", true, ""},
        {{"/FULLER"}, "/FULL", false, ""},  // a flag is the whole argument
        {{"/R"}, "/R", true, ""},
        {{"/Rx"}, "/R", false, ""},
        {{"/title:x"}, "/TITLE:", false, ""},           // case counts
        {{"/NAME:a", "/NAME:b"}, "/NAME:", true, "a"},  // the first counts
        {{"/NAME:a\r\nb"}, "/NAME:", true, "a"},
        {{"/NAME:" + std::string(300, 'n')}, "/NAME:", true, std::string(255, 'n')},
    };
    for (const Case& c : cases) {
        std::string value = "untouched";
        EXPECT_EQ(GetSwitchValue(c.args, c.name, &value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST(CommandLine, Options) {
    const CTabletOptions none = ParseTabletOptions({}, 81, 1024, 768);
    EXPECT_EQ(none.port, 81);
    EXPECT_EQ(none.width, 800);  // a larger screen gives 800 x 600
    EXPECT_EQ(none.height, 600);
    EXPECT_EQ(none.windowFlags, 0);
    EXPECT_EQ(none.socketHandle, -1);
    EXPECT_EQ(none.passwordDescriptor, -1);
    EXPECT_EQ(none.place, platform::WindowPlace{});  // centred

    const CTabletOptions all = ParseTabletOptions(
        {"/NAME:Home", "/TITLE:" + std::string(70, 't'), "/IP:10.1.2.3", "/PORT:8080", "/FULL", "/EXIT", "/R",
         "/USER:u", "/PASS:p", "/PASSFD:3", "/SOCKET:7", "/WNDDX:640", "/WNDDY:480", "/WNDX:-5", "/WNDY:0"},
        80, 800, 480);
    EXPECT_EQ(all.name, "Home");
    EXPECT_EQ(all.title, std::string(63, 't'));
    EXPECT_EQ(all.address, 0x0302010Au);
    EXPECT_EQ(all.port, 8080);
    EXPECT_EQ(all.windowFlags, kWindowFullScreen | kWindowExitEntry | kWindowHeightGiven);
    EXPECT_TRUE(all.remote);
    EXPECT_EQ(all.userName, "u");
    EXPECT_EQ(all.password, "p");
    EXPECT_EQ(all.passwordDescriptor, 3);
    EXPECT_EQ(all.socketHandle, 7);
    EXPECT_EQ(all.width, 640);
    EXPECT_EQ(all.height, 480);
    EXPECT_EQ(all.place, (platform::WindowPlace{-5, 0}));
    EXPECT_EQ(all.notes, Args{});
    EXPECT_FALSE(all.unusable);
}

// What becomes of a value: used, or left for the default; a value left for the default is told of
// when the switch counts, and makes the command line unusable when the tablet has no default for it.
enum class Told { kNothing, kDefault, kUnusable };

TEST(CommandLine, SwitchesThatOnlyCountWithOthersOrInRange) {
    struct Case {
        Args args;
        long socket;
        std::string socketFile;
        std::string user;
        uint16_t port;
        int width, height;
        Told told;
    } cases[] = {
        {{"/SOCKET:5", "/SOCKFILE:/s", "/USER:u"}, -1, "", "", 80, 800, 600, Told::kNothing},  // without /R
        {{"/SOCKET:abc"}, -1, "", "", 80, 800, 600, Told::kNothing},  // without /R it does not count
        {{"/R", "/SOCKET:-1", "/SOCKFILE:/s"}, -1, "/s", "", 80, 800, 600, Told::kNothing},
        {{"/R", "/SOCKET:5", "/SOCKFILE:/s"}, 5, "", "", 80, 800, 600, Told::kNothing},
        {{"/R", "/SOCKET:abc"}, -1, "", "", 80, 800, 600, Told::kUnusable},  // not a number: none, not 0
        {{"/R", "/PASSFD:-3"}, -1, "", "", 80, 800, 600, Told::kUnusable},
        {{"/PORT:0"}, -1, "", "", 80, 800, 600, Told::kDefault},
        {{"/PORT:12x"}, -1, "", "", 80, 800, 600, Told::kDefault},
        {{"/PORT:70000"}, -1, "", "", 80, 800, 600, Told::kUnusable},  // not cut to 16 bits
        {{"/PORT:-80"}, -1, "", "", 80, 800, 600, Told::kUnusable},
        {{"/PORT:99999999999999999999999"}, -1, "", "", 80, 800, 600, Told::kUnusable},
        {{"/WNDDY:300"}, -1, "", "", 80, 800, 600, Told::kNothing},  // height only with /WNDDX:
        {{"/WNDDX:0", "/WNDDY:300"}, -1, "", "", 80, 800, 300, Told::kDefault},
        {{"/WNDDX:-640", "/WNDDY:99999"}, -1, "", "", 80, 800, 600, Told::kUnusable},  // no negative or huge surface
        {{"/WNDDX:4096"}, -1, "", "", 80, 4096, 600, Told::kNothing},
        {{"/WNDX:4097"}, -1, "", "", 80, 800, 600, Told::kUnusable},
        {{"/WNDY:top"}, -1, "", "", 80, 800, 600, Told::kUnusable},
        {{"/IP:999.1.1.1"}, -1, "", "", 80, 800, 600, Told::kUnusable},
        {{"/IP:0.0.0.0"}, -1, "", "", 80, 800, 600, Told::kUnusable},
        {{"/IP:"}, -1, "", "", 80, 800, 600, Told::kUnusable},
    };
    for (const Case& c : cases) {
        const CTabletOptions options = ParseTabletOptions(c.args, 80, 800, 600);
        EXPECT_EQ(options.socketHandle, c.socket) << c.args[0];
        EXPECT_EQ(options.socketFile, c.socketFile) << c.args[0];
        EXPECT_EQ(options.userName, c.user) << c.args[0];
        EXPECT_EQ(options.port, c.port) << c.args[0];
        EXPECT_EQ(options.width, c.width) << c.args[0];
        EXPECT_EQ(options.height, c.height) << c.args[0];
        EXPECT_EQ(options.address, 0u) << c.args[0];
        EXPECT_EQ(options.notes.empty(), c.told == Told::kNothing) << c.args[0];
        EXPECT_EQ(options.unusable, c.told == Told::kUnusable) << c.args[0];
    }
}

// A value the tablet cannot use is named as given, with what the switch takes; one it takes the
// default for says which default.
TEST(CommandLine, NotesNameTheValueAndWhatTheSwitchTakes) {
    struct Case {
        Args args;
        Args notes;
    } cases[] = {
        {{"/PORT:99999"},
         {"vistrel: /PORT:99999 cannot be used: <port> is a whole number from 1 to 65535, or 0 for the default"}},
        {{"/IP:999.1.1.1", "/WNDX:-5000"},
         {"vistrel: /IP:999.1.1.1 cannot be used: <a.b.c.d> is four numbers from 0 to 255 with dots between "
          "them, not all 0",
          "vistrel: /WNDX:-5000 cannot be used: <pixels> is a whole number from -4096 to 4096"}},
        {{"/PORT:0", "/WNDDX:wide"},
         {"vistrel: /PORT:0 gives no <port>: the default, 81, is used",
          "vistrel: /WNDDX:wide gives no <pixels>: the default, 640, is used"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTabletOptions(c.args, 81, 640, 480).notes, c.notes) << c.args[0];
}

class CommandFile : public ::testing::Test {
protected:
    std::string Write(const std::string& text) {
        std::string path = dir.Path() + "/vistrel.cmd";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    testsupport::TempDir dir;
};

TEST_F(CommandFile, SplitsAtBlanksAndGroupsInQuotes) {
    EXPECT_EQ(SplitCommandFile("/IP:1.2.3.4\r\n  /TITLE:\"My Pool\" \"/NAME:a b\"\t/FULL"),
              (Args{"/IP:1.2.3.4", "/TITLE:My Pool", "/NAME:a b", "/FULL"}));
    EXPECT_EQ(SplitCommandFile(""), Args{});
    EXPECT_EQ(SplitCommandFile("\"\""), Args{""});
    EXPECT_EQ(SplitCommandFile("/TITLE:\"open"), Args{"/TITLE:open"});  // an open quote ends with the file
}

TEST_F(CommandFile, FollowsTheCommandLine) {
    const std::string path = Write("/IP:10.0.0.9 /NAME:File");
    const Args text = BuildCommandText({"/NAME:Line"}, path);
    EXPECT_EQ(text, (Args{"/NAME:Line", "/IP:10.0.0.9", "/NAME:File"}));
    std::string name;
    GetSwitchValue(text, "/NAME:", &name);
    EXPECT_EQ(name, "Line");
    EXPECT_EQ(BuildCommandText({"/FULL"}, dir.Path() + "/missing.cmd"), Args{"/FULL"});
}

TEST_F(CommandFile, FillsOnlyWhatTheLineLeft) {
    const std::string path = Write(std::string(30, 'x') + std::string(2000, 'y'));
    // 1000 characters of line: one blank, then 23 bytes of the file.
    Args text = BuildCommandText({std::string(1000, 'a')}, path);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[1], std::string(23, 'x'));
    // A full line takes nothing from the file, and a longer one is bounded too.
    text = BuildCommandText({std::string(1023, 'a')}, path);
    EXPECT_EQ(text.size(), 1u);
    text = BuildCommandText({std::string(600, 'a'), std::string(600, 'b')}, path);
    EXPECT_EQ(text.size(), 2u);  // the second argument no longer fits; the file fills the rest
    EXPECT_EQ(text[1].size(), 1023u - 600u);
}

TEST(CommandLine, UnknownSwitchesAreTheArgumentsNoSwitchTakes) {
    EXPECT_EQ(UnknownSwitches({"/IP:10.0.0.1", "/PORT:81", "/FULL", "/R", "/SOCKFILE:/a/b", "--help"}), Args{});
    EXPECT_EQ(UnknownSwitches({"/FULLER", "/ip:1.2.3.4", "/WNDDX", "-help", "/IP:1.2.3.4", "pool", ""}),
              (Args{"/FULLER", "/ip:1.2.3.4", "/WNDDX", "-help", "pool", ""}));
}

// How the tablet program ended when run with the arguments: its exit status and what it wrote.
struct TabletProgramEnd {
    int status = -1;
    std::string out;
    std::string err;
};

// SDL's driver that shows nothing, chosen as a user runs the tablet headless.
const std::vector<testsupport::ChildProgram::Variable> kHeadless = {{"SDL_VIDEODRIVER", "dummy"}};

// Runs the tablet program itself with the arguments, with no display, until it ends.
TabletProgramEnd RunTabletProgram(Args arguments,
                                  const std::vector<testsupport::ChildProgram::Variable>& environment = kHeadless) {
    testsupport::ChildProgram program(ZV_VISTREL, std::move(arguments), testsupport::ChildProgram::Display::kNone,
                                      environment);
    TabletProgramEnd end;
    // The help is a few lines: it fits the pipe, so standard output is read to its end first.
    end.out = program.OutputToEnd();
    end.status = program.Finish(&end.err);
    return end;
}

std::vector<std::string> OutputLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "vistrel --help" lists every switch the tablet takes, one a line, and ends at once; an unknown
// switch beside it is named on standard error.
TEST(TabletProgram, HelpListsEverySwitchOnALineOfItsOwnAndEnds) {
    const TabletProgramEnd help = RunTabletProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    const std::vector<std::string> lines = OutputLines(help.out);
    const char* switches[] = {"/IP:",    "/PORT:",   "/NAME:",   "/TITLE:",    "/FULL", "/EXIT",
                              "/WNDDX:", "/WNDDY:",  "/WNDX:",   "/WNDY:",     "/R",    "/USER:",
                              "/PASS:",  "/PASSFD:", "/SOCKET:", "/SOCKFILE:", "--help"};
    for (const char* name : switches) {
        int shown = 0;
        for (const std::string& line : lines) {
            // The switch leads its line, with its value's name after it when it takes one.
            const std::string lead = "  " + std::string(name);
            if (line.compare(0, lead.size(), lead) == 0 && line.size() > lead.size() &&
                (line[lead.size()] == ' ' || line[lead.size()] == '<'))
                ++shown;
        }
        EXPECT_EQ(shown, 1) << name << " in\n" << help.out;
    }
    // Every line but the first names one switch and tells what it does.
    EXPECT_EQ(lines.size(), std::size(switches) + 1) << help.out;

    const TabletProgramEnd unknown = RunTabletProgram({"/IP:127.0.0.1", "/WINDOW:3", "--help"});
    EXPECT_EQ(unknown.status, 0);
    EXPECT_EQ(unknown.out, help.out);
    EXPECT_NE(unknown.err.find("unknown switch \"/WINDOW:3\""), std::string::npos) << unknown.err;
    EXPECT_EQ(unknown.err.find("/IP:"), std::string::npos) << unknown.err;
}

// A value the tablet cannot use ends it at once, named on standard error with what the switch
// takes; it never falls back to another port or to searching the network.
TEST(TabletProgram, EndsOnAValueItCannotUse) {
    const Args cases[] = {{"/IP:127.0.0.1", "/PORT:99999"}, {"/IP:999.1.1.1"}};
    for (const Args& arguments : cases) {
        const TabletProgramEnd end = RunTabletProgram(arguments);
        EXPECT_EQ(end.status, kUnusableCommandLineStatus) << arguments.back();
        EXPECT_NE(end.err.find("vistrel: " + arguments.back() + " cannot be used: "), std::string::npos) << end.err;
        EXPECT_EQ(end.out, "");
    }
}

// Settings that cannot be read are named with the defaults taken.
TEST(TabletProgram, TellsUnreadableSettings) {
    testsupport::TempDir dir;
    ASSERT_EQ(mkdir(dir.File("vistrel.ini").c_str(), 0700), 0);  // a folder where the file belongs
    const TabletProgramEnd end = RunTabletProgram({"/IP:127.0.0.1", "/PORT:99999"},
                                                  {{"SDL_VIDEODRIVER", "dummy"}, {"ZAVORO_CONFIG_DIR", dir.Path()}});
    EXPECT_EQ(end.status, kUnusableCommandLineStatus);
    EXPECT_NE(end.err.find("vistrel: " + dir.File("vistrel.ini") +
                           " could not be read: Is a directory. The settings take their defaults.\n"),
              std::string::npos)
        << end.err;
}

// Without a display and with no video driver chosen the tablet says why no window opens and ends,
// in place of running where nobody sees it.
TEST(TabletProgram, WithoutADisplaySaysSoAndEnds) {
    // A closed port of loopback, should it run on: it never searches the network.
    const TabletProgramEnd end = RunTabletProgram({"/IP:127.0.0.1", "/PORT:1"}, {{"SDL_VIDEODRIVER", std::nullopt}});
    EXPECT_EQ(end.status, kNoWindowStatus);
    EXPECT_NE(end.err.find("vistrel: The window cannot open: there is no display"), std::string::npos) << end.err;
    EXPECT_NE(end.err.find("SDL_VIDEODRIVER=dummy"), std::string::npos) << end.err;
}

}  // namespace
