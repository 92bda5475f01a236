#include "vistrel/shell/programversion.h"

#include "core/formatted.h"
#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "vistrel/shell/programtitle.h"
#include "widgets/style/setserver.h"

std::string ProgramVersionText() {
    return Formatted("%d.%d.%d.%d", kProgramVersion[0], kProgramVersion[1], kProgramVersion[2], kProgramVersion[3]);
}

VersionCheck CheckProgramVersion(CZVServer& server, int layoutType) {
    constexpr int32_t kVersionKind = 2;
    CSetServer* style = CSetServer::Get();
    if (HasMarquelTitle() || !style || !style->IsThemed()) return VersionCheck::kCurrent;
    if (!server.IsConnected()) return VersionCheck::kUnknown;
    CZVQuery query(server);
    CZVMSG* answer = nullptr;
    std::string offered;
    if (!query.QueryAnswer2(&answer, ZVM_SYSCONFIG_CHECKVERSIONQ, layoutType, kVersionKind) || !answer ||
        !answer->ReadString(offered))
        return VersionCheck::kUnknown;
    return offered == ProgramVersionText() ? VersionCheck::kCurrent : VersionCheck::kUpdate;
}
