#pragma once
// CSecurityKeypadTab: the "Keypad" sub-tab of the security page, for a screen
// whose status page is too low to hold the partition's keypad beside its
// lists: the keypad alone, across the whole tab, its mode buttons checked as
// the partition's status tells.
#include "vistrel/home/security/securitymodel.h"
#include "widgets/window/zvwindow.h"

class CSecurityKeypadWnd;

class CSecurityKeypadTab : public CZVWindow {
public:
    CSecurityKeypadTab(CZVWindow* parent, CZVRect rect, CSecurityPartition* partition);
    ~CSecurityKeypadTab() override;

    int OnCommand(int id) override;
    void OnTimer() override;

private:
    CSecurityPartition* m_partition;
    CSecurityKeypadWnd* m_keypad = nullptr;
};
