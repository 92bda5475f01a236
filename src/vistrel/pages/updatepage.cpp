#include "vistrel/pages/updatepage.h"

#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "core/zvserver.h"
#include "core/zvsocket.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/singleinstance.h"
#include "vistrel/shell/tablethost.h"
#include "vistrel/shell/updatecontext.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr mode_t kProgramMode = 0755;
constexpr uint32_t kPollStep = 100;  // ms between checks for the new copy

std::string DottedAddress(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    return inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) ? text : "";
}

}  // namespace

CUpdatePage::CUpdatePage(CZVWindow* parent, CZVRect rect) : CPageBase(parent, rect) {
    AddLabel(this, CZVRect(10, 10, rect.w, 32), "Updating System, Please Wait...", kTitleFont);
    m_progress = &AddChild<CZVLevelBar>(CZVRect(0, rect.h - 40, rect.w, 30), 0, 0);
}

IdleResult CUpdatePage::OnIdle(bool busy) {
    const IdleResult result = CPageBase::OnIdle(busy);
    if (result == IdleResult::kWindowGone) return result;
    if (!m_updatePending || !IsPaintedOnce()) return result;
    m_updatePending = false;
    Finish(SelfUpdate());
    return IdleResult::kWorked;
}

void CUpdatePage::Finish(bool updated) {
    if (updated) {
        Log("Shutting Down...");
        if (IPageHost* host = PageHostOf(this)) host->RequestExit();
        return;
    }
    Log("ERROR: Unable to Update Tablet");
    // The error stays a while, unless the program is to end.
    if (!IsCancelled()) platform::Sleep(kFailurePause);
    Redraw();
    // Only the connection drops: the main window reconnects as after any loss.
    if (CZVServer* server = GatewayOf(this).GetServer()) server->GetSocket()->Disconnect();
}

void CUpdatePage::Log(const std::string& text) {
    CZVLabel* line = AddLabelFormatted(this, CZVRect(10, m_logY, GetWidth() - 9, 21), text.c_str(), kLogFont,
                                       std::nullopt, kTextLeft, std::nullopt, -1);
    line->Redraw();
    m_logY += 20;
    PresentNow();
}

void CUpdatePage::OnProgress(int32_t received, int32_t total) {
    const std::string text = "Received " + std::to_string(received) + " of " + std::to_string(total) + " bytes";
    m_progress->SetText(text.c_str(), false);
    // In 64 bits: a file above 21 MB would overflow, and an empty one divide by 0.
    const int level = total > 0 ? static_cast<int>(int64_t{received} * 100 / total) : 0;
    m_progress->SetLevel(level, true);
    if (m_progressShown && platform::TicksSince(m_progressShownAt) < kProgressInterval) return;
    m_progressShown = true;
    m_progressShownAt = platform::GetTickCount();
    PresentNow();
}

bool CUpdatePage::IsCancelled() {
    const CUpdateContext* context = GetUpdateContext();
    return context && context->host && context->host->IsStopAsked();
}

// The update runs inside one pass of the main loop: what it draws is shown here, not at the pass's end.
void CUpdatePage::PresentNow() {
    if (IPageHost* host = PageHostOf(this)) host->PaintAndPresent();
}

int CUpdatePage::SelfUpdate() {
    const CUpdateContext* context = GetUpdateContext();
    if (!context || context->programFile.empty() || !context->instance) return 0;
    // No sibling touch-panel program runs on this system.
    Log("WARNING: CADDET Not Running");
    Log("Downloading New Version...");
    const CProgramPaths paths = GetProgramPaths(context->programFile);
    if (!Download(paths)) {
        Log("ERROR: Could open file for writing");
        unlink(paths.download.c_str());
        return 0;
    }
    if (!Swap(paths)) {
        unlink(paths.download.c_str());
        return 0;
    }
    if (StartNewCopy(paths)) return 1;
    // The new program did not come up: the old one goes back in place and keeps running.
    rename(paths.old.c_str(), paths.program.c_str());
    context->instance->Claim();
    return 0;
}

int CUpdatePage::Download(const CProgramPaths& paths) {
    CZVServer* server = GatewayOf(this).GetServer();
    CWindowHost* host = PageHostOf(this) ? GetHost() : nullptr;
    if (!server || !host) return 0;
    CFileDownloader downloader(*server, this, paths.download);
    CZVMSG request(downloader.GetId(), ZVM_UPDATE_GETTABLETFILEQ);
    request.WriteInt(host->GetLayoutType());
    request.WriteInt(2);
    request.WriteInt(262);
    // A file that is not a program of this machine counts as a failed download.
    return downloader.Download(&request) && IsProgramOfThisMachine(paths.download, paths.program) &&
           chmod(paths.download.c_str(), kProgramMode) == 0;
}

int CUpdatePage::Swap(const CProgramPaths& paths) {
    unlink(paths.old.c_str());
    // The running file stays reachable as the old file for a failed restart.
    if (link(paths.program.c_str(), paths.old.c_str()) != 0) Log("ERROR: Cannot Move Old EXE to TEMP");
    if (rename(paths.download.c_str(), paths.program.c_str()) == 0) return 1;
    Log("ERROR: Cannot Move new EXE");
    unlink(paths.old.c_str());
    return 0;
}

std::vector<std::string> CUpdatePage::RestartArguments(std::string* password) {
    CZVServer* server = GatewayOf(this).GetServer();
    if (!server) return {};
    std::vector<std::string> arguments;
    if (server->IsRemoteMode()) {
        *password = server->GetLocalPassword();
        arguments = {"/R", "/USER:" + server->GetUserName(),
                     "/PASSFD:" + std::to_string(platform::kChildInputDescriptor)};
    } else {
        const sockaddr_in& gateway = server->GetGatewayAddress();
        arguments.push_back("/IP:" + DottedAddress(gateway));
        const uint16_t port = ntohs(gateway.sin_port);
        if (port != GetUpdateContext()->defaultPort) arguments.push_back("/PORT:" + std::to_string(port));
    }
    // The new copy comes up named and in the window as this one.
    const std::vector<std::string>& window = GetUpdateContext()->windowSwitches;
    arguments.insert(arguments.end(), window.begin(), window.end());
    return arguments;
}

int CUpdatePage::StartNewCopy(const CProgramPaths& paths) {
    std::string password;
    const std::vector<std::string> arguments = RestartArguments(&password);
    CSingleInstance& instance = *GetUpdateContext()->instance;
    instance.Release();
    if (platform::StartProgram(paths.program, arguments, password) <= 0) {
        Log("ERROR: ShellExecuteEx()");
        return 0;
    }
    const uint32_t start = platform::GetTickCount();
    while (!instance.IsHeldElsewhere()) {
        if (platform::TicksSince(start) >= kStartWait) return 0;
        if (CZVServer* server = GatewayOf(this).GetServer()) server->PollAll();
        platform::Sleep(kPollStep);
    }
    return 1;
}
