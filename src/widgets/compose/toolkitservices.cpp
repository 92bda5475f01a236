#include "widgets/compose/toolkitservices.h"

#include "gfx/icon.h"
#include "widgets/buttons/buttoniconsource.h"
#include "widgets/buttons/iconsource.h"
#include "widgets/buttons/shadedface.h"
#include "widgets/fetch/zvimagehost.h"
#include "widgets/lists/scrollbar.h"
#include "widgets/style/setserver.h"
#include "widgets/style/styleskins.h"
#include "widgets/window/stylescreen.h"
#include "widgets/window/zvwindow.h"

namespace {

// The window of the main window's tree that is `target`, or null. A waiter
// may have been deleted since it asked, so it is only ever compared.
CZVWindow* FindInTree(CZVWindow* root, const CPaintWindow* target) {
    if (!root || !target) return nullptr;
    if (static_cast<CPaintWindow*>(root) == target) return root;
    for (CZVWindow* child : root->GetChildren())
        if (CZVWindow* found = FindInTree(child, target)) return found;
    return nullptr;
}

// The tree a picture or an icon is handed to: that of the screen the style serves.
class CStyleScreenTree {
protected:
    explicit CStyleScreenTree(const CWindowStyle& style) : m_style(style) {}
    CZVWindow* Find(const CPaintWindow* target) const {
        CStyleScreen* screen = m_style.GetScreen();
        return screen ? FindInTree(&screen->GetRootWindow(), target) : nullptr;
    }

private:
    const CWindowStyle& m_style;
};

class CTreeImageHost : public CZVImageHost, private CStyleScreenTree {
public:
    explicit CTreeImageHost(const CWindowStyle& style) : CStyleScreenTree(style) {}
    bool IsThemed() override {
        CSetServer* style = CSetServer::Get();
        return !style || style->IsThemed();
    }
    int NotifyImageReady(CPaintWindow* waiter, CDibDC* picture) override {
        CZVWindow* window = Find(waiter);
        return window ? window->OnImageReady(picture) : -1;
    }
};

class CTreeIconHost : public CIconHost, private CStyleScreenTree {
public:
    explicit CTreeIconHost(const CWindowStyle& style) : CStyleScreenTree(style) {}
    // The owner is marked, and the paint step shows it as a repaint draws it: a button with its
    // icon, never with the icon drawn alone over its face (on other colours than the face's own).
    void RepaintOwner(CPaintWindow* owner) override {
        CZVWindow* window = Find(owner);
        if (window && window->IsShown()) window->Redraw();
    }
};

}  // namespace

CToolkitServices::CToolkitServices(CZVServer& server, CSetServer& style)
    : m_skins(std::make_unique<CStyleSkins>(style)),
      m_faces(std::make_unique<CShadedFaceRenderer>()),
      m_icons(std::make_unique<CGatewayIconSource>(server)),
      m_imageHost(std::make_unique<CTreeImageHost>(style)),
      m_iconHost(std::make_unique<CTreeIconHost>(style)),
      m_previousFaces(InstallButtonFaceRenderer(m_faces.get())),
      m_previousIcons(InstallButtonIconSource(m_icons.get())),
      m_previousImageHost(InstallImageHost(m_imageHost.get())),
      m_previousIconHost(InstallIconHost(m_iconHost.get())),
      m_previousScrollBars(SetScrollBarFactory(MakeScrollBar)) {}

CToolkitServices::~CToolkitServices() {
    SetScrollBarFactory(m_previousScrollBars);
    InstallIconHost(m_previousIconHost);
    InstallImageHost(m_previousImageHost);
    InstallButtonIconSource(m_previousIcons);
    InstallButtonFaceRenderer(m_previousFaces);
}
