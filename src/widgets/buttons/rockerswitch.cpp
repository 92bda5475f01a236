/*
 * Draws a row or column of segments so that they look like one continuous switch. Each segment
 * asks RenderSegment for its face, which is cut out of a hidden button as large as the whole
 * switch. Grooves, the cut-out and the decoration of a derived class are then laid on the
 * segment's own surface, in that order. The hidden button's two faces are shared by all segments,
 * so gloss is added to each of them only once.
 */
#include "widgets/buttons/rockerswitch.h"

#include <algorithm>
#include <memory>

#include "gfx/dibdc.h"
#include "gfx/shadecolor.h"
#include "gfx/shadeedge.h"
#include "platform/report.h"
#include "widgets/shade/shadewnd.h"
#include "widgets/style/setserver.h"

namespace {

// Glosses the part {x, y, w, h} of the face on its own.
void GlossPart(CDibDC* face, int x, int y, int w, int h, int radius, int margin) {
    // Halving a face one pixel wide or high leaves an empty part, which is skipped.
    if (w <= 0 || h <= 0) return;
    CDibDC part(w, h, 0, 0, false);
    if (!part.GetBits()) return;
    // The part is copied out, glossed and copied back, so that the gloss is fitted to the part and
    // not to the whole face.
    part.BitBlt(0, 0, face, x, y, w, h);
    part.ApplyGloss(radius, -1, margin, 0, 0);
    face->BitBlt(x, y, &part, 0, 0, w, h);
}

}  // namespace

CRockerSwitch::CRockerSwitch(CZVWindow* parent, CZVRect rect, int styleClass, int firstCommand, int lastCommand,
                             bool vertical, int segmentCount)
    : CZVWindow(parent, rect, styleClass), m_vertical(vertical) {
    if (parent) TakeParentFace();
    const int count = std::max(segmentCount, 1);
    CZVRect rest;
    GetClientRect(&rest);
    // The division rounds down and the last segment takes what is left: a width of 100 in three
    // segments gives 33, 33 and 34.
    const int cell = (m_vertical ? rest.h : rest.w) / count;
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        const CZVRect part = last ? rest : m_vertical ? rest.CutBottom(cell, 0) : rest.CutLeft(cell, 0);
        // A lone segment sends the first command, and the last command is then unused.
        const int command = i == 0 ? firstCommand : last ? lastCommand : kNoCommand;
        auto& segment = AddChildTo<CRockerSwitchButton>(*this, static_cast<IRockerSegmentRenderer&>(*this), part,
                                                        command, styleClass);
        // A lone segment is the whole pill; otherwise the two ends are rounded.
        if (count > 1 && (i == 0 || last)) segment.SetShapeKind(m_vertical ? (i == 0 ? 1 : 0) : (i == 0 ? 2 : 3));
        // The position in this list is the segment's index, on which the edges and grooves depend.
        m_segments.push_back(&segment);
    }
}

CRockerSwitch::~CRockerSwitch() = default;

CRockerSwitchButton* CRockerSwitch::GetSegment(int index) {
    if (index < 0 || index >= GetSegmentCount()) {
        ReportAssert("rockerswitch", 172, AssertReach::kGateway);
        return nullptr;
    }
    return m_segments[index];
}

// Of three segments side by side, index 0 gives 0x2, index 1 gives 0x3 and index 2 gives 0x1.
// Stacked, index 0 is at the bottom and gives 0x4, its top side.
int CRockerSwitch::GetSegmentEdges(int index) {
    const int count = GetSegmentCount();
    if (index < 0 || index >= count) return 0;
    const int towardsFirst = m_vertical ? 0x8 : 0x1;
    const int towardsLast = m_vertical ? 0x4 : 0x2;
    return (index > 0 ? towardsFirst : 0) | (index < count - 1 ? towardsLast : 0);
}

CZV3DButton* CRockerSwitch::CreateWholeButton() {
    // Size, colour, margin, bevel and radius are taken over once, when the button is first needed;
    // the base surface bit is renewed at each call.
    if (!m_whole) {
        m_whole = std::make_unique<CZV3DButton>(this, CZVRect(0, 0, m_width, m_height), -1, GetStyleClass());
        m_whole->SetBackColor(GetFaceColor());
        m_whole->SetMargin(GetMargin());
        m_whole->SetBevel(GetStoredBevel());
        m_whole->SetCornerRadius(GetCornerRadius());
    }
    m_whole->SetStyleBit(k3DBaseSurface, m_baseSurfaceLook);
    return m_whole.get();
}

void CRockerSwitch::GlossHalves(CDibDC* face, bool pressed) {
    // The faces are kept between segments, so a second pass would lay gloss on gloss. The hidden
    // button must exist before this is called.
    if (m_glossed[pressed] || !(CSetServer::CurrentFlags() & kStyleGloss)) return;
    const int w = face->GetRequestedWidth(), h = face->GetHeight();
    const int r = m_whole->GetCornerRadius(), m = m_whole->GetMargin();
    if (m_vertical) {
        // An odd size gives its extra pixel to this part: a height of 25 is split into 13 rows
        // below and 12 above.
        GlossPart(face, 0, h / 2, w, h - h / 2, r, m);
        GlossPart(face, 0, 0, w, h / 2, r, m);
    } else {
        GlossPart(face, w / 2, 0, w - w / 2, h, r, m);
        GlossPart(face, 0, 0, w / 2, h, r, m);
    }
    m_glossed[pressed] = true;
}

void CRockerSwitch::AddGrooves(CRockerSwitchButton* segment, int edges, CDibDC* surface) {
    const int W = segment->GetWidth(), H = segment->GetHeight();
    // The groove is half the bevel wide but at least one pixel: a bevel of 7 gives 3, and a bevel
    // of 1 gives 1 instead of 0.
    const int e = std::max(m_whole->GetBevel() / 2, 1), m = GetMargin();
    CShadeWnd shade(nullptr, CZVRect(0, 0, W, H), 0);
    shade.SetColors(m_whole->GetFaceColor(), GetBackColor());
    shade.SetBevel(e);
    // Each entry ties an edge bit to a strip along that side, shortened by the margin at both
    // ends. The neighbour draws the matching strip on its own face, and the two together form the
    // groove.
    const struct {
        int bit, side, x1, y1, x2, y2, cuts;
    } grooves[] = {{0x4, 0, m, 0, W - m - 1, e, 3},
                   {0x2, 3, W - e - 1, m, W - 1, H - m - 1, 5},
                   {0x8, 2, m, H - e - 1, W - m - 1, H - 1, 12},
                   {0x1, 1, 0, m, e, H - m - 1, 10}};
    for (const auto& g : grooves)
        if (edges & g.bit)
            if (CShadeEdge* edge = shade.AddEdgeBounds(g.side, g.x1, g.y1, g.x2, g.y2)) edge->SetCuts(g.cuts, 0);
    shade.RenderShapes(surface);
    SetShadeDepth(25);
}

void CRockerSwitch::RenderSegment(CRockerSwitchButton* segment, CDibDC* surface, bool pressed) {
    // The search both confirms that the segment belongs to this switch and gives the index for its
    // edges.
    const auto found = std::find(m_segments.begin(), m_segments.end(), segment);
    if (found == m_segments.end() || !surface) {
        ReportAssert("rockerswitch", 198, AssertReach::kGateway);
        return;
    }
    if (!CreateWholeButton()) {
        ReportAssert("rockerswitch", 206, AssertReach::kGateway);
        return;
    }
    CDibDC* whole = nullptr;
    // Gloss is held back while the whole face is rendered, because GlossHalves puts it on each
    // half separately.
    WithStyleFlags(0, kStyleGloss, [&] { whole = pressed ? m_whole->GetPressedImage() : m_whole->GetNormalImage(); });
    if (!whole) return;
    GlossHalves(whole, pressed);
    // The segment's position within the switch is also its place in the whole face.
    surface->BitBlt(0, 0, whole, segment->GetX(), segment->GetY(), segment->GetWidth(), segment->GetHeight());
    // A pressed face gets no grooves while skins are on.
    if (!pressed || !CSetServer::CurrentSkinsOn())
        AddGrooves(segment, GetSegmentEdges(static_cast<int>(found - m_segments.begin())), surface);
    if (m_cutOut.w > 0 && m_cutOut.h > 0) {
        // The cut-out is moved into segment coordinates: at x 50 it starts at 10 in a segment
        // placed at 40, and at -10 in one placed at 60.
        surface->FillRoundRect(0, m_cutOut.x - segment->GetX(), m_cutOut.y - segment->GetY(), m_cutOut.w, m_cutOut.h,
                               m_cutOutRadius, 0);
        segment->SetStyleBit(k3DSkinned, true);
    }
    DecorateSegment(segment, surface, pressed);
}
