#pragma once
// What the tests read of a message list that no user sees: the box it lists, which goes only to
// the gateway in its requests.
#include "vistrel/media/messaging/messagelist.h"

struct CMessageListTestPeer {
    static int32_t Box(const CMessageList& list) { return list.m_listId; }
};
