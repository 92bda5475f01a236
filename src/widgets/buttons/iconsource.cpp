/*
 * Wraps the drawing engine's icons as button icons, either stock drawings or gateway icons by
 * name. A named icon is normally a copy of a cached one, and the copy leaves asking the gateway to
 * its source. Request state is therefore read from the source, while drawing uses the button's own
 * icon.
 */
#include "widgets/buttons/iconsource.h"

#include <memory>
#include <utility>

#include "gfx/icon.h"
#include "widgets/fetch/gatewayicon.h"
#include "widgets/fetch/iconcache.h"

namespace {

class CButtonZVIcon : public CButtonIcon {
public:
    explicit CButtonZVIcon(std::unique_ptr<CZVIcon> icon) : m_icon(std::move(icon)) {}

    std::unique_ptr<CButtonIcon> Clone() const override {
        std::unique_ptr<CZVIcon> copy = m_icon->Clone();
        // A failed copy yields null, which callers must expect.
        if (!copy) return nullptr;
        // A copy of an icon that still asks for itself waits on it.
        CZVIcon* source = m_icon->GetSource();
        // If this icon is itself a copy, the new one is tied to the same source, so copies never
        // form a chain. An icon that is not waiting passes on no source.
        if (!source && m_icon->GetState() == CZVIcon::kAsked) source = m_icon.get();
        copy->SetSource(source);
        return std::make_unique<CButtonZVIcon>(std::move(copy));
    }
    void Draw(CPaintWindow* owner, CZVDC* dc, CZVRect rect, COLORREF back, bool greyed) override {
        m_icon->Draw(owner, dc, back, rect, greyed ? static_cast<int>(CZVIcon::kDisabled) : 0, nullptr);
    }
    void DrawTinted(CPaintWindow* owner, CZVDC* dc, CZVRect rect, COLORREF back, const uint8_t* tint) override {
        m_icon->Draw(owner, dc, back, rect, 0, tint);
    }
    bool IsRequestPending() const override { return Shared()->GetState() == CZVIcon::kAsked; }
    void Refresh() override {
        // Only an icon never asked for is requested, so one with a request under way is not asked
        // for twice.
        if (Shared()->GetState() == CZVIcon::kNotRequested) Shared()->Request();
    }

private:
    // The icon that asks the gateway: the shared one while this is a copy.
    CZVIcon* Shared() const { return m_icon->GetSource() ? m_icon->GetSource() : m_icon.get(); }

    std::unique_ptr<CZVIcon> m_icon;
};

}  // namespace

std::unique_ptr<CButtonIcon> CGatewayIconSource::MakeStock(int kind, COLORREF colour) {
    auto icon = std::make_unique<CZVIcon>();
    icon->MakeStock(kind, colour);
    return std::make_unique<CButtonZVIcon>(std::move(icon));
}

std::unique_ptr<CButtonIcon> CGatewayIconSource::MakeNamed(const CZVString& name) {
    // With no cache to share from, the icon loads itself through the server given to this source.
    if (!CIconCache::Instance()) {
        auto icon = std::make_unique<CGatewayIcon>(m_server);
        icon->Load(name);
        return std::make_unique<CButtonZVIcon>(std::move(icon));
    }
    std::unique_ptr<CZVIcon> copy = CopyOfCachedIcon(name);
    if (!copy) return nullptr;
    return std::make_unique<CButtonZVIcon>(std::move(copy));
}
