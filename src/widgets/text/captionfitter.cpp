#include "widgets/text/captionfitter.h"

#include <algorithm>
#include <string>

#include "gfx/fontserver.h"
#include "gfx/textmeasure.h"
#include "widgets/window/zvwindow.h"

namespace {

constexpr int kSmallestSize = 10;
constexpr int kLargestStart = 40;

// The caption a word to a line: how a caption too wide for its box on one line still reads whole.
CZVString WordPerLine(CZVString text) {
    std::string words = text.GetAnsi();
    std::ranges::replace(words, ' ', '\n');
    return CZVString(words.c_str());
}

// Whether the text, in the measure's font, is strictly smaller than the box where asked.
bool FitsBox(CTextMeasure& measure, const CZVString& text, CZVRect box, int fitWidth, int fitHeight) {
    const CTextSize t = measure.GetTextSize(text);
    return !(fitWidth && t.cx >= box.w) && !(fitHeight && t.cy >= box.h);
}

// The form of the caption that fits its box in the measure's font: as it is, else a word to a line
// when `breakable`; empty when neither fits.
CZVString FittingForm(CTextMeasure& measure, const CZVString& text, CZVRect box, bool breakable, int fitWidth = 1,
                      int fitHeight = 1) {
    if (FitsBox(measure, text, box, fitWidth, fitHeight)) return text;
    if (!breakable || CZVString(text).Find(' ') < 0) return CZVString("");
    CZVString broken = WordPerLine(text);
    return FitsBox(measure, broken, box, fitWidth, fitHeight) ? broken : CZVString("");
}

}  // namespace

int LargestFittingSize(CTextMeasure& measure, const CZVString& text, int start, int smallest, int width, int height,
                       int font) {
    for (int size = start; size >= smallest && size > 0; --size) {
        measure.SetFont(size, 0, font);
        // The measure is one pixel larger than the text each way.
        const CTextSize t = measure.GetTextSize(text);
        if (t.cx - 1 <= width && t.cy - 1 <= height) return size;
    }
    return 0;
}

int CKeptFittingSize::Get(CTextMeasure& measure, const CZVString& text, int start, int smallest, int width, int height,
                          int font) {
    const CFontServer* server = CFontServer::Get();
    const Asked asked{start, smallest, width, height, font, server ? server->GetFlushCount() : -1};
    if (m_asked == asked && m_text.Compare(text) == 0) return m_size;
    m_size = LargestFittingSize(measure, text, start, smallest, width, height, font);
    m_text = text;
    m_asked = asked;
    return m_size;
}

CCaptionFitter::~CCaptionFitter() = default;

void CCaptionFitter::AddCaption(const CZVString& text, CZVRect rect) {
    m_captions.push_back(Caption{text, rect, m_owner ? m_owner->GetTextFont() : kFontPlain});
}

void CCaptionFitter::AddWindow(CZVWindow* window) {
    if (!window) return;
    AddWindowCaption(window);
    m_windows.AddTail(window);
}

void CCaptionFitter::AddWindowCaption(CZVWindow* window) {
    CZVRect inner;
    window->GetInnerRect(&inner);
    m_captions.push_back(Caption{window->GetText(), inner, window->GetTextFont()});
}

int CCaptionFitter::FindFontSize(int fitWidth, int fitHeight, int start) {
    if (start <= kSmallestSize || !m_owner) return start;
    CTextMeasure measure;
    // Only where no size above the smallest holds every caption on its line are the captions that
    // need it broken a word to a line, so that they read whole rather than cut.
    for (bool breakable : {false, true}) {
        for (int size = start; size > kSmallestSize; --size) {
            const bool fits = std::ranges::all_of(m_captions, [&](const Caption& caption) {
                measure.SetFont(size, 0, caption.font);
                return caption.text.IsEmpty() ||
                       !FittingForm(measure, caption.text, caption.rect, breakable, fitWidth, fitHeight).IsEmpty();
            });
            if (fits) return size;
        }
    }
    return kSmallestSize;
}

void CCaptionFitter::SetSize(CZVWindow* window, int size) {
    window->SetFontSize(size);
    CTextMeasure measure;
    measure.SetFont(size, 0, window->GetTextFont());
    CZVRect inner;
    window->GetInnerRect(&inner);
    const CZVString text = window->GetText();
    if (text.IsEmpty() || FitsBox(measure, text, inner, 1, 1)) return;
    const CZVString form = FittingForm(measure, text, inner, true);
    if (!form.IsEmpty()) window->SetText(form, false);
}

void CCaptionFitter::Apply(int start) {
    const int size = FindFontSize(1, 1, start);
    while (!m_windows.IsEmpty()) SetSize(m_windows.RemoveHead(), size);
}

void CCaptionFitter::Collect(CZVWindow* window, int styleClass, int depth, int level, CTypedList<CZVWindow>* found) {
    if (window->GetStyleClass() == styleClass && (depth < 0 || depth == level)) found->AddTail(window);
    for (CZVWindow* child : window->GetChildren()) Collect(child, styleClass, depth, level + 1, found);
}

int CCaptionFitter::AddChildren(CZVWindow* root, int styleClass, int depth) {
    CWindowList found;
    if (root) Collect(root, styleClass, depth, 0, &found);
    int start = kLargestStart;
    for (CZVWindow* window : found) {
        AddWindowCaption(window);
        start = std::min(start, window->GetFontSize());
    }
    const int size = FindFontSize(1, 1, start);
    for (CZVWindow* window : found) {
        SetSize(window, size);
        window->SetTextChanged(0);
    }
    return size;
}
