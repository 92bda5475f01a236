/*
 * Loads one partition with a blocking query, builds the keypad on it and subscribes the page as
 * its listener, so that a status answer arrives as a command and updates the keypad's mode checks.
 * The partition object exists even without an answer, so the keypad and the destructor can rely on
 * it.
 */
#include "vistrel/home/security/securitypage.h"

#include <utility>

#include "core/messages/securitymessages.h"
#include "core/zvquery.h"
#include "vistrel/home/security/securitykeypad.h"
#include "widgets/window/styleclass.h"

namespace {

std::unique_ptr<CSecurityPartition> LoadPartition(CZVServer& server, int controlId, int* found) {
    CZVQuery query(server);
    CZVMSG* answer = nullptr;
    CSecurityRecord record;
    *found = 0;
    if (query.QueryAnswer1(&answer, ZVM_SECURITY_GETPARTITIONQ, controlId) && answer) {
        answer->ResetPosition();
        ReadSecurityRecord(*answer, &record);
        *found = 1;
    }
    return std::make_unique<CSecurityPartition>(server, *found ? std::move(record) : CSecurityRecord());
}

}  // namespace

CSecurityPage::CSecurityPage(CZVWindow* parent, CZVRect rect, CZVServer& server, int controlId)
    : CZVWindow(parent, rect, kClassPage) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
    int found = 0;
    m_partition = LoadPartition(server, controlId, &found);
    m_keypad = &AddChild<CSecurityKeypadWnd>(CZVRect(0, 0, rect.w, rect.h), m_partition.get());
    // Without an answer the partition id is the default -1, which names nothing to subscribe to.
    if (found) m_partition->Subscribe(this);
}

// The partition must forget this listener before the window is gone.
CSecurityPage::~CSecurityPage() { m_partition->Unsubscribe(); }

int CSecurityPage::OnCommand(int id) {
    if (id == kSecurityStatusChanged) {
        m_keypad->UpdateModeChecks();
        return 1;
    }
    if (id == kSecurityArmedOrDisarmed) return 1;
    return CZVWindow::OnCommand(id);
}
