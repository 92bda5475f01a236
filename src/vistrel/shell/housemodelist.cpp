/*
 * Fills the list of mode names and icons, from three built-in names for an unthemed style and
 * otherwise from the gateway's answer; an entry's position in the list is its mode number. Load
 * clears the list before it asks, so a failed query leaves no entries of an earlier load, and both
 * getters check the index first.
 */
#include "vistrel/shell/housemodelist.h"

#include <string>

#include "core/messages/shellmessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "widgets/style/setserver.h"

namespace {

constexpr const char* kDefaultModes[] = {"Home", "Away", "Vacation"};
constexpr const char* kDefaultIcon = "I_LOGO";
constexpr int32_t kMinEntryBytes = 8;  // two empty strings

}  // namespace

int CHouseModeList::Load(CZVServer& server) {
    Clear();
    CSetServer* style = CSetServer::Get();
    if (!style || !style->IsThemed()) {
        for (const char* name : kDefaultModes) m_entries.push_back({name, kDefaultIcon});
        return 1;
    }
    CZVQuery query(server);
    CZVMSG request(0, ZVM_HOUSE_GETMODENAMESQ);
    CZVMSG* answer = nullptr;
    if (!query.Query(&answer, &request)) return 0;
    // A broken answer keeps the modes read before the break.
    int32_t count = 0;
    if (!answer->ReadInt(count)) return 1;
    ReadRecords(*answer, count, kMinEntryBytes, [&](int) {
        std::string name, icon;
        // Returning before the push keeps a half-read record out of the list.
        if (!CMsgReader(*answer).String(name).String(icon)) return 0;
        m_entries.push_back({name.c_str(), icon.c_str()});
        return 1;
    });
    return 1;
}

CZVString CHouseModeList::GetName(int index) const { return Holds(index) ? m_entries[index].name : "Error"; }

CZVString CHouseModeList::GetIcon(int index) const { return Holds(index) ? m_entries[index].icon : ""; }
