/*
 * Keeps the slot for the installed icon source and provides the default one, whose icons draw
 * nothing.
 */
#include "widgets/buttons/buttoniconsource.h"

#include <memory>

#include "gfx/zvrect.h"
#include "platform/serviceslot.h"

namespace {

class CEmptyIcon : public CButtonIcon {
public:
    std::unique_ptr<CButtonIcon> Clone() const override { return std::make_unique<CEmptyIcon>(); }
    void Draw(CPaintWindow*, CZVDC*, CZVRect, COLORREF, bool) override {}
};

CButtonIconSource g_defaultSource;
platform::ServiceSlot<CButtonIconSource> g_source;

}  // namespace

// The default source ignores kind and colour but still returns a real object, so a button can
// clone or draw its icon without testing for null.
std::unique_ptr<CButtonIcon> CButtonIconSource::MakeStock(int, COLORREF) { return std::make_unique<CEmptyIcon>(); }

std::unique_ptr<CButtonIcon> CButtonIconSource::MakeNamed(const CZVString&) { return std::make_unique<CEmptyIcon>(); }

CButtonIconSource& ButtonIcons() { return g_source.InstalledOr(g_defaultSource); }

CButtonIconSource* InstallButtonIconSource(CButtonIconSource* source) { return g_source.Install(source); }
