/*
 * Turns a fetched picture into a brightness map and shifts pixels by it, or hands out the picture
 * itself at screen size. SetImage starts a fetch and drops what was made from the previous
 * picture; Prepare, which the drawing calls run first, builds the map once and then releases the
 * picture. Apply, ApplySpans and FillRect clip their area and pass rows or columns to ModulateRun.
 * In skin mode no map is ever made, so these three draw nothing. SetScreenSize belongs before the
 * first Prepare, because a finished map is not stretched again.
 */
#include "gfx/texture.h"

#include <algorithm>
#include <utility>

#include "gfx/dibdc.h"
#include "platform/report.h"

namespace {

// The picture's brightness of one pixel.
int Brightness(uint16_t p) {
    // Pure black counts as a very dark green: 0x0080 gives 16 / 3 = 5 instead of 0.
    if (p == 0) p = 0x0080;
    return (((p >> 3) & 0xFC) + (p >> 11) * 8 + (p & 0x1F) * 8) / 3;
}

}  // namespace

// A cached rendering of a texture, kept under two keys.
class CTexturePiece {
public:
    CTexturePiece(int key1, int key2, std::unique_ptr<CDibDC> surface);
    virtual ~CTexturePiece();

    std::unique_ptr<CDibDC> surface;
    int key1;
    int key2;
};

CTexturePiece::CTexturePiece(int key1, int key2, std::unique_ptr<CDibDC> surface)
    : surface(std::move(surface)), key1(key1), key2(key2) {}

CTexturePiece::~CTexturePiece() = default;

CTexture::CTexture(PictureFetch fetch, int mode) : m_fetch(std::move(fetch)), m_mode(mode) {
    // Entry i holds i - 256 limited to 10..255, so Modulate can add and limit in one lookup. Its
    // highest index is 255 + 81 + 255 = 591, within the table.
    for (int i = 0; i < 768; ++i) m_clamp[i] = static_cast<uint8_t>(std::clamp(i - 256, 10, 255));
}

// Defined here, where CTexturePiece is complete: the header only declares it, and destroying the
// pieces needs the full type.
CTexture::~CTexture() { ClearPieces(); }

void CTexture::SetScreenSize(int width, int height) {
    m_screenWidth = std::max(width, 0);
    m_screenHeight = std::max(height, 0);
}

void CTexture::SetImage(const CZVString& name) {
    if (static_cast<const CZVString&>(m_name).CompareNoCase(name) == 0 && m_image && !m_map.empty()) return;
    m_image.reset();
    m_map.clear();
    m_mapWidth = m_mapHeight = 0;
    // A new picture gets its own blocking fetch, whatever happened to the last one.
    m_fetchFailed = 0;
    ClearPieces();
    m_name = name;
    if (name.IsEmpty()) return;
    if (m_fetch) m_image = m_fetch(name);
}

CDibDC* CTexture::Fetch(int w, int h) {
    if (!m_image) return nullptr;
    // Once a blocking fetch has come back empty, paints only take a picture
    // that arrived through the main loop's polls since.
    if (m_fetchFailed && m_image->GetWidth() == 0) return nullptr;
    CDibDC* picture = m_image->GetDib(nullptr, w, h);
    if (!picture) m_fetchFailed = 1;
    return picture;
}

// Skin mode asks for the picture on each call. Luminance mode needs it only until the map exists;
// from then on the map alone answers.
int CTexture::Prepare() {
    if (!m_image && m_map.empty()) return 0;
    if (m_mode == kSkin) return GetScreenImage() != nullptr;
    if (!m_map.empty()) return 1;
    const bool firstFetch = !m_fetchFailed;
    CDibDC* picture = Fetch(-1, -1);
    if (!picture && firstFetch) {
        // The first failure earns one immediate second try. The flag has to be cleared for it, or
        // Fetch would return at once while the picture has no width; a second failure sets it
        // again.
        m_fetchFailed = 0;
        picture = Fetch(-1, -1);
    }
    if (!picture) return 0;
    MakeMap(picture);
    m_image.reset();
    StretchMap();
    return 1;
}

CDibDC* CTexture::GetScreenImage() {
    return Fetch(m_screenWidth > 0 ? m_screenWidth : -1, m_screenHeight > 0 ? m_screenHeight : -1);
}

// Centres the map on the picture's mean brightness, so that the texture as a whole neither
// lightens nor darkens. With a mean of 100, a pixel of brightness 120 is stored as 120 - 100 + 175
// = 195, which later adds 20 to each channel.
void CTexture::MakeMap(CDibDC* picture) {
    const int w = picture->GetRequestedWidth(), h = picture->GetHeight();
    m_map.assign(static_cast<size_t>(w) * h, 0);
    m_mapWidth = w;
    m_mapHeight = h;
    int64_t sum = 0;
    for (int y = 0; y < h; ++y) {
        const uint16_t* row = picture->GetPixelAddress(0, y);
        for (int x = 0; x < w; ++x) sum += Brightness(row[x]);
    }
    const int mean = w * h > 0 ? static_cast<int>(sum / (int64_t{w} * h)) : 0;
    for (int y = 0; y < h; ++y) {
        const uint16_t* row = picture->GetPixelAddress(0, y);
        uint8_t* out = &m_map[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x)
            out[x] = static_cast<uint8_t>(std::clamp(Brightness(row[x]) - mean + kNeutral, 0, 255));
    }
}

void CTexture::StretchMap() {
    const int W = m_screenWidth, H = m_screenHeight;
    // A map that covers the screen both ways keeps its size; one too small in either direction is
    // resampled to the screen size in both.
    if (W <= 0 || H <= 0 || (m_mapWidth >= W && m_mapHeight >= H)) return;
    std::vector<uint8_t> stretched(static_cast<size_t>(W) * H);
    for (int j = 0; j < H; ++j) {
        // Nearest-neighbour sampling: with 100 map rows on 400 screen rows, row 399 reads 399 *
        // 100 / 400 = 99. The product is taken in 64 bits so that it cannot overflow.
        const int sy = std::min(static_cast<int>(int64_t{j} * m_mapHeight / H), m_mapHeight - 1);
        const uint8_t* from = &m_map[static_cast<size_t>(sy) * m_mapWidth];
        uint8_t* to = &stretched[static_cast<size_t>(j) * W];
        for (int i = 0; i < W; ++i)
            to[i] = from[std::min(static_cast<int>(int64_t{i} * m_mapWidth / W), m_mapWidth - 1)];
    }
    m_map = std::move(stretched);
    m_mapWidth = W;
    m_mapHeight = H;
}

uint16_t CTexture::Modulate(uint16_t p, uint8_t t) const {
    // The offset 81 is 256 - kNeutral, so clamp[c] is c + t - 175 limited to 10..255: c = 100
    // under t = 200 gives 125. The lower limit holds at kNeutral too, where a channel below 10
    // becomes 10.
    const uint8_t* clamp = &m_clamp[t + 81];
    return kRedTo565[clamp[PixelRed(p)]] | kGreenTo565[clamp[PixelGreen(p)]] | kBlueTo565[clamp[PixelBlue(p)]];
}

// Positions beyond the map repeat its edge value. The map must not be empty, which the drawing
// methods check before they get here.
uint8_t CTexture::MapAt(int x, int y) const {
    x = std::clamp(x, 0, m_mapWidth - 1);
    y = std::clamp(y, 0, m_mapHeight - 1);
    return m_map[static_cast<size_t>(y) * m_mapWidth + x];
}

void CTexture::ModulateRun(const uint16_t* from, uint16_t* to, int n, int mx, int my, int step, bool vertical) const {
    uint16_t lastIn = 0, lastOut = 0;
    // No map value is -1, so the first pixel is computed rather than taken from the initial
    // lastOut.
    int lastT = -1;
    for (int k = 0; k < n; ++k) {
        const uint16_t p = from[static_cast<ptrdiff_t>(k) * step];
        const uint8_t t = vertical ? MapAt(mx, my + k) : MapAt(mx + k, my);
        // Runs of one pixel over one map value reuse the result.
        if (p != lastIn || t != lastT) {
            lastIn = p;
            lastT = t;
            lastOut = Modulate(p, t);
        }
        // Written only after its source was read, so from and to may be the same run, as in
        // ApplySpans and FillRect.
        to[static_cast<ptrdiff_t>(k) * step] = lastOut;
    }
}

void CTexture::Apply(CDibDC* src, CDibDC* dst, int texX, int texY, const CZVRect* clip) {
    if (!src || !dst || !Prepare() || m_map.empty()) return;
    CZVRect area(0, 0, src->GetRequestedWidth(), src->GetHeight());
    if (clip) area = *clip;
    // The map stays aligned with the area's top-left however it is cut.
    const int mapX = texX - area.x, mapY = texY - area.y;
    // Cutting the area moves the map start along with it: with area.x = -5 and texX = 100, mapX is
    // 105 and column 0 reads map column 105.
    const int left = std::max(area.x, 0), top = std::max(area.y, 0);
    const int right = std::min({area.x + area.w, src->GetRequestedWidth(), dst->GetRequestedWidth()});
    const int bottom = std::min({area.y + area.h, src->GetHeight(), dst->GetHeight()});
    if (right <= left || bottom <= top) return;
    if (bottom - top >= 600) ReportAssert("TEXTURE", 283, AssertReach::kGateway);
    for (int y = top; y < bottom; ++y)
        ModulateRun(src->GetPixelAddress(left, y), dst->GetPixelAddress(left, y), right - left, mapX + left,
                    std::max(mapY + y, 0), 1, false);
}

void CTexture::ApplySpans(CDibDC* surface, int x, int y, const CSpanList* spans) {
    if (!surface || !spans || !Prepare() || m_map.empty()) return;
    const int width = surface->GetRequestedWidth(), height = surface->GetHeight();
    const bool vertical = spans->IsVertical();
    const int step = surface->GetParentRowLength();
    for (int i = 0; i < spans->GetCount(); ++i) {
        const int sx = spans->GetX(i), sy = spans->GetY(i);
        const int mx = x + sx, my = y + sy;
        // A span that starts outside the surface or the map is skipped whole, not trimmed at its
        // start; only its far end is cut, below.
        if (sx < 0 || sy < 0 || mx < 0 || my < 0 || sx >= width || sy >= height || mx >= m_mapWidth ||
            my >= m_mapHeight)
            continue;
        int n = spans->GetLength(i);
        n = vertical ? std::min({n, height - sy, m_mapHeight - my}) : std::min({n, width - sx, m_mapWidth - mx});
        uint16_t* p = surface->GetPixelAddress(sx, sy);
        ModulateRun(p, p, n, mx, my, vertical ? step : 1, vertical);
    }
}

void CTexture::FillRect(CZVDC* dc, int x, int y, int w, int h, COLORREF colour) {
    if (!dc || w <= 0 || h <= 0 || !Prepare() || m_map.empty()) return;
    int screenX = 0, screenY = 0;
    // The map is read by screen position, so neighbouring fills join without a seam.
    dc->GetDeviceOrigin(&screenX, &screenY);
    screenX += x;
    screenY += y;
    const uint16_t pixel = ToRgb565(colour);
    auto fill = [&](CDibDC* area, int dx, int dy) {
        for (int row = 0; row < area->GetHeight(); ++row) {
            uint16_t* p = area->GetPixelAddress(0, row);
            std::fill(p, p + area->GetRequestedWidth(), pixel);
            ModulateRun(p, p, area->GetRequestedWidth(), screenX + dx, screenY + dy + row, 1, false);
        }
    };
    // A pixel surface is filled in place through a view; other contexts get a temporary picture
    // that is blitted.
    if (auto* surface = dynamic_cast<CDibDC*>(dc); surface && dc->IsPixelSurface()) {
        int ox = 0, oy = 0;
        dc->GetOrigin(&ox, &oy);
        if (!surface->IntersectsRect(x + ox, y + oy, w, h)) return;
        int dx = 0, dy = 0;
        CDibDC view(surface, x + ox, y + oy, w, h, &dx, &dy);
        // dx and dy from the view also shift the map start.
        fill(&view, dx, dy);
        return;
    }
    CDibDC area(w, h, 0, 0, false);
    fill(&area, 0, 0);
    dc->BitBltAll(&area, x, y);
}

// The surface stays owned by the texture: the pointer holds until ClearPieces, which SetImage also
// calls. Adding pieces does not move it.
CDibDC* CTexture::FindPiece(int key1, int key2) {
    for (const auto& piece : m_pieces)
        if (piece->key1 == key1 && piece->key2 == key2) return piece->surface.get();
    return nullptr;
}

int CTexture::AddPiece(int key1, int key2, std::unique_ptr<CDibDC> surface) {
    if (FindPiece(key1, key2)) {
        ReportAssert("TEXTURE", 545, AssertReach::kGateway);
        return 0;
    }
    m_pieces.push_back(std::make_unique<CTexturePiece>(key1, key2, std::move(surface)));
    return 1;
}

void CTexture::ClearPieces() { m_pieces.clear(); }
