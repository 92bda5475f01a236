#pragma once
// CSecurityPage: the gateway control that holds the arming keypad
// (CSecurityKeypadWnd) for the partition named by the control's id.
#include <memory>

#include "core/zvserver.h"
#include "vistrel/home/security/securitymodel.h"
#include "widgets/window/zvwindow.h"

class CSecurityKeypadWnd;

class CSecurityPage : public CZVWindow {
public:
    static constexpr int kControlType = 122;

    // Asks the partition of the control id; without an answer the keypad
    // stands on an empty partition that reads as not connected.
    CSecurityPage(CZVWindow* parent, CZVRect rect, CZVServer& server, int controlId);
    ~CSecurityPage() override;

    int OnCommand(int id) override;

    CSecurityPartition* GetPartition() const { return m_partition.get(); }

private:
    friend struct CSecurityPageTestPeer;

    std::unique_ptr<CSecurityPartition> m_partition;
    CSecurityKeypadWnd* m_keypad = nullptr;
};
