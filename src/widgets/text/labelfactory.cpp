/*
 * Makes labels as children of a given window and sets their look before returning them. Each
 * factory goes through AddLabelClass, which creates the child and applies the font size; the
 * others then adjust format, flags or colour on the finished label. The parent must not be null.
 */
#include "widgets/text/labelfactory.h"

#include "gfx/zvdc.h"
#include "widgets/text/zvlabel.h"

namespace {

constexpr int kKeepFontSize = -1;

}  // namespace

CZVLabel* AddLabel(CZVWindow* parent, CZVRect rect, const CZVString& text, int fontSize) {
    return AddLabelClass(parent, rect, text, fontSize, parent->GetStyleClass());
}

CZVLabel* AddLabelClass(CZVWindow* parent, CZVRect rect, const CZVString& text, int fontSize, int styleClass) {
    auto* label = &parent->AddChild<CZVLabel>(rect, text, styleClass);
    if (fontSize != kKeepFontSize) label->SetFontSize(fontSize);
    return label;
}

CZVLabel* AddLabelAligned(CZVWindow* parent, CZVRect rect, const CZVString& text, int fontSize, bool centred,
                          int styleClass) {
    CZVLabel* label = AddLabelClass(parent, rect, text, fontSize, styleClass);
    const int format = label->GetTextFormat();
    // Only the centring bits change; the rest of the format the label was made with stays.
    label->SetTextFormat(centred ? format | kTextCentre : format & ~kTextCentre);
    return label;
}

CZVLabel* AddLabelFormatted(CZVWindow* parent, CZVRect rect, const CZVString& text, int fontSize,
                            std::optional<bool> bold, int format, std::optional<bool> framed, int styleClass) {
    CZVLabel* label = AddLabelClass(parent, rect, text, fontSize, styleClass);
    // An explicit false clears the flag, unlike an absent value, which leaves it alone.
    if (bold) label->SetFlag(kFlagBold, *bold);
    if (format != -1) label->SetTextFormat(format);
    if (framed) label->SetFlag(kFlagFramed, *framed);
    return label;
}

CZVLabel* AddLabelColored(CZVWindow* parent, CZVRect rect, const CZVString& text, int fontSize, COLORREF textColour) {
    CZVLabel* label = AddLabelClass(parent, rect, text, fontSize, parent->GetStyleClass());
    // Replaces the whole format, where AddLabelAligned edits it.
    label->SetTextFormat(kTextLeftCentred);
    label->SetTextColor(textColour);
    return label;
}
