#pragma once
// CPhonePage: the panel a phone mailbox's messaging tab shows: a rounded
// panel with the tabs "Voice Mail", "Incoming Calls" and "Greeting", each
// showing its page, built when the tab is chosen. The three pages share one
// layout (phonelayout.h). Commands that reach the panel go no further.
#include <cstdint>

#include "core/zvserver.h"
#include "widgets/tabs/trregion.h"

class CPhonePage : public CTRRegion {
public:
    enum Tab : int { kVoiceMailTab = 11016, kCallsTab = 11017, kGreetingTab = 11018 };

    CPhonePage(CZVWindow* parent, CZVRect rect, int styleClass, COLORREF backColour, int32_t mailbox,
               CZVServer& server);
    ~CPhonePage() override;

    int OnCommand(int id) override;
    // Shows the tab's page; other commands change nothing.
    void ShowTab(int command, bool redraw);

    CZVWindow* GetContent() const { return m_content; }

private:
    friend struct CPhonePageTestPeer;

    // The tab's page, added to the children; null for another command.
    CZVWindow* AddTabPage(int command, CZVRect area);

    int32_t m_mailbox;
    CZVServer& m_server;
    CZVWindow* m_content = nullptr;
};
