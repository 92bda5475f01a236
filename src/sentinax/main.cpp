// sentinax: the service companies' remote monitor.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/zvsock.h"
#include "platform/program.h"
#include "sentinax/program.h"

namespace {

// The monitor's one switch: everything else it keeps in its files, and Qt's own switches (such as
// "-platform") pass to Qt.
constexpr char kHelpArgument[] = "--help";
constexpr char kUsage[] =
    "usage: sentinax\n"
    "The remote monitor keeps its systems and settings in its files; it takes no switch but:\n"
    "  --help  list these switches and end\n";

}  // namespace

int main(int argc, char** argv) {
    // The help needs no display: it is answered before Qt looks for one.
    if (std::find(argv + 1, argv + argc, std::string_view(kHelpArgument)) != argv + argc) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    platform::SetProgramName("sentinax");
    LoadNetConfig();
    QApplication application(argc, argv);
    return RunSentinax();
}
