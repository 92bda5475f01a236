#pragma once
// CMenuLoader: the main window's menu column, built from the gateway's menu answer (asked for,
// with the house modes, when none is given) and built anew on every load. Without a usable
// answer the column holds the default entries that lead home and the load counts as failed, so
// that the main window's idle pass asks again; an answer with more entries than a column holds
// leaves the column empty.
#include "core/zvserver.h"
#include "gfx/colour.h"

#include "vistrel/shell/mainmenu.h"

class CHouseMode;

class CMenuLoader {
public:
    // The menu goes into the owner's root; the house mode's icon goes on its home entry.
    CMenuLoader(CMainMenu::Owner& owner, CHouseMode& houseMode) : m_owner(owner), m_houseMode(houseMode) {}
    CMenuLoader(const CMenuLoader&) = delete;
    CMenuLoader& operator=(const CMenuLoader&) = delete;

    // Takes the menu out of the owner's tree and deletes it.
    void Remove();
    // The owner deletes its children, the menu with them: the loader lets go of it.
    void Forget() { m_menu = nullptr; }
    // Builds the menu from the answer, asking the server for it when null; exitEntry: an "Exit"
    // entry follows the gateway's. 1 when the gateway's menu was used, 0 for the default menu.
    int Load(CZVServer& server, CZVMSG* answer, bool exitEntry);
    // The answer would give the column the gateway's menu shows now: nothing to rebuild.
    bool IsCurrent(CZVMSG* answer) const;

    CMainMenu* Get() const { return m_menu; }
    // The last load fell back to the default menu.
    bool IsFailed() const { return m_failed; }

    // ---- the entries, by command id
    bool HasEntry(int id) const;
    // The selected entry's command; -1 without one.
    int GetSelectedId() const;
    void SelectEntry(int id, bool redraw);
    // The column's width; 0 without a menu.
    int GetWidth() const;

private:
    // A new column over the root's left edge, in the root's tree.
    CMainMenu* AddColumn(COLORREF back, bool exitEntry);

    CMainMenu::Owner& m_owner;
    CHouseMode& m_houseMode;
    CMainMenu* m_menu = nullptr;
    bool m_failed = false;
};
