#include "widgets/text/captionfitter.h"

#include <algorithm>

#include "gfx/zvdc.h"
#include "widgets/window/zvwindow.h"

namespace {

constexpr int kSmallestSize = 10;
constexpr int kLargestStart = 40;

}  // namespace

int LargestFittingSize(CZVDC& dc, const CZVString& text, int start, int smallest, int width, int height, int font) {
    for (int size = start; size >= smallest && size > 0; --size) {
        dc.SetFont(size, 0, font);
        // The measure is one pixel larger than the text each way.
        const CTextSize t = dc.GetTextSize(text);
        if (t.cx - 1 <= width && t.cy - 1 <= height) return size;
    }
    return 0;
}

CCaptionFitter::~CCaptionFitter() = default;

void CCaptionFitter::AddCaption(const CZVString& text, CZVRect rect) { m_captions.push_back(Caption{text, rect}); }

void CCaptionFitter::AddWindow(CZVWindow* window) {
    if (!window) return;
    CZVRect inner;
    window->GetInnerRect(&inner);
    AddCaption(window->GetText(), inner);
    m_windows.AddTail(window);
}

int CCaptionFitter::FindFontSize(int fitWidth, int fitHeight, int start) {
    if (start <= kSmallestSize || !m_owner) return start;
    CZVDC dc(m_owner);
    for (int size = start; size > kSmallestSize; --size) {
        dc.SetFont(size, 0, 0);
        bool fits = true;
        for (const Caption& caption : m_captions) {
            if (caption.text.IsEmpty()) continue;
            const CTextSize t = dc.GetTextSize(caption.text);
            if (fitWidth && t.cx >= caption.rect.w) fits = false;
            if (fitHeight && t.cy >= caption.rect.h) fits = false;
            if (!fits) break;
        }
        if (fits) return size;
    }
    return kSmallestSize;
}

void CCaptionFitter::Apply(int start) {
    const int size = FindFontSize(1, 1, start);
    while (!m_windows.IsEmpty()) m_windows.RemoveHead()->SetFontSize(size);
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
        CZVRect inner;
        window->GetInnerRect(&inner);
        AddCaption(window->GetText(), inner);
        start = std::min(start, window->GetFontSize());
    }
    const int size = FindFontSize(1, 1, start);
    for (CZVWindow* window : found) {
        window->SetFontSize(size);
        window->SetTextChanged(0);
    }
    return size;
}
