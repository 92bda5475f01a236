#pragma once
// IMenuOwner: what the main menu needs of the window it stands in (CMainMenu::Owner).
#include "vistrel/shell/shellroot.h"

class IMenuOwner : public virtual IShellRoot {
public:
    // A page covers the menu (the web page): the menu draws nothing.
    virtual bool IsMenuHidden() const = 0;

protected:
    ~IMenuOwner() = default;
};
