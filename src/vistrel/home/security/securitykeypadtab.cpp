/*
 * Fills a tab with one keypad and ties it to the partition. A status change refreshes the mode
 * checks and whether the keypad is enabled. A successful arm or disarm request, reported by the
 * keypad, starts a timer that asks the partition for its status once.
 */
#include "vistrel/home/security/securitykeypadtab.h"

#include "vistrel/home/security/securitykeypad.h"
#include "vistrel/home/security/securityzones.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kMargin = 4;  // around the keypad: the tab's height goes to the keys

}  // namespace

CSecurityKeypadTab::CSecurityKeypadTab(CZVWindow* parent, CZVRect rect, CSecurityPartition* partition)
    : CZVWindow(parent, rect, parent ? parent->GetStyleClass() : kClassDefault), m_partition(partition) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
    m_keypad = &AddChild<CSecurityKeypadWnd>(CZVRect(kMargin, kMargin, rect.w - 2 * kMargin, rect.h - 2 * kMargin),
                                             m_partition);
    m_keypad->Enable(m_partition->HasPanel(), false);
    // Comes last because OnCommand uses m_keypad without a null test.
    m_partition->Subscribe(this);
}

CSecurityKeypadTab::~CSecurityKeypadTab() = default;

int CSecurityKeypadTab::OnCommand(int id) {
    switch (id) {
    case kSecurityStatusChanged:
        m_keypad->UpdateModeChecks();
        m_keypad->Enable(m_partition->HasPanel(), true);
        return 1;
    case kSecurityArmedOrDisarmed:
        // The mode checks follow once the gateway tells the new status.
        KillTimer();
        // Another request within the delay starts it afresh, so one status request follows the
        // last.
        SetTimer(CSecurityZonesPage::kRefreshDelay);
        return 1;
    default: return 1;
    }
}

void CSecurityKeypadTab::OnTimer() {
    // Stopping the timer here makes it fire once per start.
    KillTimer();
    m_partition->RequestStatus();
}
