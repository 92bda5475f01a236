#pragma once
// Rendered pictures kept for reuse: button faces under a caller's key, and
// the shaded corners, whose pictures are held within a byte budget.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gfx/cornerstore.h"

class CDibDC;

class CBitmapCache : public CCornerStore {
public:
    // Corner pictures above this many bytes evict corners that no shape uses.
    static constexpr int64_t kShapeBudget = 500000;

    // The first cache made becomes the program's one (Instance).
    CBitmapCache();
    ~CBitmapCache() override;
    CBitmapCache(const CBitmapCache&) = delete;
    CBitmapCache& operator=(const CBitmapCache&) = delete;

    // The program's cache, null while there is none.
    static CBitmapCache* Instance();

    // Keeps the picture under the key; a null picture is not kept.
    void AddWindowBitmap(std::unique_ptr<CDibDC> picture, uintptr_t key);
    // The picture of the first entry with the key, or null.
    CDibDC* FindWindowBitmap(uintptr_t key) const;

    // The first cached corner that matches the shape's look, or null. A
    // corner that shares it holds it so: an entry that the cache lets go of
    // while corners still draw with it lives on until the last of them ends.
    std::shared_ptr<CShadeCorner> FindShape(const CShadeCorner* shape) const override;
    // Keeps a copy of the rendered corner, then evicts the oldest unused
    // corners while the pictures exceed the budget.
    void AddShape(const CShadeCorner* shape) override;

    // Empties the bitmap entries, and with alsoShapes the corners (those in
    // use are no longer found, and end with their last user).
    void Clear(bool alsoShapes);

private:
    friend struct CBitmapCacheTestPeer;

    struct Entry {
        uintptr_t key;
        std::unique_ptr<CDibDC> picture;
    };
    static int64_t PictureBytes(const CShadeCorner& shape);

    std::vector<Entry> m_bitmaps;
    // Removes the corner from the index by look.
    void Unindex(const std::shared_ptr<CShadeCorner>& shape);

    std::vector<std::shared_ptr<CShadeCorner>> m_shapes;  // oldest first
    // The same corners by the hash of their look: a page asks for a corner
    // at every button it shades, among many cached ones.
    std::unordered_multimap<size_t, std::shared_ptr<CShadeCorner>> m_shapesByLook;
    int64_t m_shapeBytes = 0;
};
