/*
 * Creates the various buttons as children of a window and sets the caption, icon or look that each
 * sort needs before handing it back. The parent is used unchecked and must not be null.
 */
#include "widgets/buttons/buttonfactory.h"

#include "widgets/buttons/arrowbutton.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"

CZVButton* AddButton(CZVWindow* parent, CZVRect rect, int id, int styleClass, const CZVString& caption) {
    auto* button = &parent->AddChild<CZVButton>(rect, id, styleClass);
    button->SetText(caption, false);
    button->SetPaintPressedOnPress(1);
    return button;
}

CZV3DButton* Add3DButton(CZVWindow* parent, CZVRect rect, int id, int styleClass, const CZVString& caption,
                         CZV3DButton* lookSource) {
    auto* button = &parent->AddChild<CZV3DButton>(rect, id, styleClass);
    button->SetText(caption, false);
    // Null is allowed here; Add3DButtonDefault relies on it.
    button->SetLookSource(lookSource);
    return button;
}

CZV3DButton* Add3DButtonDefault(CZVWindow* parent, CZVRect rect, int id, int styleClass, const CZVString& caption) {
    return Add3DButton(parent, rect, id, styleClass, caption, nullptr);
}

CZV3DButton* AddImageButton(CZVWindow* parent, CZVRect rect, int id, int styleClass, int iconKind,
                            COLORREF iconColour) {
    auto* button = &parent->AddChild<CZV3DButton>(rect, id, styleClass);
    // The address is that of this call's own parameter, so it is valid only until the function
    // returns.
    button->SetIconKind(iconKind, &iconColour);
    return button;
}

CZV3DButton* AddIconButton(CZVWindow* parent, CZVRect rect, int id, int styleClass, const CZVString& iconName,
                           int layout) {
    auto* button = &parent->AddChild<CZV3DButton>(rect, id, styleClass);
    button->SetIconName(iconName, layout);
    return button;
}

CZVCheckButton* AddCheckButton(CZVWindow* parent, CZVRect rect, int id, int styleClass, const CZVString& caption) {
    auto* button = &parent->AddChild<CZVCheckButton>(rect, id, styleClass);
    button->SetText(caption, false);
    return button;
}

CZV3DButton* AddArrowButton(CZVWindow* parent, CZVRect rect, int direction, CZV3DButton* lookSource, int id,
                            int styleClass) {
    // The direction goes to the constructor, which turns it into the shape kind and sets the font
    // size and margin; look and icon follow on the finished button.
    auto* button = &parent->AddChild<CArrowButton>(rect, direction, id, styleClass);
    // With a look source, CArrowButton::RenderFace makes no face of its own, except that a pressed
    // face with skins on goes to the base class first.
    button->SetLookSource(lookSource);
    // Directions 0, 1 and 3 share icon kind 4. No colour is passed, unlike in AddImageButton.
    button->SetIconKind(direction == 2 ? 5 : 4, nullptr);
    return button;
}
