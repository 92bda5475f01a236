#pragma once
// What the intercom tests reach that no user sees: the stream the sound card's recording fills,
// which the tests fill in its place, and a list's row windows, which are no child windows of
// the list but are drawn into its rows.
#include "vistrel/media/intercom/intercomlist.h"
#include "vistrel/media/intercom/talklisten.h"

struct CTalkListenWndTestPeer {
    static CAStream& TalkStream(CTalkListenWnd& window) { return window.m_talkStream; }
};

struct CIntercomButtonTestPeer {
    static CTalkListenWnd* RowWindow(const CIntercomButton& list, int index) {
        return list.m_rows.at(static_cast<size_t>(index)).get();
    }
};
