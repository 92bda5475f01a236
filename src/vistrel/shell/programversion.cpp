/*
 * Words the program's version as dotted text, sends the gateway the version question and compares
 * the answer with that same text.
 */
#include "vistrel/shell/programversion.h"

#include "core/formatted.h"
#include "core/messages/shellmessages.h"
#include "vistrel/shell/programtitle.h"
#include "widgets/style/setserver.h"

std::string ProgramVersionText() {
    return Formatted("%d.%d.%d.%d", kProgramVersion[0], kProgramVersion[1], kProgramVersion[2], kProgramVersion[3]);
}

bool IsVersionChecked() {
    const CSetServer* style = CSetServer::Get();
    return !HasMarquelTitle() && style && style->IsThemed();
}

int AskOfferedVersion(CZVServer& server, uint16_t senderId, int layoutType) {
    constexpr int32_t kVersionKind = 2;
    // The sender id is the asking sink's, and the layout type goes in before the kind.
    CZVMSG question(senderId, ZVM_SYSCONFIG_CHECKVERSIONQ);
    question.WriteInt(layoutType);
    question.WriteInt(kVersionKind);
    return server.Send(&question);
}

VersionCheck ReadVersionAnswer(CZVMSG& answer) {
    std::string offered;
    answer.ResetPosition();
    if (!answer.ReadString(offered)) return VersionCheck::kUnknown;
    // The texts must match exactly: an older offer such as "4.0.1498.0" gives kUpdate too.
    return offered == ProgramVersionText() ? VersionCheck::kCurrent : VersionCheck::kUpdate;
}
