#pragma once
// CSecurityLists: the zone names of the security history, read once from the
// gateway.
#include "core/zvserver.h"
#include "gfx/zvstring.h"
#include "vistrel/home/security/securityreaders.h"

class CSecurityLists {
public:
    // Asks the area's lists (a blocking query); what could not be read stays empty.
    CSecurityLists(CZVServer& server, int area);

    // The zone's name, or "UNKNOWN".
    CZVString GetName(int key) const;

private:
    CSecurityNames m_names;
};
