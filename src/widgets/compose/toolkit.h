#pragma once
// Where the tablet's drawing engine and toolkit are put together. The shell
// makes one CToolkit after its connection manager and before its main
// window, and deletes it after the main window: it makes the drawing
// singletons in the shell's order (font server with its enumeration, GDI
// cache, style object, pixel tables, bitmap cache, icon cache; the gateway
// audio player, made between the pixel tables and the bitmap cache, is the
// shell's own) and deletes them in reverse, and it installs the toolkit's
// implementations behind the seams of the layers below (CToolkitServices).
#include <memory>

class CBitmapCache;
class CFontServer;
class CGdiCache;
class CIconCache;
class CSetServer;
class CSpeed;
class CToolkitServices;
class CZVServer;

class CToolkit {
public:
    explicit CToolkit(CZVServer& server);
    ~CToolkit();
    CToolkit(const CToolkit&) = delete;
    CToolkit& operator=(const CToolkit&) = delete;

    CSetServer& Style() { return *m_style; }

private:
    // Members are destroyed in reverse: the services go first.
    std::unique_ptr<CFontServer> m_fonts;
    std::unique_ptr<CGdiCache> m_gdi;
    std::unique_ptr<CSetServer> m_style;
    std::unique_ptr<CSpeed> m_speed;
    std::unique_ptr<CBitmapCache> m_bitmaps;
    std::unique_ptr<CIconCache> m_icons;
    std::unique_ptr<CToolkitServices> m_services;
};
