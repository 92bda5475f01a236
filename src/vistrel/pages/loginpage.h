#pragma once
// CLoginPage: the remote login, shown while a tablet started with "/R" has
// no gateway connection. The user enters the system name and password, may
// keep them in the login file, and connects through the address and relay
// servers; the connection's progress lines fill the page's status list.
#include <cstdint>
#include <string>

#include "core/statussink.h"
#include "vistrel/shell/pbase.h"

class CTextList;
class CZVButton;
class CZVEdit;
class CZVRadio;

class CLoginPage : public CPageBase, public CStatusSink {
public:
    static constexpr int kConnect = 1000;
    static constexpr uint32_t kRetryPause = 5000;  // ms before a failed connect may be tried again

    CLoginPage(CZVWindow* parent, CZVRect rect);

    void Paint(CZVDC* dc, Backdrop backdrop) override;
    int OnCommand(int id) override;
    IdleResult OnIdle(bool busy) override;
    void OnStatus(const std::string& text) override { AddStatusLine(text); }

    // Appends the line, scrolled into view and selected.
    void AddStatusLine(const std::string& text);

private:
    void Connect();

    CZVEdit* m_userName = nullptr;
    CZVEdit* m_password = nullptr;
    CZVRadio* m_saveChoice = nullptr;
    CTextList* m_status = nullptr;
    CZVButton* m_connectButton = nullptr;
    int m_autoConnect = 0;
    bool m_connecting = false;
    bool m_retryPending = false;
    uint32_t m_failedAt = 0;
};
