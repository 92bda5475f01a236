#pragma once
// The widths a list measured for its titles and values, against which the
// tests check that the columns shown keep them whole: no window shows them.
#include "sentinax/model/systemlist.h"
#include "sentinax/views/sortlistwidget.h"

struct CSortListWidgetTestPeer {
    static const CSystemList& Measures(const CSortListWidget& list) { return list.m_list; }
};
