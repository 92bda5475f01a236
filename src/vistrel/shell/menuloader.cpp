#include "vistrel/shell/menuloader.h"

#include <utility>

#include "core/zvquery.h"
#include "vistrel/shell/housemode.h"
#include "vistrel/shell/menuanswer.h"
#include "widgets/style/setserver.h"
#include "widgets/window/zvwindow.h"

void CMenuLoader::Remove() { m_owner.GetRoot().DestroyChild(std::exchange(m_menu, nullptr)); }

CMainMenu* CMenuLoader::AddColumn(COLORREF back, bool exitEntry) {
    CSetServer* style = CSetServer::Get();
    CZVWindow& root = m_owner.GetRoot();
    const CZVRect column(0, 0, style ? style->GetStyle(kClassMainMenu, 0) : 0, root.GetHeight());
    m_menu = &root.AddChild<CMainMenu>(m_owner, column, back, exitEntry);
    return m_menu;
}

int CMenuLoader::Load(CZVServer& server, CZVMSG* answer, bool exitEntry) {
    Remove();
    CZVQuery query(server);
    CZVMSG request(0, ZVM_SYSCONFIG_GETMENUQ);
    if (!answer) {
        // The house modes are asked for with the menu; an answer being handled
        // is not held up by another query.
        m_houseMode.LoadModes(server);
        if (!query.Query(&answer, &request)) answer = nullptr;
    }
    CMenuAnswer menu;
    const CMenuAnswer::Result read = menu.Read(answer);
    m_failed = false;
    if (read == CMenuAnswer::kTooMany) {
        // More entries than a column holds: the column stays empty.
        AddColumn(0, 0);
        return 1;
    }
    if (read == CMenuAnswer::kRead) {
        CSetServer* style = CSetServer::Get();
        // With the skins on the column's background is near black, else the transparent key.
        AddColumn(style && style->SkinsOn() ? kNearBlack : 0, exitEntry);
        if (m_menu->BuildEntries(menu.types, menu.captions)) {
            m_houseMode.ShowIcon(m_menu);
            return 1;
        }
        Remove();
    }
    // Without a usable menu the column still leads home; the idle pass asks again.
    AddColumn(0, exitEntry)->AddDefaultEntries();
    m_failed = true;
    return 0;
}

bool CMenuLoader::IsCurrent(CZVMSG* answer) const {
    int32_t unused = 0, count = 0;
    return m_menu && !m_failed && answer->ReadInt(unused) && answer->ReadInt(count) && m_menu->HoldsEntryCount(count);
}

bool CMenuLoader::HasEntry(int id) const { return m_menu && m_menu->FindEntry(id); }

int CMenuLoader::GetSelectedId() const {
    auto* entry = m_menu ? static_cast<CTabButton*>(m_menu->GetSelectedTab()) : nullptr;
    return entry ? entry->GetCommandId() : -1;
}

void CMenuLoader::SelectEntry(int id, bool redraw) {
    if (!m_menu) return;
    for (int i = 0; i < m_menu->GetTabCount(); ++i)
        if (static_cast<CTabButton*>(m_menu->GetTab(i))->GetCommandId() == id) m_menu->Select(i, redraw);
}

int CMenuLoader::GetWidth() const { return m_menu ? m_menu->GetWidth() : 0; }
