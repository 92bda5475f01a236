#pragma once
// One set point of a zone's thermostat dial with its caption, value and a
// rocker of down and up, stepping the set point with auto-repeating buttons
// and sending it when the button is let go.
#include "vistrel/home/climate/thermostatzone.h"
#include "widgets/regions/rregion.h"
#include "widgets/window/unconfirmedchange.h"

class CCaptionFitter;
class CSetPointScale;
class CRockerSwitch;
class CZVLabel;

// One set point with its caption, value and a rocker of down and up.
class CSetPointPanel : public CRRegion {
public:
    enum : int { kUpId = 1000, kDownId = 1001, kSendId = 1002 };
    static constexpr COLORREF kHeatIconColour = 0x0000FF;
    static constexpr COLORREF kCoolIconColour = 0xFF0000;
    static constexpr int kValueFontSize = 32;
    // The size the captions of the dial start fitting from.
    static constexpr int kCaptionStart = 28;

    // A captioned panel's caption at the top of its content area; the dial's
    // room column takes one too.
    static CZVLabel* AddCaption(CZVWindow* panel, CZVRect rect, const CZVString& text, CCaptionFitter& captions);
    // The caption that shows whole in the box at the size a caption fitter gives it: the long one,
    // else the short one.
    static CZVString CaptionFor(CZVWindow& panel, CZVRect box, const CZVString& longText, const CZVString& shortText);
    // A value's label in the box: kValueFontSize, or as large as the widest value fits the box
    // (only fitWidth of its width where that is given).
    static CZVLabel* AddValueLabel(CZVWindow* panel, CZVRect box, int fitWidth = -1);

    CSetPointPanel(CZVWindow* parent, CZVRect rect, CThermostatZone& zone, CSetPointScale* scale, bool heating,
                   COLORREF face, CCaptionFitter& captions);

    int OnCommand(int id) override;
    // Ignored from a status while a button of the panel is held; a status confirms a set point
    // sent.
    void SetValue(int value, bool fromStatus, bool animate);
    // A set point sent and not confirmed by a status within CUnconfirmedChange::kConfirmWait:
    // true once, when the dial shows the zone's last status again.
    bool TakeUnconfirmed() { return m_sent.TakeExpired(); }
    int GetValue() const { return m_value; }
    void SetPartner(CSetPointPanel* partner) { m_partner = partner; }
    bool IsHeld();

private:
    void Step(int delta);
    void Send();

    CThermostatZone& m_zone;
    CSetPointScale* m_scale;
    bool m_heating;
    CSetPointPanel* m_partner = nullptr;
    CUnconfirmedChange m_sent;
    int m_value = kNoClimateValue;
    CRockerSwitch* m_rocker = nullptr;
    CZVLabel* m_label = nullptr;
};
