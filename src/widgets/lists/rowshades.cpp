/*
 * Searches the kept shades in order and renders one on a miss; a failed one is not stored, so the
 * next call tries again.
 */
#include "widgets/lists/rowshades.h"

CDibDC* CRowShades::Get(COLORREF colour, int level, int width, int height) {
    for (Shade& shade : m_shades)
        if (shade.colour == colour && shade.level == level && shade.width == width && shade.height == height)
            return shade.image.get();
    if (width <= 0 || height <= 0) return nullptr;
    auto image = std::make_unique<CDibDC>(width, height, 0, 0, false);
    if (!image->GetBits()) return nullptr;
    image->FillGlassGradient(colour, static_cast<float>(level * 0.1));
    m_shades.push_back(Shade{colour, level, width, height, std::move(image)});
    // The image has its own allocation, so this pointer survives growth of the vector.
    return m_shades.back().image.get();
}
