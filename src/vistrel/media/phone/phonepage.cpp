/*
 * Holds one tab page at a time and replaces it when a tab command arrives. The constructor opens
 * the voice mail page through the same ShowTab that later commands use, but without a redraw.
 */
#include "vistrel/media/phone/phonepage.h"

#include <utility>

#include "vistrel/media/phone/answersettings.h"
#include "vistrel/media/phone/calllogpage.h"
#include "vistrel/media/phone/voicemailpage.h"

CPhonePage::CPhonePage(CZVWindow* parent, CZVRect rect, int styleClass, COLORREF backColour, int32_t mailbox,
                       CZVServer& server)
    : CTRRegion(parent, rect, styleClass, backColour), m_mailbox(mailbox), m_server(server) {
    SetTabCount(3, false, {{"Voice Mail", kVoiceMailTab}, {"Incoming Calls", kCallsTab}, {"Greeting", kGreetingTab}});
    GetTabs()->Select(0, 0);
    ShowTab(kVoiceMailTab, false);
}

CPhonePage::~CPhonePage() { DestroyChild(m_content); }

int CPhonePage::OnCommand(int id) {
    ShowTab(id, true);
    return id;
}

void CPhonePage::ShowTab(int command, bool redraw) {
    // The three tab ids must stay consecutive and in tab order: this range check and the index
    // below rely on it, as in 11018 - 11016 = 2 for the greeting. Choosing the tab already shown
    // builds its page anew.
    if (command < kVoiceMailTab || command > kGreetingTab) return;
    CZVRect area;
    GetContentRect(&area);
    GetTabs()->Select(command - kVoiceMailTab, redraw);
    // The new page is made before the old one goes, as the gateway hears of them.
    DestroyChild(std::exchange(m_content, AddTabPage(command, area)));
    if (m_content && redraw) m_content->Redraw();
}

CZVWindow* CPhonePage::AddTabPage(int command, CZVRect area) {
    switch (command) {
    // The mailbox goes to the voice mail and greeting pages; the call log is built without one.
    case kVoiceMailTab: return &AddChild<CVoiceMailPage>(area, GetStyleClass(), m_mailbox, m_server);
    case kCallsTab: return &AddChild<CCallLogPage>(area, GetStyleClass(), m_server);
    case kGreetingTab: return &AddChild<CAnswerSettingsPage>(area, GetStyleClass(), m_mailbox, m_server);
    default: return nullptr;
    }
}
