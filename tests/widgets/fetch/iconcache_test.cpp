// The cache of gateway pictures and icons: pictures shared by their keys and
// freed when nobody holds them, and copies of icons that outlive their source.
#include "widgets/fetch/iconcache.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/zvserver.h"
#include "gfx/dibdc.h"
#include "support/iconcache_peer.h"
#include "support/virtual_clock.h"
#include "widgets/fetch/gatewayicon.h"
#include "widgets/fetch/zvimage.h"

namespace {

TEST(IconCache, PicturesAreSharedByTheirKeysAndFreedOnlyWhenNobodyHoldsThem) {
    testsupport::VirtualClock clock;
    CZVServer server(ZVVariant::Tablet);
    CIconCache cache(server);
    EXPECT_EQ(CIconCache::Instance(), &cache);
    CZVImage* a = cache.GetImage("Logo.png", 1, 2, CZVImage::kBlended, 0, 8);
    EXPECT_EQ(cache.GetImage("logo.PNG", 1, 2, CZVImage::kBlended, 0, 8), a);
    // Only the last key differs, 9 instead of 8, and that is enough for a separate picture.
    CZVImage* b = cache.GetImage("logo.png", 1, 2, CZVImage::kBlended, 0, 9);
    EXPECT_NE(a, b);
    EXPECT_EQ(CIconCacheTestPeer::ImageCount(cache), 2);

    a->SetPurgeable(1);
    b->SetPurgeable(1);
    // Each GetImage counts as one hold, so a has two and b has one. These releases leave a with
    // one and b with none, and the purge can drop only b.
    cache.ReleaseImage(b);
    cache.ReleaseImage(a);
    cache.PurgeImages();  // a is still held once
    EXPECT_EQ(CIconCacheTestPeer::ImageCount(cache), 1);
    EXPECT_TRUE(a->Matches("Logo.png", 1, 2, CZVImage::kBlended, 0, 8));
    cache.ReleaseImage(a);
    cache.PurgeImages();
    EXPECT_EQ(CIconCacheTestPeer::ImageCount(cache), 0);

    // Clearing forgets a held picture without freeing it under its holder.
    CZVImage* held = cache.GetImage("held.gif", 0, 0, CZVImage::kPlain, 0, 0);
    cache.Clear();
    EXPECT_EQ(CIconCacheTestPeer::ImageCount(cache), 0);
    EXPECT_TRUE(held->Matches("held.gif", 0, 0, CZVImage::kPlain, 0, 0));
    EXPECT_NE(cache.GetImage("held.gif", 0, 0, CZVImage::kPlain, 0, 0), nullptr);
    // The hold taken before Clear is still given back through the cache, although the cache no
    // longer lists the picture.
    cache.ReleaseImage(held);
}

TEST(IconCache, ClearingLetsCopiesDrawOnWithoutTheirSource) {
    testsupport::VirtualClock clock;
    CZVServer server(ZVVariant::Tablet);
    CIconCache cache(server);
    auto made = std::make_unique<CGatewayIcon>(server);
    // The plain pointer is taken before ownership moves to the cache, and is used only up to
    // Clear.
    CZVIcon* shared = made.get();
    shared->MakeStock(1, MakeColor(0, 0, 255));
    CIconCacheTestPeer::AddIcon(cache, std::move(made));
    EXPECT_EQ(cache.GetIcon(shared->GetName()), shared);
    CIconCacheTestPeer::AddIcon(cache, std::make_unique<CGatewayIcon>(server));  // same (empty) name: not added
    EXPECT_EQ(CIconCacheTestPeer::IconCount(cache), 1);

    std::unique_ptr<CZVIcon> copy(shared->Clone());
    copy->SetSource(shared);
    // Clearing must also cut the copy's link to its source, or the later Draw would follow a
    // pointer to an icon the cache has dropped.
    cache.Clear();
    EXPECT_EQ(CIconCacheTestPeer::IconCount(cache), 0);
    EXPECT_EQ(copy->GetSource(), nullptr);
    CDibDC surface(30, 30, 0, 0, false);
    surface.FillRect(0, 0, 0, 30, 30, false);
    // The surface is black and the colour passed in is nearly so. Blue in the middle can therefore
    // come only from the shapes the copy holds itself.
    copy->Draw(nullptr, &surface, MakeColor(9, 9, 9), {0, 0, 30, 30}, CZVIcon::kNoSmoothing, nullptr);
    EXPECT_EQ(*surface.GetPixelAddress(15, 15), ToRgb565(MakeColor(0, 0, 255)));
}

}  // namespace
