#pragma once
// The toolkit's implementations behind the seams of the layers below: the
// style object's pictures and skin operations, the shaded faces of the
// bevelled buttons, the icons of the buttons, the scroll bars of scrolling
// windows, and the delivery of arrived pictures and icons to windows of the
// main window's tree.
#include <memory>

#include "widgets/window/zvwindow.h"

class CButtonFaceRenderer;
class CButtonIconSource;
class CIconHost;
class CSetServer;
class CStyleSkins;
class CZVImageHost;
class CZVServer;

// Installs, for the life of the object: the style object's pictures and
// skin operations, the shaded faces of the bevelled buttons, the icons of
// the buttons, the scroll bars of scrolling windows, and the delivery of
// arrived pictures and icons to windows of the main window's tree (the glow of
// the windows' highlight is the buttons' own, installed at start). The destructor puts back what it found.
class CToolkitServices {
public:
    CToolkitServices(CZVServer& server, CSetServer& style);
    ~CToolkitServices();
    CToolkitServices(const CToolkitServices&) = delete;
    CToolkitServices& operator=(const CToolkitServices&) = delete;

private:
    std::unique_ptr<CStyleSkins> m_skins;
    std::unique_ptr<CButtonFaceRenderer> m_faces;
    std::unique_ptr<CButtonIconSource> m_icons;
    std::unique_ptr<CZVImageHost> m_imageHost;
    std::unique_ptr<CIconHost> m_iconHost;
    CButtonFaceRenderer* m_previousFaces;
    CButtonIconSource* m_previousIcons;
    CZVImageHost* m_previousImageHost;
    CIconHost* m_previousIconHost;
    ScrollBarFactory m_previousScrollBars;
};
