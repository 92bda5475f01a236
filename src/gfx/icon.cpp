/*
 * Builds, shares and draws icons made of filled shapes or of a decoded picture. Draw first makes
 * sure the data has been asked for, fits the bounds into the box, then renders shapes or a scaled
 * picture through a small list of finished surfaces keyed by size, colours, flags and skin style.
 * A copy linked to a source waits in that source's list; when FillCopies hands over the data, the
 * link is cut and the window that tried to draw the copy is repainted. The two sides hold plain
 * pointers to each other, so each must unhook itself before it goes. Colour 0 in a shape means a
 * hole that shows the background.
 */
#include <cstdint>

#include "gfx/icon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gfx/alphadibdc.h"
#include "gfx/dibdc.h"
#include "gfx/gifdecode.h"
#include "gfx/jpegdecode.h"
#include "gfx/picturelimits.h"
#include "gfx/pngdecode.h"
#include "gfx/skinservices.h"
#include "platform/report.h"
#include "platform/serviceslot.h"

namespace {

// The base class itself serves as default, and its RepaintOwner does nothing, so callers of
// IconHost need no null test.
CIconHost g_defaultHost;
platform::ServiceSlot<CIconHost> g_host;

// The 8-bit alpha of a JPEG icon pixel: light, unsaturated pixels fade.
uint8_t JpegAlpha(uint16_t p) {
    // The channels are widened to 0..248 (red and blue) and 0..252 (green). The spread s sums
    // their distances from the mean m. White 0xFFFF gives 248, 252, 248, so m = 249, s = 5 and
    // alpha 255 + 5 - 249 = 11, nearly clear. Pure red has m = 82, fails the m > 128 test and
    // stays at 255. Where the formula applies, s is below m, so the result fits a byte.
    const int r = (p >> 11) * 8, g = ((p >> 5) & 63) * 4, b = (p & 31) * 8;
    const int m = (r + g + b) / 3;
    const int s = std::abs(m - r) + std::abs(m - g) + std::abs(m - b);
    return static_cast<uint8_t>(s < 128 && m > 128 ? 255 + s - m : 255);
}

// Changes the alpha in place, 255 becoming 63, so calling it twice on one surface fades it twice.
// A surface without alpha is left as it is.
void QuarterAlpha(CDibDC* image) {
    uint8_t* alpha = image->GetAlpha();
    if (!alpha) return;
    const size_t n = static_cast<size_t>(image->GetWidth()) * image->GetHeight();
    for (size_t i = 0; i < n; ++i) alpha[i] >>= 2;
}

// A stock drawing: shape records in icon units.
struct StockShape {
    int type;
    CZVRect rect;
    int param = 0;
    bool hole = false;
};

// Later records paint over earlier ones, so their order matters. An unknown type gives an empty
// list, hence an icon without shapes.
std::vector<StockShape> StockShapes(int type) {
    const CZVRect M = RectFromCorners(25, 0, 74, 49);
    const CZVRect L = RectFromCorners(0, 0, 49, 49), R = RectFromCorners(50, 0, 99, 49);
    using S = CIconShape;
    switch (type) {
    case kStockPlay:
    case kStockRight: return {{S::kTriangleRight, M}};
    case kStockStop: return {{S::kRect, M}};
    case kStockPause: return {{S::kRect, RectFromCorners(17, 0, 41, 49)}, {S::kRect, RectFromCorners(58, 0, 82, 49)}};
    case kStockLeft: return {{S::kTriangleLeft, M}};
    case kStockUp: return {{S::kTriangleUp, M}};
    case kStockDown: return {{S::kTriangleDown, M}};
    case kStockFastForward: return {{S::kTriangleRight, L}, {S::kTriangleRight, R}};
    case kStockRewind: return {{S::kTriangleLeft, L}, {S::kTriangleLeft, R}};
    case kStockNext:
        return {{S::kRect, RectFromCorners(94, 0, 99, 49)},
                {S::kTriangleRight, RectFromCorners(0, 0, 43, 49)},
                {S::kTriangleRight, RectFromCorners(44, 0, 81, 49)}};
    case kStockPrevious:
        return {{S::kRect, RectFromCorners(0, 0, 5, 49)},
                {S::kTriangleLeft, RectFromCorners(6, 0, 49, 49)},
                {S::kTriangleLeft, RectFromCorners(50, 0, 87, 49)}};
    case kStockRecord: return {{S::kEllipse, M}};
    case kStockPower:
        // A disc, a smaller disc cut out of it to leave a ring, a slot cut through the ring's top,
        // and last the stroke inside that slot. Moving the stroke before the slot would erase it.
        return {{S::kEllipse, RectFromCorners(29, 9, 69, 49)},
                {S::kEllipse, RectFromCorners(39, 19, 59, 39), 0, true},
                {S::kRect, RectFromCorners(44, 0, 54, 29), 0, true},
                {S::kRect, RectFromCorners(47, 3, 52, 26)}};
    case kStockEject:
        return {{S::kTriangleUp, RectFromCorners(25, 0, 74, 36)}, {S::kRect, RectFromCorners(25, 42, 74, 49)}};
    case kStockTop:
        return {{S::kRect, RectFromCorners(25, 0, 74, 5)}, {S::kTriangleUp, RectFromCorners(25, 6, 74, 49)}};
    case kStockBottom:
        return {{S::kRect, RectFromCorners(25, 44, 74, 49)}, {S::kTriangleDown, RectFromCorners(25, 0, 74, 43)}};
    case kStockUpDown:
        return {{S::kTriangleUp, RectFromCorners(25, 0, 74, 17)}, {S::kTriangleDown, RectFromCorners(25, 32, 74, 49)}};
    case kStockLeftRight:
        return {{S::kTriangleLeft, RectFromCorners(25, 0, 42, 49)},
                {S::kTriangleRight, RectFromCorners(57, 0, 74, 49)}};
    case kStockPlus: return {{S::kRect, RectFromCorners(25, 19, 74, 31)}, {S::kRect, RectFromCorners(44, 0, 56, 49)}};
    case kStockMinus:
        // The invisible shape repeats the upright of the plus, so both icons have the same bounds
        // and come out at the same scale and place.
        return {{S::kRect, RectFromCorners(25, 19, 74, 31)}, {S::kInvisible, RectFromCorners(44, 0, 56, 49)}};
    case kStockCheck:
        return {{S::kBandDown, RectFromCorners(0, 50, 50, 100), 20},
                {S::kBandUp, RectFromCorners(50, 0, 150, 100), 20}};
    default: return {};
    }
}

}  // namespace

CIconHost& IconHost() { return g_host.InstalledOr(g_defaultHost); }

CIconHost* InstallIconHost(CIconHost* host) { return g_host.Install(host); }

// One cached rendering of an icon and its keys.
class CIconImage {
public:
    CIconImage(int width, int height, COLORREF colour, COLORREF iconColour, unsigned flags,
               std::unique_ptr<CDibDC> image);
    virtual ~CIconImage();

    // The skin style is not compared here; FindImage tests it separately. For shapes w and h are
    // the size of the box, for pictures the size of the scaled picture.
    bool Matches(int w, int h, COLORREF c, COLORREF ic, unsigned f) const {
        return width == w && height == h && colour == c && iconColour == ic && flags == f;
    }

    int width;
    int height;
    COLORREF colour;
    COLORREF iconColour;
    unsigned flags;
    bool skins = false;  // drawn under the skins' style
    std::unique_ptr<CDibDC> image;
};

CIconImage::CIconImage(int width, int height, COLORREF colour, COLORREF iconColour, unsigned flags,
                       std::unique_ptr<CDibDC> image)
    : width(width), height(height), colour(colour), iconColour(iconColour), flags(flags), image(std::move(image)) {}

CIconImage::~CIconImage() = default;

// ---- icon

CZVIcon::CZVIcon() = default;

// Both directions of the link are undone: the source must not fill a deleted icon, and the copies
// must not ask a deleted source.
CZVIcon::~CZVIcon() {
    ClearShapes();
    if (m_source) m_source->RemoveWaiter(this);
    for (CZVIcon* copy : m_waiting) copy->m_source = nullptr;
}

// A copy that still has a source answers for the source, since its own state does not change until
// FillCopies runs.
int CZVIcon::WaitLoaded() { return m_source ? m_source->WaitLoaded() : m_state == kLoaded; }

void CZVIcon::SetSource(CZVIcon* source) {
    if (m_source && m_source != source) m_source->RemoveWaiter(this);
    m_source = source;
    if (source) source->AddWaiter(this);
}

void CZVIcon::AddWaiter(CZVIcon* icon) {
    if (icon) m_waiting.push_back(icon);
}

// Removes every occurrence, so an icon listed more than once leaves no stale pointer behind.
void CZVIcon::RemoveWaiter(CZVIcon* icon) { std::erase(m_waiting, icon); }

// The front is read afresh on each pass because a repaint may change the list. The source link is
// cut before the repaint, so the copy then draws from its own data and keeps its own renderings.
// The repaint comes last, as the copy may be gone afterwards.
void CZVIcon::FillCopies() {
    while (!m_waiting.empty()) {
        CZVIcon* copy = m_waiting.front();
        m_waiting.erase(m_waiting.begin());
        copy->CopyFrom(this);
        copy->m_source = nullptr;
        copy->RepaintOwner();
    }
}

// The self test matters because ClearShapes would otherwise wipe the data about to be copied.
// Shapes and picture are cloned, so later changes to one icon do not reach the other. The source
// link, owner, renderings and m_colour are not taken over.
void CZVIcon::CopyFrom(CZVIcon* other) {
    if (!other || other == this) return;
    ClearShapes();
    m_name = other->m_name;
    for (const auto& shape : other->m_shapes) m_shapes.emplace_back(shape->Clone());
    if (other->m_bitmap) m_bitmap = other->m_bitmap->Clone();
    m_state = other->m_state;
    m_kind = other->m_kind;
}

std::unique_ptr<CZVIcon> CZVIcon::Clone() {
    auto copy = std::make_unique<CZVIcon>();
    copy->CopyFrom(this);
    return copy;
}

// Setting the state to loaded keeps Draw from requesting data. Holes get colour 0, which
// DrawVector leaves out when it lays the shapes over the background.
void CZVIcon::MakeStock(int type, COLORREF colour) {
    ClearShapes();
    m_state = kLoaded;
    for (const StockShape& s : StockShapes(type)) AddShapeFields(s.rect, s.type, s.param, s.hole ? 0 : colour);
}

// Only this icon's own renderings are dropped. Those kept by a source stay, and m_colour as part
// of their key tells copies of different colours apart.
void CZVIcon::SetColor(COLORREF colour) {
    m_renderings.clear();
    for (auto& shape : m_shapes) shape->colour = colour;
    m_colour = colour;
}

// Each sum is capped at 255: 200 + 100 gives 255. Colour 0 is skipped, as brightening a hole would
// turn it into a visible shape.
void CZVIcon::AddToColors(int r, int g, int b) {
    auto add = [](int channel, int amount) { return std::min(channel + amount, 255); };
    m_renderings.clear();
    for (auto& shape : m_shapes) {
        const COLORREF c = shape->colour;
        if (c == 0) continue;
        shape->colour = MakeColor(add(ColorRed(c), r), add(ColorGreen(c), g), add(ColorBlue(c), b));
    }
}

void CZVIcon::AddShape(std::unique_ptr<CIconShape> shape) {
    if (!shape) return;
    m_renderings.clear();
    m_shapes.push_back(std::move(shape));
}

void CZVIcon::AddShapeFields(CZVRect rect, int type, int param, COLORREF colour) {
    AddShape(std::make_unique<CIconShape>(CIconShape{rect, type, param, colour}));
}

void CZVIcon::ClearShapes() {
    m_renderings.clear();
    m_shapes.clear();
    m_bitmap.reset();
}

// An icon with no picture or no shapes reports 1 x 1, so that Draw can divide by the size.
CZVRect CZVIcon::GetBounds() const {
    if (m_kind != kVector) {
        if (!m_bitmap) return {0, 0, 1, 1};
        return {0, 0, m_bitmap->GetRequestedWidth(), m_bitmap->GetHeight()};
    }
    if (m_shapes.empty()) return {0, 0, 1, 1};
    // Wide arithmetic: a gateway's shapes may lie anywhere.
    int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (const auto& shape : m_shapes) {
        const CZVRect& r = shape->rect;
        left = std::min<int64_t>(left, r.x);
        top = std::min<int64_t>(top, r.y);
        right = std::max<int64_t>(right, int64_t{r.x} + r.w);
        bottom = std::max<int64_t>(bottom, int64_t{r.y} + r.h);
    }
    // The size may exceed an int even when each edge fits: from -2000000000 to 2000000000 it is
    // 4000000000, which a plain cast would wrap to a negative number. It is held at 2147483647
    // instead.
    auto fit = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return {fit(left), fit(top), fit(right - left), fit(bottom - top)};
}

void CZVIcon::DrawShapes(CDibDC* target, const COLORREF* override, int x, int y, float scale) const {
    for (const auto& shape : m_shapes) {
        // Holes keep colour 0 even under an override. The new colour goes into a temporary shape,
        // so the icon's own shapes are unchanged.
        if (override && shape->colour != 0) {
            CIconShape recoloured = *shape;
            recoloured.colour = *override;
            recoloured.Draw(target, x, y, scale);
        } else {
            shape->Draw(target, x, y, scale);
        }
    }
}

// With x = -3 the copy starts at column 3 of src and column 0 of dst. Width and height are then
// cut to what both surfaces have left; if nothing overlaps they are zero or negative and the loops
// do not run.
void CZVIcon::BlitMasked(CDibDC* dst, CDibDC* src, const COLORREF* tint, int x, int y, uint16_t key) {
    if (!dst || !src) return;
    int sx = 0, sy = 0;
    if (x < 0) {
        sx = -x;
        x = 0;
    }
    if (y < 0) {
        sy = -y;
        y = 0;
    }
    const int w = std::min(src->GetRequestedWidth() - sx, dst->GetRequestedWidth() - x);
    const int h = std::min(src->GetHeight() - sy, dst->GetHeight() - y);
    const uint16_t tinted = tint ? ToRgb565(*tint) : 0;
    for (int row = 0; row < h; ++row) {
        const uint16_t* from = src->GetPixelAddress(sx, sy + row);
        uint16_t* to = dst->GetPixelAddress(x, y + row);
        for (int col = 0; col < w; ++col)
            if (from[col] != key) to[col] = tint ? tinted : from[col];
    }
}

void CZVIcon::Draw(CPaintWindow* owner, CZVDC* dc, COLORREF back, CZVRect box, unsigned flags, const uint8_t* tint) {
    if (!dc) return;
    if (m_source) {
        if (m_source->m_state == kNotRequested) m_source->Request();
        m_source->AskAgainIfUnanswered();
        // Nothing is drawn while the data is on its way. The owner is noted so that RepaintOwner
        // has a window to name once FillCopies has run.
        if (m_source->m_state == kAsked) {
            m_owner = owner;
            return;
        }
    } else if (m_state == kNotRequested) {
        Request();
    } else {
        AskAgainIfUnanswered();
    }
    if (m_state == kAsked) {
        m_owner = owner;
        return;
    }
    // The colours are changed on a clone, leaving the icon itself untouched. The clone starts
    // without renderings, so it cannot pick up an untinted one, and kNoCache saves storing a
    // surface in a list that is about to be destroyed. The null tint ends the recursion after one
    // step.
    if (tint && m_kind == kVector) {
        std::unique_ptr<CZVIcon> tinted(Clone());
        if (!tinted) return;
        tinted->AddToColors(tint[0], tint[1], tint[2]);
        tinted->Draw(owner, dc, back, box, flags | kNoCache, nullptr);
        return;
    }
    const CZVRect bounds = GetBounds();
    // A box side of at least 5 stays positive after the margin is taken off, and positive bounds
    // keep the divisions below valid.
    if (box.w <= 4 || box.h <= 4 || bounds.w <= 0 || bounds.h <= 0) return;
    // Shapes are moved by the negated corner of their bounds: a corner that
    // cannot be negated comes only from a damaged icon, which draws nothing.
    if (bounds.x == INT32_MIN || bounds.y == INT32_MIN) return;
    const int m = m_kind == kVector ? kIconBoxMargin : 0;
    // The smaller ratio wins, so the icon fits both ways and keeps its proportions. Bounds of 100
    // x 50 in a 52 x 52 box with margin 2 give min(50/100, 50/50) = 0.5, so A = 50 and B = 25.
    const float scale = std::min(static_cast<float>(box.w - m) / static_cast<float>(bounds.w),
                                 static_cast<float>(box.h - m) / static_cast<float>(bounds.h));
    const int A = static_cast<int>(scale * static_cast<float>(bounds.w)),
              B = static_cast<int>(scale * static_cast<float>(bounds.h));
    // For shapes, the extra m makes up for the 2 pixel origin used in DrawVector. In the 52 x 52
    // example left is box.x + 26 - 25 - 2 = box.x - 1, and the shapes begin at box.x + 1, one
    // pixel inside the box.
    const int left = box.x + box.w / 2 - A / 2 - m, top = box.y + box.h / 2 - B / 2 - m;
    if (m_kind == kVector)
        DrawVector(dc, back, box, flags, bounds, scale, left, top, A, B);
    else
        DrawBitmap(dc, back, flags, tint, left, top, A, B);
}

void CZVIcon::DrawVector(CZVDC* dc, COLORREF back, CZVRect box, unsigned flags, CZVRect bounds, float scale, int left,
                         int top, int A, int B) {
    // A copy's renderings are kept by its source, shared with the other
    // copies; an icon on its own keeps its renderings itself.
    CZVIcon* keeper = m_source ? m_source : this;
    // The key holds the box size but not its position, so one rendering serves equal boxes
    // anywhere; left and top are worked out anew for each draw.
    if (CDibDC* cached = keeper->FindImage(box.w, box.h, back, m_colour, flags)) {
        Skins().DrawImage(dc, cached, left, top, cached->GetRequestedWidth(), cached->GetHeight(), 0);
        return;
    }
    // Room for the shapes plus a border, rounded down to an even number: A = 50 gives 56 and B =
    // 25 gives 30. S holds the background and the final result, M the shapes alone on 0.
    const int D = (A + 5 + 1) & ~1, E = (B + 5 + 1) & ~1;
    CDibDC S(D, E, 0, 0, false);
    CDibDC M(D, E, 0, 0, false);
    if (!S.GetBits() || !M.GetBits()) return;
    S.FillRect(back, 0, 0, D, E, false);
    M.FillRect(0, 0, 0, D, E, false);
    // Two empty pixels at the left and top leave space for softened edges. The origin is put back
    // once the shapes are drawn.
    M.SetOrigin(2, 2);
    const COLORREF dimmed = ScaleColor(0.9, back);
    DrawShapes(&M, (flags & kDisabled) ? &dimmed : nullptr, -bounds.x, -bounds.y, scale);
    M.SetOrigin(0, 0);
    // Key 0 leaves out both the untouched part of M and the holes, so the background in S shows
    // through there.
    BlitMasked(&S, &M, nullptr, 0, 0, 0);
    if (!(flags & kNoSmoothing)) {
        const uint16_t key = ToRgb565(back);
        // Pixels equal to the background count as empty during smoothing and are set to 0
        // afterwards. With kNoSmoothing this is skipped, and S keeps its background colour.
        S.ReplaceColor(0, key);
        if (Skins().SkinsOn()) {
            // The surface as it was before smoothing tells which pixels were background. These go
            // back to 0 even where SmoothEdges changed them, so the softening remains only on
            // pixels the shapes had covered.
            std::unique_ptr<CDibDC> before(S.Clone());
            S.SmoothEdges(&M);
            for (int row = 0; row < E; ++row) {
                const uint16_t* was = before->GetPixelAddress(0, row);
                uint16_t* p = S.GetPixelAddress(0, row);
                for (int col = 0; col < D; ++col)
                    if (was[col] == key) p[col] = 0;
            }
        } else {
            S.Blur(&key);
            S.ReplaceColor(key, 0);
        }
    }
    Skins().DrawImage(dc, &S, left, top, D, E, 0);
    // Stored under the box size, not D and E, because the lookup at the top happens before those
    // are known. S is a local surface, so the keeper gets a copy.
    if (!(flags & kNoCache)) keeper->AddImageCopy(&S, box.w, box.h, back, m_colour, flags);
}

void CZVIcon::DrawBitmap(CZVDC* dc, COLORREF back, unsigned flags, const uint8_t* tint, int left, int top, int A,
                         int B) {
    if (!m_bitmap || A <= 0 || B <= 0) return;
    // Pictures are looked up in the icon's own list, not the source's, and under icon colour 0,
    // since m_colour does not affect them.
    CDibDC* cached = FindImage(A, B, back, 0, flags);
    // The tint is not part of the cache key, so a tinted picture is not stored. Working on a clone
    // keeps the cached surface untinted.
    if (tint) {
        std::unique_ptr<CDibDC> image(cached ? cached->Clone() : m_bitmap->Scale(A, B, true));
        if (!image) return;
        image->AddRgb(tint[0], tint[1], tint[2]);
        if (flags & kOpaque)
            dc->BitBlt(left, top, image.get(), 0, 0, A, B);
        else
            image->DrawTransparentTo(dc, left, top, A, B, 0);
        return;
    }
    if (!cached) {
        std::unique_ptr<CDibDC> scaled = m_bitmap->Scale(A, B, true);
        if (!scaled) return;
        // An opaque picture is blended onto the background once, before it is stored, so later
        // draws are a plain BitBlt. The disabled fade must come before that blend, as it works on
        // the picture's alpha.
        if (flags & kOpaque) {
            auto onBack = std::make_unique<CDibDC>(A, B, 0, 0, false);
            onBack->FillRect(back, 0, 0, A, B, false);
            if (flags & kDisabled) QuarterAlpha(scaled.get());
            scaled->DrawTransparentTo(onBack.get(), 0, 0, A, B, 0);
            scaled = std::move(onBack);
        }
        // The pointer is taken before ownership moves into the list. It stays valid because
        // AddImage drops the oldest entry before adding this one at the end.
        cached = scaled.get();
        AddImage(std::move(scaled), A, B, back, 0, flags);
    }
    if (flags & kOpaque) {
        dc->BitBlt(left, top, cached, 0, 0, A, B);
    } else if ((flags & kDisabled) && cached->GetAlpha()) {
        // The stored surface keeps its full alpha: it is faded for this draw, then restored from
        // the saved bytes. Otherwise repeated draws would go 255, 63, 15, 3 and the icon would
        // vanish.
        const size_t n = static_cast<size_t>(cached->GetWidth()) * cached->GetHeight();
        std::vector<uint8_t> kept(cached->GetAlpha(), cached->GetAlpha() + n);
        QuarterAlpha(cached);
        cached->DrawTransparentTo(dc, left, top, A, B, 0);
        std::copy(kept.begin(), kept.end(), cached->GetAlpha());
    } else {
        cached->DrawTransparentTo(dc, left, top, A, B, 0);
    }
}

// ---- renderings

CDibDC* CZVIcon::FindImage(int w, int h, COLORREF colour, COLORREF iconColour, unsigned flags) const {
    // With skins on the edges are smoothed, not blurred: a rendering made
    // under one style is not reused under the other.
    const bool skins = Skins().SkinsOn();
    // The surface returned still belongs to the list and is lost when its entry is dropped or the
    // renderings are cleared. A hit does not move the entry, so age since storing, not last use,
    // decides what goes first.
    for (const auto& entry : m_renderings)
        if (entry->Matches(w, h, colour, iconColour, flags) && entry->skins == skins) return entry->image.get();
    return nullptr;
}

// Run before each insertion, so the eleventh rendering pushes out the first and the list stays
// within kMaxRenderings.
void CZVIcon::DropOldestRendering() {
    if (static_cast<int>(m_renderings.size()) >= kMaxRenderings) m_renderings.erase(m_renderings.begin());
}

void CZVIcon::AddImage(std::unique_ptr<CDibDC> image, int w, int h, COLORREF colour, COLORREF iconColour,
                       unsigned flags) {
    if (!image) return;
    DropOldestRendering();
    m_renderings.push_back(std::make_unique<CIconImage>(w, h, colour, iconColour, flags, std::move(image)));
    m_renderings.back()->skins = Skins().SkinsOn();
}

void CZVIcon::AddImageCopy(CDibDC* image, int w, int h, COLORREF colour, COLORREF iconColour, unsigned flags) {
    if (!image || FindImage(w, h, colour, iconColour, flags)) return;
    AddImage(image->Clone(), w, h, colour, iconColour, flags);
}

// The owner is set only by a Draw that had to give up waiting; an icon not drawn in that time asks
// for no repaint.
void CZVIcon::RepaintOwner() {
    if (m_owner) IconHost().RepaintOwner(m_owner);
}

// ---- the data

void CZVIcon::ClearToVector() {
    ClearShapes();
    m_kind = kVector;
}

// The old data goes first and the kind is set at once, so a failed decode leaves a picture icon
// without a picture, for which DrawBitmap draws nothing. Any kind other than kGif and kPng is read
// as JPEG. The state is left to the caller.
void CZVIcon::DecodePicture(int kind, const uint8_t* file, size_t size) {
    ClearShapes();
    m_kind = kind;
    if (!file) return;
    if (kind == kGif) {
        m_bitmap = DecodeGif(file, size, true);
    } else if (kind == kPng) {
        m_bitmap = DecodePng(file, size);
    } else {
        int w = 0, h = 0;
        // The size is read from the file and checked against the limits before a surface of that
        // size is allocated.
        if (!ReadJpegSize(file, size, &w, &h) || !WithinPictureLimits(w, h)) return;
        auto picture = std::make_unique<CAlphaDibDC>(w, h, 0, 0);
        // The pixels are decoded straight into the surface, with GetWidth() as the row length
        // because it may be larger than the picture's own width.
        if (!picture->GetBits() || !DecodeJpeg(file, size, picture->GetBits(), picture->GetWidth(), h, 1)) return;
        for (int row = 0; row < h; ++row) {
            const uint16_t* p = picture->GetPixelAddress(0, row);
            uint8_t* a = picture->GetAlphaAt(0, row);
            // JPEG carries no transparency, so alpha is worked out from each pixel's colour, which
            // makes a white surround almost vanish.
            for (int col = 0; col < picture->GetWidth(); ++col) a[col] = JpegAlpha(p[col]);
        }
        m_bitmap = std::move(picture);
    }
}
