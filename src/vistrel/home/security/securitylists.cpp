/*
 * Asks the gateway for an area's two name lists once, during construction, and from then on looks
 * up zone names by key in the second one.
 */
#include "vistrel/home/security/securitylists.h"

#include "core/messages/securitymessages.h"
#include "core/zvquery.h"

CSecurityLists::CSecurityLists(CZVServer& server, int area) {
    CZVQuery query(server);
    CZVMSG* answer = nullptr;
    if (!query.QueryAnswer1(&answer, ZVM_SECURITY_GETLISTSQ, area) || !answer) return;
    answer->ResetPosition();
    ReadSecurityNames(*answer, &m_names);
}

CZVString CSecurityLists::GetName(int key) const {
    // The first match wins when a key repeats.
    for (const CSecurityName& name : m_names.zones)
        if (name.key == key) return CZVString(name.name.c_str());
    return CZVString("UNKNOWN");
}
