#pragma once
// CIconCache: the gateway pictures and named icons that the tablet's windows
// share. Widgets keep copies of a named icon that point back to the shared
// one, which asks the gateway once and fills the copies in when its answer
// arrives; each holder of a picture releases it when done.
#include <memory>
#include <vector>

#include "gfx/colour.h"
#include "gfx/zvstring.h"
#include "widgets/fetch/gatewayicon.h"

class CZVImage;
class CZVServer;

// The shared gateway pictures and named icons.
class CIconCache {
public:
    // The first cache made becomes the program's one (Instance).
    explicit CIconCache(CZVServer& server);
    virtual ~CIconCache();
    CIconCache(const CIconCache&) = delete;
    CIconCache& operator=(const CIconCache&) = delete;

    static CIconCache* Instance();

    // The picture with these keys, asked for when new. Each call makes the
    // caller a holder of the picture until it calls ReleaseImage.
    CZVImage* GetImage(const CZVString& name, COLORREF colour1, COLORREF colour2, int kind, int extraKey,
                       int sentValue);
    void ReleaseImage(CZVImage* image);

    CGatewayIcon* GetIcon(const CZVString& name);

    // Forgets every picture and icon (pictures still held are freed by their
    // last holder's release).
    void Clear();
    // Frees the pictures marked purgeable that nobody holds.
    void PurgeImages();

private:
    friend struct CIconCacheTestPeer;

    struct ImageEntry {
        std::unique_ptr<CZVImage> image;
        int holders = 0;
    };

    CGatewayIcon* FindIcon(const CZVString& name) const;
    // Keeps the icon, unless one of its name is there.
    void AddIcon(std::unique_ptr<CGatewayIcon> icon);
    static void DropUnheld(std::vector<ImageEntry>& entries, bool onlyPurgeable);

    CZVServer* m_server;
    std::vector<ImageEntry> m_images;
    std::vector<ImageEntry> m_released;  // cleared from the cache while still held
    std::vector<std::unique_ptr<CGatewayIcon>> m_icons;
};

// A copy of the program cache's icon of that name that draws the cached
// one's data (asked for when new); null without a cache.
std::unique_ptr<CZVIcon> CopyOfCachedIcon(const CZVString& name);
