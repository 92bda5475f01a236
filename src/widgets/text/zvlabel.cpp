/*
 * Fits a caption into a framed box by wrapping it, shrinking its font or cutting it with dots, and
 * paints the result. GetInnerRect supplies the width that Wrap and FitTextToWidth both measure
 * against. SetText and SetFlag store the wrapped form as the window's text, and OnPaint draws that
 * text without calling Wrap again. The line helpers at the end share one splitter, so line counts
 * and line indices agree.
 */
#include "widgets/text/zvlabel.h"

#include <string>
#include <vector>

#include "gfx/dibdc.h"
#include "gfx/skinservices.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/windowhost.h"

namespace {

// The lines of the text: every break ("\r\n", "\n" or "\r") starts a new
// one, so an empty line between two breaks counts too.
std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n') {
            lines.back() += s[i];
            continue;
        }
        // Steps onto the '\n' of a pair, so "a\r\nb" gives two lines and not three.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        lines.emplace_back();
    }
    return lines;
}

}  // namespace

CZVLabel::CZVLabel(CZVWindow* parent, CZVRect rect, const CZVString& text, int styleClass)
    : CZVWindow(parent, rect, styleClass), m_smooth(GetHost() && GetHost()->AreLabelsSmooth()) {
    CZVLabel::SetText(text, false);  // no subclass is built yet
    TakeParentFace();
    SetMargin(0);
    SetBevel(0);
}

int CZVLabel::TextInset() const { return CSetServer::GetBevelInset(GetBevelType()) + 2; }

void CZVLabel::GetInnerRect(CZVRect* out) {
    // The base call supplies y and h; only the horizontal part is replaced. With a bevel inset of
    // 2, a label 100 wide gets x = 4 and w = 92.
    CZVWindow::GetInnerRect(out);
    out->x = TextInset();
    out->w = m_width - 2 * TextInset();
}

CZVString CZVLabel::Wrap(CZVString text) {
    CZVRect inner;
    GetInnerRect(&inner);
    CTextMeasure measure;
    // Lines too many for the label's height shrink the font until every line fits.
    while (true) {
        measure.SetFont(GetFontSize(), HasFlag(kFlagBold), GetTextFont());
        // Each turn wraps the text as passed in, so breaks chosen for a larger font do not linger.
        CZVString wrapped = measure.WrapText(text, inner.w, 12, nullptr);
        // One pixel of excess height is accepted: 41 passes for an area of 40. At the smallest
        // size the text is returned even if it is too tall, which also bounds the loop.
        if (GetFontSize() <= kSmallestCaptionSize || measure.GetTextSize(wrapped).cy - 1 <= inner.h) return wrapped;
        // The smaller size stays on the label afterwards; a shorter text set later does not raise
        // it here.
        SetFontSize(GetFontSize() - 1);
    }
}

void CZVLabel::SetText(CZVString text, bool redraw) {
    if (text.Compare(GetText()) == 0) return;
    if (HasFlag(kFlagWrap)) {
        text = Wrap(text);
        // The stored text already contains its breaks, so the same caption given again can differ
        // in the first test and match only once wrapped.
        if (text.Compare(GetText()) == 0) return;
    }
    CZVWindow::SetText(text, redraw);
}

void CZVLabel::SetFlag(WindowFlag flag, bool on) {
    CZVWindow::SetFlag(flag, on);
    // The base call must come first so that the flag is set. Clearing the flag does not take out
    // breaks already stored.
    if (on && flag == kFlagWrap && !GetText().IsEmpty()) {
        ChangeText(Wrap(GetText()));
    }
}

void CZVLabel::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    const int inset = CSetServer::GetBevelInset(GetBevelType());
    if (HasFlag(kFlagFramed) && inset) {
        const bool raised = !CSetServer::IsSunkenBevel(GetBevelType());
        if (CSetServer::CurrentSkinsOn() && IsOnBaseSurface() && m_width > 0 && m_height > 0) {
            CDibDC box(m_width, m_height, 0, 0, true);
            box.FillBevelBoxStd(GetFaceColor(), GetBackColor(), raised, 0, 0, m_width - 1, m_height - 1, inset);
            Skins().DrawWithSkin(dc, &box, ToRootX(0), ToRootY(0), 0, 0, m_width, m_height, 0);
        } else {
            dc->FillBevelBoxStd(GetFaceColor(), GetBackColor(), raised, 0, 0, m_width - 1, m_height - 1, inset);
        }
    }
    if (Text().IsEmpty()) return;
    dc->SetFont(GetFontSize(), HasFlag(kFlagBold), GetTextFont());
    dc->SetColor(IsEnabled() ? GetTextColor() : MixColors(GetBackColor(), GetTextColor(), 0.25));
    // The text ends at the label's edge on any surface, the screen's whole paint among them, as a
    // redraw of the label alone ends it.
    const CZVRect area(0, 0, m_width, m_height);
    CZVRect clip = area;
    if (std::optional<CZVRect> current = dc->GetClipRect()) {
        // Intersects the label with the clip in force: a label 100 wide under a clip from 30 to
        // 150 leaves 30 to 100. Areas that do not meet give a size of 0, not a negative one.
        const int left = std::max(clip.x, current->x);
        const int top = std::max(clip.y, current->y);
        const int right = std::min(clip.x + clip.w, current->x + current->w);
        const int bottom = std::min(clip.y + clip.h, current->y + current->h);
        clip = CZVRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
    }
    dc->PushClip(&clip);
    dc->DrawText(Text(), area, GetTextFormat());
    dc->PopClip();
}

void CZVLabel::FitTextToWidth() {
    CZVRect inner;
    GetInnerRect(&inner);
    CTextMeasure measure(ToRootX(0), ToRootY(0));
    measure.SetFont(GetFontSize(), HasFlag(kFlagBold), GetTextFont());
    // The cut text replaces the full one, so a label widened later needs its caption set again.
    AssignText(measure.EllipsizeText(GetText(), inner.w));
}

// ---- text helpers

int CountLines(CZVString text) { return static_cast<int>(SplitLines(text.GetAnsi()).size()); }

void GetTextLine(CZVString* out, int index, CZVString text) {
    const std::vector<std::string> lines = SplitLines(text.GetAnsi());
    *out = index >= 0 && index < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(index)].c_str() : "";
}

// Holds for negative values too: -3 % 2 is -1, so -3 becomes -2, as 7 becomes 8.
int RoundUpEven(int v) { return v % 2 != 0 ? v + 1 : v; }
