#include "vistrel/shell/tabletmain.h"

#include <dirent.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <utility>

#include "core/formatted.h"
#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "core/zvreportrelay.h"
#include "core/zvsock.h"
#include "gfx/zvregistry.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/socket.h"
#include "platform/tablet/keys.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/messageloop.h"
#include "vistrel/shell/programpaths.h"
#include "vistrel/shell/singleinstance.h"
#include "vistrel/shell/updatecontext.h"
#include "vistrel/shell/webviewer.h"
#include "widgets/compose/toolkit.h"
#include "widgets/style/setserver.h"

namespace {

bool g_loginAutoConnectAllowed = true;

constexpr uint32_t kHandOverTime = 5000;  // ms a parent has to hand its connection over

// The first network adapter's hardware address as "%02X-%02X-...", or
// empty; the loopback and adapters without an address are skipped.
std::string ReadClientId() {
    std::vector<std::string> names;
    if (DIR* dir = opendir("/sys/class/net")) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.' && std::string(entry->d_name) != "lo") names.emplace_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::ifstream file("/sys/class/net/" + name + "/address");
        std::string text;
        unsigned b[6];
        if (!std::getline(file, text) ||
            std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) != 6)
            continue;
        if ((b[0] | b[1] | b[2] | b[3] | b[4] | b[5]) == 0) continue;
        return Formatted("%02X-%02X-%02X-%02X-%02X-%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    }
    return {};
}

uint16_t ReadDefaultPort() {
    int port = 0;
    CZVRegistry registry("ProgramDefaults");
    if (registry.Open(true) && registry.ReadDword("BasePort", &port) && port > 0 && port <= 65535)
        return static_cast<uint16_t>(port);
    return 80;
}

int TakeHandedSocket(const CTabletOptions& options) {
    if (options.socketHandle >= 0) return platform::AdoptInheritedSocket(options.socketHandle);
    if (!options.socketFile.empty()) return platform::ReceiveHandedSocket(options.socketFile, kHandOverTime);
    return -1;
}

// The parent's connection counts only when the gateway answers on it. It is
// ours either way, so one that does not count is closed.
bool AdoptSocket(CZVServer& server, int handle) {
    if (server.GetSocket()->Attach(handle)) {
        CZVQuery query(server);
        CZVMSG request(0, ZVM_SYSCONFIG_GETVERSIONQ);
        CZVMSG* answer = nullptr;
        if (query.Query(&answer, &request)) return true;
        server.GetSocket()->Attach(-1);
    }
    std::fprintf(stderr, "VISTREL: Failed to Execute ZVM_SYSCONFIG_GETVERSIONQ on Socket 0x%08X\n",
                 static_cast<unsigned>(handle));
    platform::CloseSocket(handle);
    return false;
}

// A password handed over on a descriptor (a self-update's restart) is read
// to its end, at most a switch value's length, and the descriptor closed.
void ReadHandedPassword(CTabletOptions& options) {
    if (options.passwordDescriptor >= 0)
        options.password = platform::ReadHandedInput(options.passwordDescriptor, kSwitchValueLimit);
}

// Returns whether a connection handed over by a parent is in use. A direct
// login announces the client type of the screen's layout.
bool Connect(CZVServer& server, const CTabletOptions& options) {
    const int handle = TakeHandedSocket(options);
    if (handle != -1 && AdoptSocket(server, handle)) return true;
    if (options.address != 0)
        server.ConnectLocal(options.address, options.port, server.DefaultClientType());
    else
        server.Rediscover();
    return false;
}

// A full-size window on a tablet's own screen is shown full screen, at the
// screen's size unless the command line gave a height.
void ApplyFullScreenRule(CTabletOptions& options, int screenWidth, int screenHeight) {
    if (HasMarquelTitle()) return;
    const bool tabletScreen = screenWidth == 800 && (screenHeight == 600 || screenHeight == 480);
    const bool fills = options.width >= screenWidth || options.height >= screenHeight;
    if (!(fills && tabletScreen) && !(options.windowFlags & kWindowFullScreen)) return;
    options.windowFlags |= kWindowFullScreen;
    if (options.windowFlags & kWindowHeightGiven) return;
    if (screenWidth > 0 && screenHeight > 0 && screenWidth <= kWindowSideLimit && screenHeight <= kWindowSideLimit) {
        options.width = screenWidth;
        options.height = screenHeight;
    }
}

}  // namespace

void AllowLoginAutoConnect() { g_loginAutoConnectAllowed = true; }

bool TakeLoginAutoConnect() { return std::exchange(g_loginAutoConnectAllowed, false); }

int TabletMain(const std::vector<std::string>& arguments, CTabletHost& host) {
    // The command line is read first: one the tablet cannot use ends it before it takes anything.
    const int screenWidth = host.GetScreenWidth();
    const int screenHeight = host.GetScreenHeight();
    const std::vector<std::string> commandText = BuildCommandText(arguments, host.GetCommandFilePath());
    TellUnknownSwitches(commandText);
    CTabletOptions options = ParseTabletOptions(commandText, ReadDefaultPort(), screenWidth, screenHeight);
    for (const std::string& note : options.notes) std::fprintf(stderr, "%s\n", note.c_str());
    if (options.unusable) return kUnusableCommandLineStatus;

    CSingleInstance instance(host.GetLockDirectory());
    if (!instance.Claim()) return 0;
    const std::string programFile = host.GetProgramFilePath();
    DeleteOldProgramFile(programFile);
    CloseWebViewerAtStart();
    SetTitle("");
    AllowLoginAutoConnect();

    CZVServer server(ZVVariant::Tablet);
    CZVReportRelay relay(server);
    server.SetClientId(ReadClientId());
    ReadHandedPassword(options);
    const CUpdateContext update{programFile, &instance, ReadDefaultPort(), &host, WindowSwitches(arguments)};
    SetUpdateContext(&update);
    server.SetName(options.name);
    SetTitle(options.title);
    ZVNetConfig net = GetNetConfig();
    net.gatewayPort = options.port;
    SetNetConfig(net);
    server.SetKeepAlive(false);
    server.SetRemoteMode(options.remote);
    if (options.remote) {
        server.SetUserName(options.userName);
        server.SetLocalPassword(options.password);
    }
    server.SetDefaultClientType(ClientTypeOf(LayoutTypeOf(screenWidth, screenHeight)));
    const bool handedOver = Connect(server, options);

    CToolkit toolkit(server);
    QACacheInit(server);
    toolkit.Style().Load(options.width, options.height);
    server.SetKeepAlive(true);

    ApplyFullScreenRule(options, screenWidth, screenHeight);
    platform::WindowOptions windowOptions;
    windowOptions.title = GetTitle().empty() ? "Vistrel" : GetTitle();
    windowOptions.fullScreen = (options.windowFlags & kWindowFullScreen) != 0;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.place = options.place;
    std::unique_ptr<platform::TabletWindow> native = host.OpenWindow(windowOptions);
    int result = kNoWindowStatus;
    if (native) {
        auto window = std::make_unique<CMainWnd>(server, CZVRect(0, 0, options.width, options.height),
                                                 options.windowFlags, native.get());
        server.SetDefaultClientType(ClientTypeOf(window->GetLayoutType()));
        if (handedOver) window->OnConnect(true);
        host.OnMainWindow(*window, server);
        window->StartPages();
        window->PaintAll();
        CMessageLoop(server, *native, host, &instance).Run(*window);
        CloseWebViewer();
        window.reset();
        result = 0;
    }
    QACacheShutdown(server);
    SetUpdateContext(nullptr);
    return result;
}
