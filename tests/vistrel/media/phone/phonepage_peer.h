#pragma once
// What the tests read of a phone panel that no user sees: the mailbox it shows, which goes only to
// the gateway in the requests of the tab pages it builds.
#include "vistrel/media/phone/phonepage.h"

struct CPhonePageTestPeer {
    static int32_t Mailbox(const CPhonePage& page) { return page.m_mailbox; }
};
