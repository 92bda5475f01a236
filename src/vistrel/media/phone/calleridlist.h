#pragma once
// CCallerIdList: the calls the gateway logged; it keeps the earliest and
// latest call time.
#include <cstdint>

#include "core/zvserver.h"
#include "core/zvtime.h"
#include "widgets/lists/columnlist.h"

class CCallerIdList : public CColumnListWnd, public CSocketSink {
public:
    CCallerIdList(CZVWindow* parent, CZVRect rect, int commandId, CZVServer& server);

    // Asks the gateway for the calls and shows them; an unanswered query
    // leaves the list empty.
    void Refresh();
    // Adds the count entries of an answer read up to its count.
    void Fill(CZVMSG& answer, int32_t count);
    const CZVTime& GetEarliest() const { return m_earliest; }
    const CZVTime& GetLatest() const { return m_latest; }

private:
    CZVTime m_latest;
    CZVTime m_earliest;
};
