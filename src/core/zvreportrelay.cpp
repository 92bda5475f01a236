/*
 * Installs a report hook that turns reports made on the constructing thread into gateway messages,
 * and removes it on destruction if installing succeeded. The hook keeps a reference to the server,
 * so the server must outlive the relay.
 */
#include "core/zvreportrelay.h"

#include <cstdio>
#include <string>
#include <thread>

#include "core/zvserver.h"
#include "platform/report.h"

CZVReportRelay::CZVReportRelay(CZVServer& server) {
    const std::thread::id owner = std::this_thread::get_id();
    m_installed = platform::InstallReportHook([&server, owner](platform::ReportKind kind, const std::string& text) {
        if (std::this_thread::get_id() != owner) {
            std::fprintf(stderr, "%s\n", text.c_str());
            return;
        }
        CZVMSG message(CZVServer::kManagerId, kind == platform::ReportKind::Assert ? ZVM_DEBUG_ASSERT : ZVM_DEBUG_TRACE,
                       0, 1, server.GetVariant());
        if (message.WriteString(text)) server.Send(&message);
    });
}

CZVReportRelay::~CZVReportRelay() {
    if (m_installed) platform::RemoveReportHook();
}
