/*
 * Paints, lights and draws one rounded corner of a bevelled shape on a square surface. Render
 * fixes the look in the fields, then takes a matching surface from the corner store or makes one:
 * Paint lays down the areas and marks the rim pixels, Light recolours the marked ones, and
 * DrawOutlines may add lines on top. Draw later puts the surface on a context. The low two bits of
 * the type choose the corner; types below 4 are a filled disc, the others a square with a hole.
 */
#include "gfx/shadecorner.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "gfx/cornerstore.h"
#include "gfx/dibdc.h"
#include "gfx/shadecolor.h"
#include "gfx/shadepoly.h"
#include "gfx/skinservices.h"
#include "gfx/spanlist.h"
#include "gfx/zvdc.h"
#include "platform/report.h"

namespace {

// Pixels that the lighting pass colours: the rim and its crest line.
enum : uint8_t { kUnlit = 0, kRim = 1, kCrest = 2 };

// Where a corner type's disc centre lies in its square and which way the
// disc opens, with the lighting quadrant of the type.
struct Quarter {
    int cx, cy, dirX, dirY, quadrant;
};

// The hole bit is masked off. Type 1 with size 10 has its centre at (9, 9), opens up and left and
// is lit as quadrant 2.
Quarter QuarterOf(int type, int size) {
    const int last = size - 1;
    switch (type & 3) {
    case 0: return {last, 0, -1, 1, 3};
    case 1: return {last, last, -1, -1, 2};
    case 2: return {0, last, 1, -1, 1};
    default: return {0, 0, 1, 1, 4};
    }
}

// Paints into a square surface and its mark plane together.
class DiscPainter {
public:
    DiscPainter(CDibDC* surface, std::vector<uint8_t>& marks, int size, Quarter q)
        : m_surface(surface), m_marks(marks), m_size(size), m_q(q) {}

    // Points outside the square are dropped. Colour and mark are overwritten together, so the last
    // painter of a pixel also decides whether Light touches it.
    void Set(int col, int row, uint16_t colour, uint8_t mark) {
        if (col < 0 || row < 0 || col >= m_size || row >= m_size) return;
        *m_surface->GetPixelAddress(col, row) = colour;
        m_marks[static_cast<size_t>(row) * m_size + col] = mark;
    }
    void FillRow(int row, uint16_t colour, uint8_t mark) {
        for (int col = 0; col < m_size; ++col) Set(col, row, colour, mark);
    }

    // The quarter disc of the radius: each row's run from the arc to the
    // centre, then the arc itself (only the arc with arcOnly). Runs are
    // recorded in the region when one is given.
    void Disc(int radius, int circleMode, uint16_t fill, uint8_t fillMark, uint16_t outline, uint8_t outlineMark,
              bool arcOnly, CSpanList* region) {
        // A rim as wide as the square gives an inner radius of -1, and then there is no disc to
        // paint.
        if (radius < 0) return;
        CPointList arc;
        BuildCornerOutline(&arc, radius, false, circleMode);
        if (!arcOnly) {
            // The farthest outline point of each row, as a row can hold several; -1 marks a row
            // without one.
            std::vector<int> widest(static_cast<size_t>(radius) + 2, -1);
            for (int i = 0; i < arc.GetCount(); ++i) {
                const int py = arc.GetY(i);
                if (py >= 0 && py < static_cast<int>(widest.size())) widest[py] = std::max(widest[py], arc.GetX(i));
            }
            for (int py = 0; py < static_cast<int>(widest.size()); ++py) {
                if (widest[py] < 0) continue;
                const int row = m_q.cy + m_q.dirY * py;
                // With cx = 9, dirX = -1 and a widest offset of 6, far is 3: columns 3 to 9 are
                // filled and the region gets a run of 7.
                const int far = m_q.cx + m_q.dirX * widest[py];
                for (int col = std::min(m_q.cx, far); col <= std::max(m_q.cx, far); ++col)
                    Set(col, row, fill, fillMark);
                if (region && row >= 0 && row < m_size) {
                    const int left = std::max(std::min(m_q.cx, far), 0);
                    const int right = std::min(std::max(m_q.cx, far), m_size - 1);
                    region->Add(left, row, right - left + 1);
                }
            }
        }
        for (int i = 0; i < arc.GetCount(); ++i)
            Set(m_q.cx + m_q.dirX * arc.GetX(i), m_q.cy + m_q.dirY * arc.GetY(i), outline, outlineMark);
    }

private:
    CDibDC* m_surface;
    std::vector<uint8_t>& m_marks;
    int m_size;
    Quarter m_q;
};

}  // namespace

CShadeCorner::CShadeCorner(int type, int size, int x, int y, int circleFlags)
    : CPlacedShade(kCorner, x, y), m_type(type & 7), m_circleFlags(circleFlags), m_size(size) {}

CShadeCorner::~CShadeCorner() {
    // Gives back the use that Render counted when it took the stored surface.
    if (m_cached) m_cached->RemoveUser();
}

// The fields that decide the pixels, shared by Matches and LookHash so that equal looks hash
// alike. A new field that changes the painting belongs here too. The place is left out, and so is
// swapped, which Render has already applied to the two colours.
auto CShadeCorner::Look() const {
    return std::tie(m_type, m_face, m_back, m_rim, m_size, m_circleFlags, noOuterFill, noInnerFill, innerOutline,
                    outerOutline, m_raised, m_depth, m_curve, m_styleOutlines);
}

bool CShadeCorner::Matches(const CShadeCorner& other) const { return Look() == other.Look(); }

size_t CShadeCorner::LookHash() const {
    return std::apply(
        [](const auto&... fields) {
            size_t hash = 0;
            ((hash = hash * 31 + std::hash<std::decay_t<decltype(fields)>>{}(fields)), ...);
            return hash;
        },
        Look());
}

std::unique_ptr<CShadeCorner> CShadeCorner::Clone() const {
    auto copy = std::make_unique<CShadeCorner>(m_type, m_size, m_x, m_y, m_circleFlags);
    copy->swapped = swapped;
    copy->innerOutline = innerOutline;
    copy->outerOutline = outerOutline;
    copy->noOuterFill = noOuterFill;
    copy->noInnerFill = noInnerFill;
    copy->m_rim = m_rim;
    copy->m_face = m_face;
    copy->m_back = m_back;
    copy->m_raised = m_raised;
    copy->m_depth = m_depth;
    copy->m_curve = m_curve;
    copy->m_styleOutlines = m_styleOutlines;
    // The copy gets a surface of its own and is not counted as a user of a stored corner.
    if (m_surface) copy->m_surface = m_surface->Clone();
    return copy;
}

void CShadeCorner::Render(COLORREF face, COLORREF back, int rimWidth, bool raised, CDibDC* target) {
    if (m_surface) {
        ReportAssert("shadecorner", 133, AssertReach::kGateway);
        return;
    }
    if (m_size <= 0) return;
    if (swapped) std::swap(face, back);
    m_face = face;
    m_back = back;
    m_rim = rimWidth;
    m_raised = raised;
    // The lighting depends on these globals, so their values become part of the look.
    m_depth = GetShadeDepth();
    m_curve = GetShadeCurve();
    m_styleOutlines = (Skins().GetStyleFlags() & kStyleOutlines) != 0;

    CCornerStore* cache = CCornerStore::Instance();
    if (std::shared_ptr<CShadeCorner> found = cache ? cache->FindShape(this) : nullptr) {
        // With a target the stored picture is only copied there; this corner keeps no surface, and
        // a later Draw does nothing.
        if (target) {
            target->TransparentBlt(m_x, m_y, found->m_surface.get(), 0, 0, m_size, m_size, kTransparent565);
            return;
        }
        // Counted here and released in the destructor; the pixels are shared, not copied.
        found->AddUser();
        m_surface = found->m_surface;
        m_cached = std::move(found);
        return;
    }
    m_surface = std::make_shared<CDibDC>(m_size, m_size, 0, 0, 0);
    std::vector<uint8_t> marks(static_cast<size_t>(m_size) * m_size, kUnlit);
    Paint(m_surface.get(), marks);
    if (m_rim >= 1) {
        Light(m_surface.get(), marks);
        // Outlines come last, because Light replaces the colour of each marked pixel.
        if (!m_raised && m_styleOutlines) DrawOutlines(m_surface.get());
    }
    if (cache) cache->AddShape(this);
    if (target) target->TransparentBlt(m_x, m_y, m_surface.get(), 0, 0, m_size, m_size, kTransparent565);
}

void CShadeCorner::Paint(CDibDC* surface, std::vector<uint8_t>& marks) const {
    const Quarter q = QuarterOf(m_type, m_size);
    DiscPainter paint(surface, marks, m_size, q);
    const uint16_t face = ToRgb565(m_face), back = ToRgb565(m_back);
    const uint16_t rimColour = ToRgb565(MakeColor(255, 0, 0));  // as drawn before lighting
    const uint16_t crestColour = ToRgb565(MakeColor(200, 0, 0));
    // Size 10 with a rim of 3 gives radii 9 and 6, which leaves a ring three pixels wide.
    const int outer = m_size - 1, inner = m_size - 1 - m_rim;
    CSpanList* region = surface->NewRegion();

    if (m_type < 4) {
        const uint16_t fill = noInnerFill ? kTransparent565 : face;
        for (int row = 0; row < m_size; ++row) paint.FillRow(row, kTransparent565, kUnlit);
        if (m_rim <= 0) {
            paint.Disc(outer, m_circleFlags, fill, kUnlit, fill, kUnlit, false, region);
        } else if (m_rim == 1) {
            paint.Disc(outer, m_circleFlags, fill, kUnlit, crestColour, kCrest, false, region);
        } else {
            // The larger disc goes first: the crest line covers its edge, and the inner disc then
            // replaces the middle with the fill.
            paint.Disc(outer, m_circleFlags, rimColour, kRim, rimColour, kRim, false, region);
            paint.Disc(outer, m_circleFlags, 0, kUnlit, crestColour, kCrest, true, nullptr);
            paint.Disc(inner, m_circleFlags, fill, kUnlit, fill, kUnlit, false, nullptr);
        }
        return;
    }
    for (int row = 0; row < m_size; ++row) paint.FillRow(row, noOuterFill ? kTransparent565 : face, kUnlit);
    paint.Disc(outer, m_circleFlags, rimColour, kRim, rimColour, kRim, false, nullptr);
    const uint16_t hole = noInnerFill ? kTransparent565 : back;
    // Only the hole and the rows added below go into the region, not the whole rim disc.
    paint.Disc(inner, 0, hole, kUnlit, hole, kUnlit, false, region);
    if (m_rim > 1) paint.Disc(m_size - m_rim, 2, 0, kUnlit, crestColour, kCrest, true, nullptr);
    // These types have their arc at the top of the square. With size 10 and a rim of 3 they add
    // rows 0 to 2, the others rows 7 to 9.
    const bool top = m_type == 5 || m_type == 6;
    const int first = top ? 0 : std::max(m_size - m_rim, 0);
    const int last = top ? std::min(m_rim, m_size) : m_size;
    for (int row = first; row < last; ++row) region->Add(0, row, m_size);
}

void CShadeCorner::Light(CDibDC* surface, const std::vector<uint8_t>& marks) const {
    const Quarter q = QuarterOf(m_type, m_size);
    CShadeColor colour;
    // Places the peak of the height: size 10 and rim 3 put it at radius 6 for a filled disc, just
    // inside the rim, and at radius 10 for a hole, just outside it.
    colour.Set(ToRgb565(m_face), m_type < 4 ? m_size - m_rim : m_size - 1, m_rim, m_type >= 4);
    const int last = m_size - 1;
    for (int row = 0; row < m_size; ++row)
        for (int col = 0; col < m_size; ++col) {
            const uint8_t mark = marks[static_cast<size_t>(row) * m_size + col];
            if (mark == kUnlit) continue;
            const int a = (q.cx == last) ? col - last : col;
            const int b = (q.cy == last) ? row - last : row;
            // m_raised chooses rounded or flat lighting independently of the type, which chooses
            // disc or hole.
            const int kind = mark == kCrest ? 1 : (m_raised ? 0 : 2);
            *surface->GetPixelAddress(col, row) = colour.Shade(q.quadrant, a, b, kind);
        }
}

void CShadeCorner::DrawOutlines(CDibDC* surface) const {
    if (ToRgb565(m_back) == kTransparent565) return;
    const Quarter q = QuarterOf(m_type, m_size);
    auto outline = [&](int radius, int reverse) {
        CPointList arc;
        BuildCornerOutline(&arc, radius, false, m_circleFlags & 0x23);
        // Each run of points along a row becomes one straight shaded segment.
        for (int i = 0; i < arc.GetCount();) {
            int j = i;
            while (j + 1 < arc.GetCount() && arc.GetY(j + 1) == arc.GetY(i)) ++j;
            // A run from column 9 to 6 has the step -1 and is drawn with the signed length -4,
            // both ends included.
            const int from = q.cx + q.dirX * arc.GetX(i);
            const int to = q.cx + q.dirX * arc.GetX(j);
            const int step = to >= from ? 1 : -1;
            surface->DrawShadedLine(from, q.cy + q.dirY * arc.GetY(i), step * (std::abs(to - from) + 1), 0, reverse,
                                    &m_back, 1);
            i = j + 1;
        }
    };
    // innerOutline follows the outer radius of the rim, and outerOutline the inner one.
    if (innerOutline) outline(m_size - 1, 0);
    if (outerOutline) outline(m_size - 1 - m_rim, 1);
}

void CShadeCorner::Draw(CZVDC* dc, int mode, const std::vector<CZVRect>* /*clips*/) {
    if (!dc || !m_surface) return;
    const bool sunken = m_type >= 4;
    const uint16_t key = sunken && mode == kShadeTextured ? ToRgb565(m_back) : kTransparent565;
    int screenY = 0;
    const int screenX = DevicePosition(dc, &screenY);
    CSkinServices& skins = Skins();
    if (mode == kShadeSkinned) {
        if (sunken ? !noInnerFill : !noOuterFill) m_surface->ClearRegion();
        skins.DrawWithSkin(dc, m_surface.get(), screenX, screenY, m_x, m_y, m_size, m_size, 0);
        return;
    }
    if (mode == kShadeTextured && dc->AllowsThemedFills()) {
        // The texture goes on a copy, because the surface may be shared with the store and can be
        // drawn again.
        std::unique_ptr<CDibDC> copy(m_surface->Clone());
        skins.DrawSkinRect(copy.get(), screenX, screenY, copy->GetRegion(), 8);
        skins.DrawImage(dc, copy.get(), m_x, m_y, m_size, m_size, key);
        return;
    }
    skins.DrawImage(dc, m_surface.get(), m_x, m_y, m_size, m_size, key);
}

// Moves the corner to its mirrored place in an area of the given size and picks the matching type:
// x = 5, size 10 and width 100 give 85, and type 1 becomes 2. A surface already rendered is not
// repainted.
void CShadeCorner::Mirror(bool flipX, bool flipY, int width, int height) {
    const int sunken = m_type & 4;
    int corner = m_type & 3;
    if (flipX) {
        m_x = width - m_size - m_x;
        corner = 3 - corner;  // 0 <-> 3, 1 <-> 2
    }
    if (flipY) {
        m_y = height - m_size - m_y;
        corner ^= 1;  // 0 <-> 1, 2 <-> 3
    }
    m_type = sunken | corner;
}

// Switches between disc and hole at the same corner, 1 to 5 or 6 to 2. Pixels already rendered
// stay as they are.
void CShadeCorner::Toggle(bool flipSwapped) {
    if (flipSwapped) swapped = !swapped;
    m_type = m_type + 4 > 7 ? m_type - 4 : m_type + 4;
}
