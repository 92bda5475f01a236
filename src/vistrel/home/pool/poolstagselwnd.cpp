/*
 * Steps one light circuit's colour stagger with two arrows and shows the colour cycle shifted to
 * match. The constructor paints the model's colours into m_strip once; a paint copies that strip,
 * rotated, into m_work, adds the delay text there and puts the result on the screen. An arrow
 * changes the circuit at once, marks the strip and passes the row id to the parent, while
 * SetLightParams waits for the release. SetStart only stores its value, so the strip shows it at
 * the next repaint.
 */
#include "vistrel/home/pool/poolstagselwnd.h"

#include <algorithm>

#include "core/basinsetup.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kTop = 5;
constexpr int kBottomInset = 9;
constexpr int kArrowWidth = 40;
constexpr int kStageArrowBevel = 3;
constexpr int kStripLeft = 43;
constexpr int kStripInset = 3;
constexpr int kFrameRadius = 3;
constexpr int kTextFontSize = 22;
constexpr int kDelayStep = 2;
constexpr COLORREF kTextColour = 0xFFFFFF;
constexpr COLORREF kFrameColour = 0x202020;

}  // namespace

CPoolStagSelWnd::CPoolStagSelWnd(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CPoolCircuit* circuit, int rowId)
    : CSubPanel(parent, rect, kClassDefault, model), m_circuit(circuit), m_rowId(rowId) {
    // Has to come before FillStrip below, which uses the face colour as the strip's ground.
    if (parent) SetFaceColor(parent->GetFaceColor());
    const int h = rect.h - kBottomInset;
    m_left = AddIconButton(this, CZVRect(0, kTop, kArrowWidth, h), kLeftId, kClassMediumButton, "TRANSPORT\\ICON32LEFT",
                           kIconKeepLayout);
    m_right = AddIconButton(this, CZVRect(rect.w - kArrowWidth, kTop, kArrowWidth, h), kRightId, kClassMediumButton,
                            "TRANSPORT\\ICON32RIGHT", kIconKeepLayout);
    for (CZV3DButton* arrow : {m_left, m_right}) {
        arrow->SetBevel(kStageArrowBevel);
        arrow->SetMargin(0);
        arrow->SetAutoRepeat(1);
        // A press gives the arrow's own id and letting go gives kReleaseId; by these
        // OnChildCommand tells a step from the moment to send.
        arrow->SetPressIds(arrow->GetCommandId(), kReleaseId);
        arrow->SetRepeatTiming(100, 20, 500, 2500);
    }
    m_stripRect = CZVRect(kStripLeft, kTop, rect.w - 2 * kStripLeft, h);
    const int w = m_stripRect.w - 2 * kStripInset;
    const int stripHeight = m_stripRect.h - 2 * kStripInset;
    // A panel too small for its insets gets neither bitmap. Both are made together, so
    // PaintStrip's test of m_strip covers m_work as well.
    if (w > 0 && stripHeight > 0) {
        m_strip = std::make_unique<CDibDC>(w, stripHeight, 0, 0, false);
        m_work = std::make_unique<CDibDC>(w, stripHeight, 0, 0, false);
        FillStrip();
    }
}

CPoolStagSelWnd::~CPoolStagSelWnd() = default;

COLORREF CPoolStagSelWnd::GradientColor(int x, int w, const std::vector<COLORREF>& colors) {
    const int n = static_cast<int>(colors.size());
    if (n == 0 || w <= 0) return 0;
    x = std::clamp(x, 0, w - 1);
    const int c = static_cast<int>(static_cast<int64_t>(x) * n / w);
    // A strip narrower than the colours has no room to blend: each column
    // takes its colour as it is.
    if (w < n) return colors[static_cast<size_t>(c)];
    // Whole-number segments can leave columns over, so the distance into a segment is capped. With
    // w 11 and 4 colours a segment is 2: column 10 has c 3 and lies 4 past column 6, which counts
    // as 2, a fraction of 1.
    const int segment = w / n;
    const double fraction = static_cast<double>(std::min(x - c * segment, segment)) / segment;
    return MixColors(colors[static_cast<size_t>(c)], colors[static_cast<size_t>((c + 1) % n)], fraction);
}

// One step left from 0 gives -2, then 118; one step right from 120 gives 122, then 2. Exactly 120
// stays and does not become 0.
int CPoolStagSelWnd::StepDelay(int delay, int steps) {
    delay += kDelayStep * steps;
    while (delay < 0) delay += kMaxDelay;
    while (delay > kMaxDelay) delay -= kMaxDelay;
    return delay;
}

void CPoolStagSelWnd::FillStrip() {
    std::vector<COLORREF> colors;
    colors.reserve(static_cast<size_t>(std::max(m_model->GetColorCount(), 0)));
    for (int i = 0; i < m_model->GetColorCount(); ++i) colors.push_back(m_model->GetColor(i)->color);
    m_strip->FillRect(GetFaceColor(), 0, 0, m_strip->GetRequestedWidth(), m_strip->GetHeight(), false);
    if (colors.empty()) return;
    const int w = m_strip->GetRequestedWidth();
    for (int x = 0; x < w; ++x) m_strip->FillRect(GradientColor(x, w, colors), x, 0, 1, m_strip->GetHeight(), false);
}

CZVString CPoolStagSelWnd::GetDelayText() const {
    CZVString text;
    text.Format("Delay %d Seconds", m_circuit->GetColorStagger() / 2);
    return text;
}

void CPoolStagSelWnd::PaintStrip(CZVDC* dc) {
    dc->RoundRect(kFrameColour, m_stripRect.x, m_stripRect.y, m_stripRect.w - 1, m_stripRect.h - 1, kFrameRadius);
    if (!m_strip) return;
    const int w = m_strip->GetRequestedWidth();
    const int h = m_strip->GetHeight();
    // The delays move the strip's origin left, modulo the cycle. Stagger 30 and start 20 give 70;
    // stagger 100 and start 50 give -30, which wraps to 90. The first wrap serves a negative start
    // only.
    int a = kMaxDelay - m_circuit->GetColorStagger() - m_start;
    if (a > kMaxDelay) a = (a - kMaxDelay - 1) % kMaxDelay + 1;
    if (a < 0) a = kMaxDelay - 1 - (-a - 1) % kMaxDelay;
    // For a strip 240 wide, 70 becomes column 140. With no delays at all a is 120, which would
    // give w itself; the limit leaves the first copy one column.
    const int shift = std::min(a * w / kMaxDelay, w - 1);
    m_work->BitBlt(0, 0, m_strip.get(), shift, 0, w - shift, h);
    if (shift > 0) m_work->BitBlt(w - shift, 0, m_strip.get(), 0, 0, shift, h);
    // The text goes on the working copy, so m_strip keeps bare colours for the next paint.
    m_work->SetFont(kTextFontSize, 0, 1);
    m_work->SetColor(kTextColour);
    m_work->DrawText(GetDelayText(), CZVRect(0, 0, w, h), kTextCentre | kTextVCentre);
    dc->BitBlt(m_stripRect.x + kStripInset, m_stripRect.y + kStripInset, m_work.get(), 0, 0, w, h);
}

void CPoolStagSelWnd::OnPaint(CZVDC* dc) {
    CSubPanel::OnPaint(dc);
    PaintStrip(dc);
}

void CPoolStagSelWnd::MarkStrip() { Redraw(m_stripRect); }

int CPoolStagSelWnd::OnChildCommand(int id, int count) {
    if (id == kLeftId || id == kRightId) {
        m_circuit->SetColorStagger(
            static_cast<uint8_t>(StepDelay(m_circuit->GetColorStagger(), id == kLeftId ? -count : count)));
        MarkStrip();
        if (m_parent) m_parent->OnCommand(m_rowId);
    } else if (id == kReleaseId) {
        m_model->SetLightParams(m_circuit);
    }
    return 1;
}
