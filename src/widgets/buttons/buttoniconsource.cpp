#include "widgets/buttons/buttoniconsource.h"

#include <memory>

#include "gfx/zvrect.h"

namespace {

class CEmptyIcon : public CButtonIcon {
public:
    std::unique_ptr<CButtonIcon> Clone() const override { return std::make_unique<CEmptyIcon>(); }
    void Draw(CPaintWindow*, CZVDC*, CZVRect, COLORREF, int) override {}
};

CButtonIconSource g_defaultSource;
CButtonIconSource* g_source = nullptr;

}  // namespace

std::unique_ptr<CButtonIcon> CButtonIconSource::MakeStock(int, COLORREF) { return std::make_unique<CEmptyIcon>(); }

std::unique_ptr<CButtonIcon> CButtonIconSource::MakeNamed(const CZVString&) { return std::make_unique<CEmptyIcon>(); }

CButtonIconSource& ButtonIcons() { return g_source ? *g_source : g_defaultSource; }

CButtonIconSource* InstallButtonIconSource(CButtonIconSource* source) {
    CButtonIconSource* previous = g_source;
    g_source = source;
    return previous;
}
