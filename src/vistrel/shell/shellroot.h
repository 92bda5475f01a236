#pragma once
// IShellRoot: what every face of the main window starts with (the pages' host, the idle screen's,
// the menu's owner): the window itself and the gateway connection. Each face derives from it
// virtually, so that the main window, which offers them all, has each of the two once.
class CZVServer;
class CZVWindow;

class IShellRoot {
public:
    // The window the part stands in, the whole screen: its parent, or its parent's root.
    virtual CZVWindow& GetRoot() = 0;
    // The gateway connection; null late at shut-down.
    virtual CZVServer* GetServer() const = 0;

protected:
    ~IShellRoot() = default;
};
