// basinsetup: the pool configuration program.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "basinsetup/model/cmdline.h"
#include "basinsetup/program.h"
#include "core/zvsock.h"
#include "platform/program.h"
#include "platform/settings.h"

int main(int argc, char** argv) {
    // The help needs no display: it is answered before Qt looks for one.
    if (std::find(argv + 1, argv + argc, std::string(kHelpArgument)) != argv + argc) {
        std::fputs(SwitchHelp().c_str(), stdout);
        return 0;
    }
    platform::SetProgramName("basinsetup");
    // Settings that cannot be read are told on standard error, as the command line's values are:
    // the program's settings hold only the network's ports and addresses that whoever runs the
    // program for the house sets up, and a message box would stand before the main window at
    // every start, the one the monitor starts among them.
    const std::string notice = platform::SettingsFileNotice();
    if (!notice.empty()) std::fprintf(stderr, "basinsetup: %s\n", notice.c_str());
    LoadNetConfig();
    QApplication application(argc, argv);
    // What Qt left of the command line: its own switches are taken out.
    return RunBasinSetup(std::vector<std::string>(argv + 1, argv + argc));
}
