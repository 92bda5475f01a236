#pragma once
// CZVImageHost: what the gateway's pictures need of the window tree and the
// style object, and the one installed host.
class CDibDC;
class CPaintWindow;

// What an image asks of the window tree and the style object, which live
// further up. The shell installs its object; until then the defaults answer
// as an unloaded style without a main window.
class CZVImageHost {
public:
    virtual ~CZVImageHost() = default;
    // The style object's themed flag.
    virtual bool IsThemed() { return true; }
    // When the waiter is the main window or lies below it, calls its
    // OnImageReady with the picture and gives its answer; -1 when it has left
    // the tree. The waiter may have been deleted since it asked: it must be
    // looked for from the main window down, never reached through itself.
    virtual int NotifyImageReady(CPaintWindow* /*waiter*/, CDibDC* /*picture*/) { return -1; }
};

// The installed host, or the defaults.
CZVImageHost& ImageHost();
// Installs the host (null restores the defaults); returns the previous one.
CZVImageHost* InstallImageHost(CZVImageHost* host);
