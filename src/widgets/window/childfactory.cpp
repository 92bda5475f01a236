// The child factories of CZVWindow, with which pages and panels populate
// themselves, and the numeric keypad.
#include <algorithm>

#include "gfx/zvdc.h"
#include "widgets/buttons/arrowbutton.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/zvwindow.h"

namespace {

// Upper bound on the font size a caller may ask of BuildKeypad.
constexpr int kMaxKeypadFont = 40;
// As a label's font size, leaves the label the size it was created with.
constexpr int kKeepFontSize = -1;

// A nonzero needsMask is a bit that must be set in BuildKeypad's keyMask for the key to be made.
struct KeypadKey {
    const char* label;
    int id;
    int needsMask;  // 0: always made
};

// Listed row by row, three to a row, and the index fixes a key's place. BuildKeypad also finds
// "Cancel" at 9 and "Enter" at 11 by index, so reordering means changing it too. A digit's id is
// 11000 plus the digit, which is why "0" at index 10 has 11000.
constexpr KeypadKey kKeypad[12] = {
    {"1", 11001, 0}, {"2", 11002, 0}, {"3", 11003, 0}, {"4", 11004, 0},      {"5", 11005, 0}, {"6", 11006, 0},
    {"7", 11007, 0}, {"8", 11008, 0}, {"9", 11009, 0}, {"Cancel", 11010, 2}, {"0", 11000, 0}, {"Enter", 11011, 1},
};

}  // namespace

CZVButton* CZVWindow::AddButton(CZVRect rect, int id, int styleClass, const CZVString& caption) {
    auto& button = AddChild<CZVButton>(rect, id, styleClass);
    button.SetText(caption, nullptr, 0);
    button.SetPaintPressedOnPress(1);
    return &button;
}

CZV3DButton* CZVWindow::Add3DButton(CZVRect rect, int id, int styleClass, const CZVString& caption,
                                    CZV3DButton* lookSource) {
    auto& button = AddChild<CZV3DButton>(rect, id, styleClass);
    button.SetText(caption, nullptr, 0);
    button.SetLookSource(lookSource);
    return &button;
}

CZV3DButton* CZVWindow::Add3DButtonDefault(CZVRect rect, int id, int styleClass, const CZVString& caption) {
    return Add3DButton(rect, id, styleClass, caption, nullptr);
}

CZV3DButton* CZVWindow::AddImageButton(CZVRect rect, int id, int styleClass, int iconKind, COLORREF iconColour) {
    auto& button = AddChild<CZV3DButton>(rect, id, styleClass);
    button.SetIconKind(iconKind, &iconColour);
    return &button;
}

CZV3DButton* CZVWindow::AddIconButton(CZVRect rect, int id, int styleClass, const CZVString& iconName, int layout) {
    auto& button = AddChild<CZV3DButton>(rect, id, styleClass);
    button.SetIconName(iconName, layout);
    return &button;
}

CZVCheckButton* CZVWindow::AddCheckButton(CZVRect rect, int id, int styleClass, const CZVString& caption) {
    auto& button = AddChild<CZVCheckButton>(rect, id, styleClass);
    button.SetText(caption, nullptr, 0);
    return &button;
}

CZV3DButton* CZVWindow::AddArrowButton(CZVRect rect, int direction, CZV3DButton* lookSource, int id, int styleClass) {
    auto& button = AddChild<CArrowButton>(rect, direction, id, styleClass);
    button.SetLookSource(lookSource);
    // Direction 2 gets icon 5 and any other direction icon 4, the numbers the zoom bar gives its
    // back and forward buttons. No colour is passed with them.
    button.SetIconKind(direction == 2 ? 5 : 4, nullptr);
    return &button;
}

CZVLabel* CZVWindow::AddLabel(CZVRect rect, const CZVString& text, int fontSize) {
    // The label takes over the style class of the window it is added to.
    return AddLabelClass(rect, text, fontSize, m_styleClass);
}

CZVLabel* CZVWindow::AddLabelClass(CZVRect rect, const CZVString& text, int fontSize, int styleClass) {
    auto& label = AddChild<CZVLabel>(rect, text, styleClass);
    if (fontSize != kKeepFontSize) label.SetFontSize(fontSize);
    return &label;
}

CZVLabel* CZVWindow::AddLabelAligned(CZVRect rect, const CZVString& text, int fontSize, int set2, int styleClass) {
    CZVLabel* label = AddLabelClass(rect, text, fontSize, styleClass);
    // Touches bit 2 alone and keeps the rest of the format: 5 becomes 7 when set2 is nonzero, and
    // 6 becomes 4 when it is zero.
    label->SetTextFormat(set2 ? label->GetTextFormat() | 2 : label->GetTextFormat() & ~2);
    return label;
}

CZVLabel* CZVWindow::AddLabelFormatted(CZVRect rect, const CZVString& text, int fontSize, int bold, int format,
                                       int framed, int styleClass) {
    CZVLabel* label = AddLabelClass(rect, text, fontSize, styleClass);
    // For bold, format and framed, -1 keeps what the label was created with, while 0 is a real
    // value that is applied.
    if (bold != -1) label->SetFlag(kLabelBold, bold);
    if (format != -1) label->SetTextFormat(format);
    if (framed != -1) label->SetFlag(kLabelFramed, framed);
    return label;
}

CZVLabel* CZVWindow::AddLabelColored(CZVRect rect, const CZVString& text, int fontSize, COLORREF textColour) {
    CZVLabel* label = AddLabelClass(rect, text, fontSize, m_styleClass);
    label->SetTextFormat(kTextLeftCentred);
    label->SetTextColor(textColour);
    return label;
}

// Fills all twelve entries of `keys`, with null for a key that was not made, so callers must test
// the entries for "Cancel" and "Enter". A keyMask of 1 makes "Enter", 2 makes "Cancel" and 3 both;
// the digits are made in any case.
void CZVWindow::BuildKeypad(CZVRect rect, int gap, int fontSize, const CZVString& pressSound, int keyMask,
                            CZV3DButton* keys[12], int skinnedLook, int styleClass) {
    fontSize = std::min(fontSize, kMaxKeypadFont);
    // Whole division leaves a remainder unused at the right and bottom: in 200 by 170, cells of 66
    // by 42 leave 2 pixels each way.
    const int rowHeight = rect.h / 4;
    const int columnWidth = rect.w / 3;
    CZV3DButton* first = nullptr;
    for (int i = 0; i < 12; ++i) {
        const KeypadKey& key = kKeypad[i];
        // Cleared before the mask test, so that a skipped key leaves null and not whatever the
        // caller's array held.
        keys[i] = nullptr;
        if (key.needsMask && !(keyMask & key.needsMask)) continue;
        // Index 9 falls in column 0 of row 3 and index 11 in column 2 of it; a skipped key leaves
        // its place empty, and the others do not move up.
        CZVRect cell(rect.x + (i % 3) * columnWidth, rect.y + (i / 3) * rowHeight, columnWidth, rowHeight);
        cell.Deflate(gap, gap);
        CZV3DButton* button = Add3DButtonDefault(cell, key.id, styleClass, key.label);
        // The "1" key needs no mask bit, so it is made first and becomes the look source of the
        // keys after it.
        if (first)
            button->SetLookSource(first);
        else
            first = button;
        button->SetPressSound(pressSound);
        button->SetClickSound("");
        // Every key starts at the capped size; the digits keep it, while the two words may get a
        // smaller one below.
        button->SetFontSize(fontSize);
        button->SetStyleBit(k3DSkinned, skinnedLook);
        keys[i] = button;
    }
    // "Cancel" and "Enter" share the largest size at which both fit clear of
    // their keys' rounded ends.
    CCaptionFitter fitter(this);
    for (int i : {9, 11}) {
        if (!keys[i]) continue;
        CZVRect inner;
        keys[i]->GetInnerRect(&inner);
        inner.Deflate(keys[i]->GetCornerRadius() / 2, 0);
        fitter.AddCaption(keys[i]->GetText(), inner);
    }
    // The search goes no higher than the digits' size, already capped at 40 above. With neither
    // word key made, the result is not used.
    const int fitted = fitter.FindFontSize(1, 1, fontSize);
    for (int i : {9, 11})
        if (keys[i]) keys[i]->SetFontSize(fitted);
}
