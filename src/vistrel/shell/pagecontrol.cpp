/*
 * Turns control descriptions read from a gateway message into child windows of a page.
 * BuildPageControls reads the count and each description, scales its rectangle, finds a container
 * and calls CreatePageControl. That looks up the maker row for the type, gathers the attributes
 * into CPageControlArgs, runs the maker and then applies the steps the row's flags name. A maker
 * may change the args on the way, so the steps must come after it and read the args, not the row.
 */
#include "vistrel/shell/pagecontrol.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "gfx/zvdc.h"
#include "vistrel/shell/gatewaycheckbutton.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/buttons/alogobutton.h"
#include "widgets/buttons/iconbutton.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/togglebutton.h"
#include "widgets/buttons/zonecommandbutton.h"
#include "widgets/buttons/zonecommandcornerbutton.h"
#include "widgets/buttons/zoneswitchctl.h"
#include "widgets/gauges/analogclock.h"
#include "widgets/pads/numerickeypadwnd.h"
#include "widgets/pads/remotekeypadwnd.h"
#include "widgets/pictures/imagewnd.h"
#include "widgets/regions/rregion.h"
#include "widgets/style/setserver.h"
#include "widgets/text/datetimelabel.h"
#include "widgets/text/valuelabel.h"
#include "widgets/window/gateway.h"

namespace {

CControlFields FieldsOf(const CPageControlArgs& args, int styleClass) {
    CControlFields fields;
    fields.rect = args.rect;
    fields.kind = args.desc.GetType();
    fields.commandId = args.desc.GetId();
    fields.styleClass = styleClass;
    return fields;
}

std::unique_ptr<CZVWindow> MakeLabel(CPageControlArgs& a) {
    return std::make_unique<CZVLabel>(a.parent, a.rect, a.desc.GetText(), kClassPage);
}

std::unique_ptr<CZVWindow> MakeDateTimeLabel(CPageControlArgs& a) {
    return std::make_unique<CDateTimeLabel>(a.parent, a.rect, a.desc.GetType());
}

std::unique_ptr<CZVWindow> MakeImage(CPageControlArgs& a) {
    return std::make_unique<CImageWnd>(a.parent, FieldsOf(a, kClassDefault), a.desc.GetText());
}

std::unique_ptr<CZVWindow> MakeGroupPanel(CPageControlArgs& a) {
    return std::make_unique<CRRegion>(a.parent, a.rect, kClassGroupPanel);
}

std::unique_ptr<CZVWindow> MakeRaisedPanel(CPageControlArgs& a) {
    return std::make_unique<CRRegion>(a.parent, a.rect, kClassPanel);
}

std::unique_ptr<CZVWindow> MakeLogoButton(CPageControlArgs& a) {
    CControlFields fields = FieldsOf(a, kClassMediumButton);
    fields.colour = a.desc.GetFaceColor();
    return std::make_unique<CALogoButton>(a.parent, fields, a.desc.GetText());
}

std::unique_ptr<CZVWindow> MakeIconButton(CPageControlArgs& a) {
    CControlFields fields = FieldsOf(a, kClassMediumButton);
    fields.bevel = a.desc.Attribute(kAttrBevel);
    fields.radius = a.desc.Attribute(kAttrCornerRadius);
    return std::make_unique<CIconButton>(a.parent, fields, a.desc.GetText());
}

std::unique_ptr<CZVWindow> MakeGatewayCheckButton(CPageControlArgs& a) {
    // Without a server no control is made; the null passes through CreatePageControl and the
    // builder skips this entry.
    CZVServer* server = PageServerOf(a.parent);
    if (!server) return nullptr;
    return std::make_unique<CGatewayCheckButton>(a.parent, a.rect, *server, a.desc.GetText(), a.fontSize, a.textColor,
                                                 a.faceColor, a.desc.GetId(), a.parameter > 0, a.desc.GetType());
}

std::unique_ptr<CZVWindow> MakeZoneCommandButton(CPageControlArgs& a) {
    const CPageControlDesc& d = a.desc;
    // Planned before the button is made, because it sets a.bevel and may turn the type into 159,
    // which the lines below and ApplyCommonSteps read.
    const std::optional<CZoneCorner> corner = PlanZoneCorner(a);
    std::unique_ptr<CZVButton> button;
    if (corner) {
        button = std::make_unique<CZoneCommandCornerButton>(
            a.parent, a.rect, kClassMediumButton, a.parameter, d.GetText(), a.fontSize, a.textColor, a.faceColor,
            d.GetText2(), d.GetId(), corner->code, corner->radius, corner->dx, corner->dy);
        // A button still of type 124 here keeps its bevel and takes no margin from the class. For
        // one turned into 159, ApplyCommonSteps makes the bevel the margin instead.
        if (d.GetType() == 124) button->SetMargin(0);
        // A corner piece keeps its own look: it is no 3D button to share one.
        a.steps &= ~k3DButton;
    } else {
        button = std::make_unique<CZoneCommandButton>(a.parent, a.rect, kClassMediumButton, a.parameter, d.GetText(),
                                                      a.fontSize, a.textColor, a.faceColor, d.GetText2(), d.GetId());
    }
    // From the icon layout kIconRightNarrow on, the text format field is the
    // icon layout, and the button lays out its caption again.
    if (corner || a.textFormat >= kIconRightNarrow) {
        button->SetText(d.GetText(), false);
        button->SetIconLayout(a.textFormat);
    }
    return button;
}

// Controls bound to the gateway are made only while there is one.
std::unique_ptr<CZVWindow> MakeToggleButton(CPageControlArgs& a) {
    if (!GatewayOf(a.parent).GetServer()) return nullptr;
    return std::make_unique<CToggleButton>(a.parent, a.rect, a.parameter, a.desc.GetText(), a.fontSize, a.textColor,
                                           a.faceColor, a.desc.GetId());
}

std::unique_ptr<CZVWindow> MakeNumericKeypad(CPageControlArgs& a) {
    return std::make_unique<CNumericKeypadWnd>(a.parent, a.rect, a.desc.GetId(), a.parameter, a.textColor, a.faceColor,
                                               a.desc.Attribute(kAttrBevel), a.desc.Attribute(kAttrCornerRadius),
                                               a.fontSize);
}

std::unique_ptr<CZVWindow> MakeValueLabel(CPageControlArgs& a) {
    if (!GatewayOf(a.parent).GetServer()) return nullptr;
    return std::make_unique<CValueLabel>(a.parent, a.rect, a.desc.GetId());
}

std::unique_ptr<CZVWindow> MakeRemoteKeypad(CPageControlArgs& a) {
    return std::make_unique<CRemoteKeypadWnd>(a.parent, a.rect, a.desc.GetId(), a.textColor, a.faceColor,
                                              a.desc.Attribute(kAttrBevel), a.desc.Attribute(kAttrCornerRadius),
                                              a.fontSize, a.desc.GetText(), a.parameter == 1, a.desc.GetType());
}

std::unique_ptr<CZVWindow> MakeZoneSwitch(CPageControlArgs& a) {
    return std::make_unique<CZoneSwitchCtl>(a.parent, a.rect, a.desc.GetType(), a.desc.GetId(), a.desc.GetText(),
                                            a.fontSize, a.parameter, a.textColor);
}

std::unique_ptr<CZVWindow> MakeAnalogClock(CPageControlArgs& a) {
    return std::make_unique<CAnalogClock>(a.parent, a.rect);
}

// One registration per type; a type without a row creates nothing until
// its class exists.
constexpr CControlMakerRow kCreators[] = {
    {100, MakeLabel, kSmoothText},
    {107, MakeDateTimeLabel, kSmoothText},
    {108, MakeDateTimeLabel, kSmoothText},
    {109, MakeDateTimeLabel, kSmoothText},
    {111, MakeLabel, kSmoothText},
    {113, MakeImage, 0},
    {114, MakeImage, 0},
    {123, MakeGatewayCheckButton, k3DButton | kFormat18},
    {124, MakeZoneCommandButton, k3DButton | kFormat18 | kKeepTextColor},
    {125, MakeToggleButton, k3DButton | kFormat18},
    {126, MakeGroupPanel, kPanel | kSkipCommon},
    {127, MakeRaisedPanel, kPanel | kSkipCommon},
    {147, MakeNumericKeypad, kKeepFaceColor},
    {149, MakeValueLabel, 0},
    {153, MakeRemoteKeypad, 0},
    {156, MakeRemoteKeypad, 0},
    {157, MakeRemoteKeypad, 0},
    {158, MakeRemoteKeypad, 0},
    {159, MakeZoneCommandButton, k3DButton | kFormat18 | kKeepTextColor},
    {160, MakeLogoButton, kFormat18},
    {169, MakeZoneSwitch, kFormat18},
    {171, MakeIconButton, k3DButton | kFormat18},
    {172, MakeIconButton, k3DButton | kFormat18},
    {173, MakeGatewayCheckButton, k3DButton | kFormat18},
    {175, MakeGatewayCheckButton, k3DButton | kFormat18},
    {181, MakeAnalogClock, 0},
    {185, MakeZoneSwitch, kFormat18},
};

// Stands in for ApplyCommonSteps, which the panel rows skip. One thickness goes either to the
// margin (type 126, drawn without a bevel) or to the bevel, and the other is set to 0.
void ApplyPanelSteps(CZVWindow* panel, const CPageControlDesc& desc) {
    if ((CSetServer::CurrentFlags() & kStyleTextures) && desc.GetType() != 126) panel->SetTexture(true);
    // Black counts as no colour given, so the panel keeps the face it was made with.
    if (!IsBlack565(desc.GetFaceColor())) panel->SetFaceColor(desc.GetFaceColor());
    const int bevel = desc.Attribute(kAttrBevel);
    // Read before the branches overwrite both values: without a bevel attribute, a panel made with
    // bevel 4 and margin 2 gets thickness 4.
    const int m = bevel ? bevel : std::max(panel->GetBevel(), panel->GetMargin());
    if (desc.GetType() == 126) {
        panel->SetMargin(m);
        panel->SetBevel(0);
    } else {
        panel->SetMargin(0);
        panel->SetBevel(m);
    }
    if (const int radius = desc.Attribute(kAttrCornerRadius)) panel->SetCornerRadius(radius);
}

// A zero attribute counts as not given and leaves what the maker set, so a description cannot ask
// for a plain 0 here. The text format and the bevel type are set regardless.
void ApplyCommonSteps(CZVWindow* w, const CPageControlArgs& a) {
    const int steps = a.steps;
    if (a.cornerRadius) w->SetCornerRadius(a.cornerRadius);
    if (a.bevel) {
        w->SetBevel(a.bevel);
        if (a.desc.GetType() == 159) {
            // A flat corner button: the bevel becomes its margin.
            w->SetBevel(0);
            w->SetMargin(a.bevel);
        }
    }
    // Comes after the type 159 case so that a margin of its own wins: bevel 3 with margin 5 ends
    // as bevel 0, margin 5.
    if (a.margin) w->SetMargin(a.margin);
    if (a.fontSize) w->SetFontSize(a.fontSize);
    if (a.textColor && !(steps & kKeepTextColor)) w->SetTextColor(a.textColor);
    if (a.faceColor && !(steps & kKeepFaceColor)) w->SetFaceColor(a.faceColor);
    // With kFormat18 the description's format is replaced by centred text. A zone command button
    // can therefore use that field as its icon layout without it arriving here as a text format.
    w->SetTextFormat(((steps & kFormat18) ? kTextCentred : a.textFormat) | kTextVCentre);
    w->SetBevelType(a.bevelType);
}

void Apply3DButtonSteps(CZV3DButton* button, const CPageControlArgs& a) {
    if (a.desc.GetValue() & 1) button->SetStyleBit(k3DBaseSurface, true);
    if (auto* same = dynamic_cast<CZV3DButton*>(a.page->FindSameLook(button))) button->SetLookSource(same);
}

// kEachValue scales position and size separately, so rounding can leave touching controls a pixel
// apart or overlapping. The other way scales both edges and takes the size as their difference.
CZVRect ToPixels(const CPageControlDesc& d, PageScaling scaling, int width, int height) {
    if (scaling == PageScaling::kEachValue)
        return CZVRect(ScalePageUnits(d.GetX(), width), ScalePageUnits(d.GetY(), height),
                       ScalePageUnits(d.GetWidth(), width), ScalePageUnits(d.GetHeight(), height));
    // A control at x 10 with width 15 ends at 25, where its neighbour starts; both scale the same
    // 25, so their edges meet. The sum is made in 64 bits because two large values could overflow
    // an int.
    const int left = ScalePageUnits(d.GetX(), width);
    const int top = ScalePageUnits(d.GetY(), height);
    return CZVRect(left, top, ScalePageUnits(int64_t{d.GetX()} + d.GetWidth(), width) - left,
                   ScalePageUnits(int64_t{d.GetY()} + d.GetHeight(), height) - top);
}

}  // namespace

// The rows here come first, so a maker found through FindControlMaker serves only types without a
// row in kCreators. Null when neither has one.
const CControlMakerRow* FindPageControlMaker(int type) {
    for (const CControlMakerRow& entry : kCreators)
        if (entry.type == type) return &entry;
    return FindControlMaker(type);
}

// Nothing without a message or a readable count. BuildPageControls loops over the count BoundCount
// gives back, not over the number sent.
std::optional<CBoundCount> ReadControlCount(CZVMSG* message) {
    int32_t sent = 0;
    if (!message || !message->ReadInt(sent)) return std::nullopt;
    return BoundCount(sent, *message, CPageControlDesc::kMinWireSize);
}

// Gives the first match in list order. Only types 153 and 158 count, although 156 and 157 share
// their maker. BuildPageControls passes no siblings, so the zone command buttons it makes stay
// plain ones.
const CPageControlDesc* FindOverlappingKeypad(const CPageControlList* siblings, const CPageControlDesc& desc) {
    if (!siblings) return nullptr;
    for (const CPageControlDesc* other : *siblings)
        if (other != &desc && (other->GetType() == 153 || other->GetType() == 158) && desc.Overlaps(*other))
            return other;
    return nullptr;
}

// Plans the piece a zone command button forms around a keypad it overlaps, in the units of the
// descriptions rather than of args.rect. Without such a keypad the args stay untouched; with one,
// args.bevel is set and the type may change.
std::optional<CZoneCorner> PlanZoneCorner(CPageControlArgs& args) {
    CPageControlDesc& d = args.desc;
    const CPageControlDesc* keypad = FindOverlappingKeypad(args.siblings, d);
    if (!keypad) return std::nullopt;
    int bevel = d.Attribute(kAttrBevel);
    if (!bevel) {
        // The bevel comes from the description, else from style value 5. When that is 0 or less,
        // the button becomes type 159 and takes style value 6. The type must be settled before the
        // radius below is worked out from it.
        bevel = CSetServer::CurrentStyle(kClassMediumButton, 5);
        if (bevel <= 0) {
            d.SetType(159);
            bevel = CSetServer::CurrentStyle(kClassMediumButton, 6);
        }
    }
    args.bevel = bevel;
    // Example: a keypad at 100, 100 of 200 by 160 has its centre at 200, 180.
    const int cx = keypad->GetX() + keypad->GetWidth() / 2;
    const int cy = keypad->GetY() + keypad->GetHeight() / 2;
    CZoneCorner corner;
    // Half the keypad's shorter side plus the bevel, counted once for type 159 and twice
    // otherwise: with the 200 by 160 keypad and bevel 4, 80 + 8 = 88, or 84 for type 159.
    corner.radius = std::min(keypad->GetWidth(), keypad->GetHeight()) / 2 + (d.GetType() == 159 ? bevel : 2 * bevel);
    // The button's top left corner picks the code: 5 upper left, 6 upper right, 4 lower left, 7
    // lower right. A corner level with the centre counts as upper or left, so a button at 90, 90
    // against the centre 200, 180 gets 5.
    if (d.GetY() > cy)
        corner.code = d.GetX() <= cx ? 4 : 7;
    else
        corner.code = d.GetX() > cx ? 6 : 5;
    // The distance from the centre to the button's farther edge, with - 1 because the last column
    // lies inside the width. At x 90 and width 60 the edges are 90 and 149, so from 200 the
    // distances are 110 and 51, and dx is 110.
    corner.dx = std::max(std::abs(cx - d.GetX()), std::abs(cx - (d.GetX() + d.GetWidth() - 1)));
    corner.dy = std::max(std::abs(cy - d.GetY()), std::abs(cy - (d.GetY() + d.GetHeight() - 1)));
    // Multiplying before dividing keeps small radii from vanishing: 5 adds 35 / 10 = 3, and 10
    // adds 7.
    corner.radius += keypad->Attribute(kAttrCornerRadius) * 7 / 10;
    return corner;
}

// The control comes back owned by the caller and still has to be added to the parent. Null for a
// type out of range, a type without a maker, or a maker that declines.
std::unique_ptr<CZVWindow> CreatePageControl(CZVWindow* page, CZVWindow* parent, CZVRect rect, CPageControlDesc& desc,
                                             const CPageControlList* siblings, int fontOverride) {
    if (desc.GetType() < CPageControlDesc::kFirstType || desc.GetType() > CPageControlDesc::kLastType) return nullptr;
    const CControlMakerRow* entry = FindPageControlMaker(desc.GetType());
    if (!entry) return nullptr;
    // A nonzero fontOverride replaces the description's font size. The steps are copied from the
    // row so that a maker can change them for this one control.
    CPageControlArgs args{page,
                          parent,
                          rect,
                          desc,
                          siblings,
                          fontOverride ? fontOverride : desc.Attribute(kAttrFontSize),
                          desc.GetTextColor(),
                          desc.GetFaceColor(),
                          desc.Attribute(kAttrTextFormat),
                          desc.Attribute(kAttrSmoothText) != 0,
                          desc.Attribute(kAttrBevelType),
                          desc.Attribute(kAttrCornerRadius),
                          desc.Attribute(kAttrBevel),
                          desc.Attribute(kAttrMargin),
                          desc.Attribute(kAttrParameter),
                          entry->steps};
    std::unique_ptr<CZVWindow> control = entry->make(args);
    if (!control) return nullptr;
    if (args.steps & kSmoothText)
        if (auto* label = dynamic_cast<CZVLabel*>(control.get())) label->SetSmooth(args.smoothText);
    if (args.steps & kPanel) ApplyPanelSteps(control.get(), desc);
    if (!(args.steps & kSkipCommon)) ApplyCommonSteps(control.get(), args);
    // Comes after the common steps, so that the button has its final colours and sizes when the
    // page looks for one of the same look.
    if (args.steps & k3DButton)
        if (auto* button = dynamic_cast<CZV3DButton*>(control.get())) Apply3DButtonSteps(button, args);
    return control;
}

void BuildPageControls(CZVMSG* message, CZVWindow* owner, CWindowList* built, PageScaling scaling, int fontOverride) {
    const std::optional<CBoundCount> count = ReadControlCount(message);
    if (!count) return;
    // Everything is scaled to the owner's size, even a control that ends up inside a nested
    // container.
    const int width = owner->GetWidth();
    const int height = owner->GetHeight();
    for (int i = 0; i < count->count; ++i) {
        CPageControlDesc desc;
        // A description that cannot be read ends the build, since the start of the next one is
        // then unknown; the controls already built stay.
        if (!desc.Read(message)) return;
        CZVRect rect = ToPixels(desc, scaling, width, height);
        // Takes the rectangle by address, so the control must be made from it after this call.
        // Only earlier controls exist by now, so a container has to come before its contents in
        // the message.
        CZVWindow* parent = CZVWindow::FindContainer(owner, &rect, built);
        std::unique_ptr<CZVWindow> control = CreatePageControl(owner, parent, rect, desc, nullptr, fontOverride);
        // Skips this control alone: its description was read in full, so the message stands at the
        // next one.
        if (!control) continue;
        // The parent owns the control from here on; the list gets only its address.
        built->AddTail(&parent->AddChild(std::move(control)));
    }
}
