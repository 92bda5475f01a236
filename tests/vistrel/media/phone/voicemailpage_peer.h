#pragma once
// What the tests read of the voice mail page that they cannot tell apart on screen: which of its
// two level bars shows the message's progress (the other shows the audio level).
#include "vistrel/media/phone/voicemailpage.h"

struct CVoiceMailPageTestPeer {
    static CZVLevelBar* ProgressBar(const CVoiceMailPage& page) { return page.m_progress; }
};
