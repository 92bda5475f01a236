/*
 * Builds and runs the heat controls of one body of water, in one of two arrangements chosen once
 * from the panel's width. Both use the same builders for arrows, modes, status row and circuits
 * and fill the same members, so commands and status updates need not know which was built. A press
 * on an arrow or mode shows its effect at once and sends a message; the next status then
 * overwrites what the press showed. The set point held here cannot be stepped before the first
 * status. Solar parts exist only when the equipment flags call for them, so their pointers may be
 * null.
 */
#include "vistrel/home/pool/poolheat.h"

#include <algorithm>
#include <vector>

#include "core/basinsetup.h"
#include "gfx/icon.h"
#include "gfx/zvdc.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/screenlayout.h"

namespace {

constexpr int kHeatCaptionWidth = 65;
constexpr int kGap = 5;
constexpr int kFitStart = 40;
constexpr int kNameFontSize = 24;
constexpr int kIndicatorFontSize = 18;
constexpr COLORREF kOffTint = 0xFF0000;
constexpr COLORREF kHeaterTint = 0x0000FF;
constexpr COLORREF kSolarTint = 0x0064C8;
constexpr double kTintShare = 0.75;  // of the face colour
constexpr const char* kNoValue = "-- F";
constexpr const char* kSampleValue = "100 F";
constexpr int kArrowGap = 4;  // between each set-point arrow and the middle of its column
constexpr int kModeCount = 4;
// The stacked arrangement's sizes.
constexpr int kStackedSpacing = 2;  // the panel's edge
constexpr int kStackedGap = 3;
constexpr int kStackedArrowWidth = 36;
constexpr int kStackedRowHeight = 24;     // a value's, and the circuit buttons'
constexpr int kStackedCaptionShare = 55;  // percent of a value's row that its caption takes
constexpr int kStackedModesPerRow = 2;
constexpr int kStackedStatusHeight = 20;
constexpr int kStackedCircuitColumns = 2;
// A mode button lower than this has no room for its icon above its caption.
constexpr int kLeastIconRowHeight = 40;

// Either of the two low flag bits brings the solar parts, so a heat pump has them too: flags 0x2
// make both functions true, flags 0x1 only this one.
bool HasSolar(const CBasinSetup* model) { return (model->GetEquipmentFlags() & 0x3) != 0; }
bool HasHeatPump(const CBasinSetup* model) { return (model->GetEquipmentFlags() & 0x2) != 0; }

}  // namespace

CPoolHeatPage::CPoolHeatPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model, int body, const std::string& name,
                             const CPoolCircuitList& circuits, int largerCount)
    : CRRegion(parent, rect, kClassPanel), m_model(model), m_body(body) {
    const int shape = PickByScreenHeight(*this, kSmallScreen, 5, 10);
    SetCornerRadius(shape);
    SetSpacing(shape);
    SetBevel(shape);
    if (CSetServer::CurrentFlags() & kStyleTextures) SetTexture(true);
    // Without a body record both limits stay 0, and StepSetPoint then refuses to step from an
    // ordinary set point: from 80, both 79 and 81 lie above the maximum.
    if (const CPoolBody* limits = model->GetBody(body)) {
        m_minimum = limits->setPointMin;
        m_maximum = limits->setPointMax;
    }
    // Below 440 + 120 = 560 wide the controls are stacked. This is decided before GetContentRect,
    // so that the content area is measured with the tighter spacing already set.
    const bool stacked = rect.w < kLeastSideBySideWidth;
    if (stacked) SetSpacing(kStackedSpacing);
    CZVRect r;
    GetContentRect(&r);
    if (stacked)
        BuildStacked(r, circuits, largerCount);
    else
        BuildSideBySide(r, name, circuits, largerCount);
    // Started last, when the circuit buttons that OnTimer blinks have been built.
    SetTimer(CCircuitButtons::kBlinkInterval);
}

// The controls take a fixed width at the right; the name and the circuits share what is left. The
// width test in the constructor is what keeps that remainder positive.
void CPoolHeatPage::BuildSideBySide(CZVRect r, const std::string& name, const CPoolCircuitList& circuits,
                                    int largerCount) {
    BuildControls(CZVRect(r.x + r.w - kControlWidth, r.y, kControlWidth, r.h));
    const int nameHeight = PickByScreenHeight(*this, kSmallScreen, 20, 30);
    CZVLabel* title = AddLabel(this, CZVRect(r.x, r.y, r.w - kControlWidth, nameHeight), name.c_str(), kNameFontSize);
    title->SetTextColor(ScaleColor(0.25, GetFaceColor()));
    const int top = r.y + nameHeight + kGap;
    // One column for up to four circuits, else two.
    BuildCircuitButtons(CZVRect(r.x + kGap, top, r.w - kControlWidth - 2 * kGap, r.y + r.h - top), circuits,
                        largerCount, largerCount < 5 ? 1 : 2);
}

// Lays the panel out from both ends: values from the top, circuits and status row from the foot,
// and the mode rows get the height between. Five circuits make (5 + 1) / 2 = 3 rows, 72 high, and
// the status row ends 3 above them; with no circuits it ends at the foot of the content.
void CPoolHeatPage::BuildStacked(CZVRect r, const CPoolCircuitList& circuits, int largerCount) {
    const int circuitRows = (largerCount + kStackedCircuitColumns - 1) / kStackedCircuitColumns;
    const int circuitsHeight = circuitRows * kStackedRowHeight;
    const int bottom = circuitRows ? r.y + r.h - circuitsHeight - kStackedGap : r.y + r.h;
    const int valuesHeight = 2 * kStackedRowHeight + kStackedGap;
    BuildArrows(this, CZVRect(r.x + r.w - kStackedArrowWidth, r.y, kStackedArrowWidth, valuesHeight));
    BuildValues(this, CZVRect(r.x, r.y, r.w - kStackedArrowWidth - kStackedGap, valuesHeight));
    const int statusTop = bottom - kStackedStatusHeight;
    const int modeTop = r.y + valuesHeight + kStackedGap;
    BuildModeRows(this, CZVRect(r.x, modeTop, r.w, statusTop - kStackedGap - modeTop), kStackedModesPerRow);
    BuildStatusRow(this, CZVRect(r.x, statusTop, r.w, kStackedStatusHeight));
    // The indicators share the largest size at which each caption fits its box.
    CCaptionFitter indicators(this);
    // Without solar equipment the third indicator was not made and is null.
    for (CZVLabel* indicator : m_indicators)
        if (indicator) indicators.AddWindow(indicator);
    indicators.Apply(kIndicatorFontSize);
    // A single circuit gets one column and so the whole width.
    if (circuitRows)
        BuildCircuitButtons(CZVRect(r.x, r.y + r.h - circuitsHeight, r.w, circuitsHeight), circuits, largerCount,
                            std::min(largerCount, kStackedCircuitColumns));
}

// Each arrow takes half the column less kArrowGap, and the lower one is placed from the column's
// foot, so a pixel lost in halving falls between them. The stacked column is 51 high: 51 / 2 - 4 =
// 21 for each arrow, with 9 between.
void CPoolHeatPage::BuildArrows(CZVWindow* inner, CZVRect column) {
    const int arrowHeight = column.h / 2 - kArrowGap;
    m_up = AddImageButton(inner, CZVRect(column.x, column.y, column.w, arrowHeight), kUpId, kClassMediumButton,
                          kStockUp, kUpTint);
    m_down = AddImageButton(inner, CZVRect(column.x, column.y + column.h - arrowHeight, column.w, arrowHeight), kDownId,
                            kClassMediumButton, kStockDown, kDownTint);
    for (CZV3DButton* arrow : {m_up, m_down}) {
        // A held arrow repeats its command, so each repeat goes through OnCommand as a step of its
        // own, with its own message.
        arrow->SetAutoRepeat(1);
        arrow->SetRepeatTiming(250, 100, 500, 1500);
    }
}

// The mode and status bands have fixed heights and are placed from the foot up; the values get all
// the height above them. The captions stand in a strip of kHeatCaptionWidth to the left of what
// they name.
void CPoolHeatPage::BuildControls(CZVRect area) {
    auto* inner = &AddChild<CRRegion>(area, kClassGroupPanel);
    inner->SetMargin(3);
    inner->SetBevel(0);
    inner->SetCornerRadius(5);
    CZVRect c;
    inner->GetContentRect(&c);
    const int arrowWidth = PickByScreenHeight(*this, kSmallScreen, 50, 60);
    BuildArrows(inner, CZVRect(c.x + c.w - arrowWidth, c.y, arrowWidth, c.h));
    const CZVRect m(c.x, c.y, c.w - arrowWidth, c.h);
    const int modeHeight = PickByScreenHeight(*this, kSmallScreen, 40, 60);
    const int statusHeight = PickByScreenHeight(*this, kSmallScreen, 30, 40);
    const int bandTop = m.y + m.h - modeHeight - statusHeight;
    const int bandWidth = m.w - kGap - kHeatCaptionWidth;
    BuildModeRows(inner, CZVRect(m.x + kHeatCaptionWidth, bandTop, bandWidth, modeHeight), kModeCount);
    BuildStatusRow(inner,
                   CZVRect(m.x + kHeatCaptionWidth, bandTop + modeHeight + kGap, bandWidth, statusHeight - kGap));

    const int half = m.w / 2 - kGap;
    const int valueHeight = bandTop - m.y;
    // One fitter takes all four captions, so that they end up in one common size.
    CCaptionFitter captions(inner);
    captions.AddWindow(
        AddLabel(inner, CZVRect(m.x + 2, m.y, kHeatCaptionWidth, valueHeight), "Actual\\nTemp", kFitStart));
    const int right = m.x + m.w / 2;
    captions.AddWindow(AddLabel(inner, CZVRect(right, m.y, kHeatCaptionWidth, valueHeight), "Set\\nPoint", kFitStart));
    captions.AddWindow(AddLabel(inner, CZVRect(m.x, bandTop, kHeatCaptionWidth, modeHeight), "Heat\\nMode", kFitStart));
    captions.AddWindow(AddLabel(inner,
                                CZVRect(m.x, bandTop + modeHeight + kGap, kHeatCaptionWidth, statusHeight - kGap),
                                "Heat\\nStatus", kFitStart));
    captions.Apply(kFitStart);

    // The size given here is provisional: FitValues replaces it once both labels exist.
    m_temperatureLabel = AddLabel(
        inner, CZVRect(m.x + 2 + kHeatCaptionWidth, m.y, half - 2 - kHeatCaptionWidth, valueHeight), kNoValue, 38);
    m_setPointLabel =
        AddLabel(inner, CZVRect(right + kHeatCaptionWidth, m.y, half - kHeatCaptionWidth, valueHeight), kNoValue, 38);
    FitValues();
}

// texts[i] is a row's caption and values[i] points at the member that receives its label, so the
// two arrays must keep the same order. An area 200 wide gives 200 * 55 / 100 = 110 to the caption
// and 90 to the value.
void CPoolHeatPage::BuildValues(CZVWindow* inner, CZVRect area) {
    const int rowHeight = (area.h - kStackedGap) / 2;
    const int captionWidth = area.w * kStackedCaptionShare / 100;
    CCaptionFitter captions(inner);
    const char* texts[] = {"Actual Temp", "Set Point"};
    CZVLabel** values[] = {&m_temperatureLabel, &m_setPointLabel};
    for (size_t i = 0; i < std::size(texts); ++i) {
        const int y = area.y + static_cast<int>(i) * (rowHeight + kStackedGap);
        captions.AddWindow(AddLabel(inner, CZVRect(area.x, y, captionWidth, rowHeight), texts[i], kFitStart));
        *values[i] =
            AddLabel(inner, CZVRect(area.x + captionWidth, y, area.w - captionWidth, rowHeight), kNoValue, kFitStart);
    }
    captions.Apply(kFitStart);
    FitValues();
}

// Measures the sample text in each label's inner area, not the text now shown, so the size chosen
// while the labels still hold the placeholder also suits a three-digit temperature. Both labels
// must exist and have the same parent.
void CPoolHeatPage::FitValues() {
    CCaptionFitter values(m_temperatureLabel->GetParent());
    for (CZVLabel* value : {m_temperatureLabel, m_setPointLabel}) {
        value->SetTextColor(0);
        value->SetTextFormat(kTextCentred);
        CZVRect inside;
        value->GetInnerRect(&inside);
        values.AddCaption(kSampleValue, inside);
    }
    const int valueSize = values.FindFontSize(1, 1, kFitStart);
    m_temperatureLabel->SetFontSize(valueSize);
    m_setPointLabel->SetFontSize(valueSize);
}

// The order on screen (Off, Heat, then the solar pair) differs from the mode numbers. The id and
// the slot in m_modes therefore come from mode.mode and not from the loop index: Heat stands
// second but has id 1004 + 3 = 1007 and slot 3.
void CPoolHeatPage::BuildModeRows(CZVWindow* inner, CZVRect area, int perRow) {
    const int solar = HasSolar(m_model);
    const bool heatPump = HasHeatPump(m_model);
    struct Mode {
        int mode;
        const char* caption;
        const char* icon;
    };
    std::vector<Mode> modes = {{kModeOff, "Off", "POOL_HEATOFF"}, {kModeHeat, "Heat", "POOL_HEATER"}};
    // A heat pump uses the same two mode numbers and icons as solar heat; only the captions
    // differ.
    if (solar) {
        modes.push_back({kModeSolarPreferred, heatPump ? "H.Pump Pref" : "Solar Pref.", "POOL_SOLARPREF"});
        modes.push_back({kModeSolar, heatPump ? "H.Pump" : "Solar", "POOL_SOLAR"});
    }
    const int count = static_cast<int>(modes.size());
    // Without solar equipment the two modes share the full width, as min(4, 2) = 2 columns. Four
    // modes at two to a row make 2 rows, and an area 85 high then gives (85 - 5) / 2 = 40 to each,
    // just enough for icons.
    const int columns = std::min(perRow, count);
    const int rows = (count + columns - 1) / columns;
    const int width = area.w / columns;
    const int height = (area.h - kGap * (rows - 1)) / rows;
    // A row too low for an icon above two lines of caption shows the caption alone.
    const bool icons = height >= kLeastIconRowHeight;
    for (int i = 0; i < count; ++i) {
        const Mode& mode = modes[static_cast<size_t>(i)];
        const CZVRect cell(area.x + (i % columns) * width, area.y + (i / columns) * (height + kGap), width, height);
        CZVCheckButton* button = AddCheckButton(inner, cell, kOffId + mode.mode, kClassMediumButton, mode.caption);
        if (icons) button->SetIconName(mode.icon, kIconBelow3Lines);
        m_modes[static_cast<size_t>(mode.mode)] = button;
    }
}

// Slots are fixed as off, heater, solar, the order of the colours in ShowHeatStatus; change both
// together. Without solar equipment two indicators share the row and slot 2 stays null.
void CPoolHeatPage::BuildStatusRow(CZVWindow* inner, CZVRect row) {
    const int count = HasSolar(m_model) ? 3 : 2;
    const std::string captions[] = {"Off", "Heater", m_model->GetSolarText()};
    const int width = row.w / count;
    for (int i = 0; i < count; ++i) {
        CZVLabel* indicator =
            AddLabel(inner, CZVRect(row.x + i * width, row.y, width, row.h), captions[i].c_str(), kIndicatorFontSize);
        indicator->SetBevelType(1);
        indicator->SetFlag(kFlagFramed, true);
        indicator->SetTextFormat(kTextCentred);
        indicator->SetFaceColor(GetFaceColor());
        m_indicators[static_cast<size_t>(i)] = indicator;
    }
}

// Fills column by column. Cells are sized for largerCount, so a body with fewer circuits leaves
// the last cells empty. Five circuits in two columns make 3 rows, and index 4 lands in column 4 /
// 3 = 1, row 4 % 3 = 1. The list must not be longer than largerCount, or buttons would fall
// outside the area.
void CPoolHeatPage::BuildCircuitButtons(CZVRect area, const CPoolCircuitList& circuits, int largerCount, int columns) {
    // This also protects the divisions below from a count of zero.
    if (largerCount <= 0) return;
    const int rows = columns == 1 ? largerCount : (largerCount + 1) / 2;
    // Integer division narrows the gap as the count grows: 5 for one circuit, 2 for two, 1 for
    // three to five, and 0 from six on.
    const int gap = kGap / largerCount;
    const int height = (area.h - gap * (rows - 1)) / rows;
    const int width = (area.w - kGap * (columns - 1)) / columns;
    int index = 0;
    // GetNext moves pos to the following entry, so the loop header advances only the index.
    for (ZVPOSITION pos = circuits.GetHeadPosition(); pos; ++index) {
        CPoolCircuit* circuit = circuits.GetNext(pos);
        const int column = index / rows;
        const int row = index % rows;
        CZVCheckButton* button = AddCheckButton(
            this, CZVRect(area.x + column * (width + kGap), area.y + row * (height + gap), width, height),
            CCircuitButtons::kFirstId + index, kClassMediumButton, circuit->GetName().c_str());
        m_circuits.Add(circuit, button);
    }
}

int CPoolHeatPage::OnCommand(int id) {
    if (id == kUpId || id == kDownId) {
        StepSetPoint(id == kUpId ? 1 : -1);
        return 1;
    }
    // Ids follow the mode numbers, so 1006 is mode 2. The button is checked without waiting for an
    // answer, while m_heatMode is left to the next status.
    if (id >= kOffId && id <= kHeatId) {
        Send(ZVM_POOL_SETHEATMODE, id - kOffId);
        ShowHeatMode(id - kOffId, true);
        return 1;
    }
    // Asks for the opposite of the circuit's present state; any state other than 0 counts as on.
    if (CPoolCircuit* circuit = m_circuits.FindByCommand(id)) {
        m_model->SetCircuitState(circuit, circuit->GetState() == 0);
        return 1;
    }
    return CRRegion::OnCommand(id);
}

// Changes the held set point and its label before the controller confirms, so quick presses build
// on each other. Both limits are allowed values: with a maximum of 104, a step from 103 is sent,
// and one from 104 changes and sends nothing.
void CPoolHeatPage::StepSetPoint(int delta) {
    // Before the first status the set point is unknown: nothing to step.
    if (m_heatMode < 0) return;
    const int next = m_setPoint + delta;
    if (next < m_minimum || next > m_maximum) return;
    m_setPoint = next;
    m_setPointLabel->SetText(m_model->GetTempText(m_setPoint).c_str(), true);
    Send(ZVM_POOL_SETSETPOINT, m_setPoint);
}

// The three integers carry no labels, so their order (controller, body, value) is part of the
// message's format and must not change.
void CPoolHeatPage::Send(uint16_t id, int value) {
    CZVMSG message(0, id);
    message.WriteInt(m_model->GetControllerIndex());
    message.WriteInt(m_body);
    message.WriteInt(value);
    m_model->Link().Send(message);
}

void CPoolHeatPage::OnTimer() { m_circuits.Blink(); }

// Before the first paint the new values are set without redrawing, and that paint then shows them.
void CPoolHeatPage::UpdateFromStatus(int temperature, int heatStatus, int setPoint, int heatMode) {
    const int redraw = IsPaintedOnce();
    // While an arrow is held the texts stay as they are, so that a status does not replace the
    // number being stepped.
    if (!m_up->IsPressed() && !m_down->IsPressed()) {
        m_temperatureLabel->SetText(m_model->GetTempText(temperature).c_str(), redraw);
        m_setPointLabel->SetText(m_model->GetTempText(setPoint).c_str(), redraw);
    }
    // Once this is no longer negative, StepSetPoint accepts steps.
    m_heatMode = heatMode;
    m_setPoint = setPoint;
    ShowHeatMode(heatMode, redraw);
    ShowHeatStatus(heatStatus, redraw);
}

// Sets each existing button, so the former mode's button is unchecked. A mode without a button,
// such as solar without the equipment or a number above 3, leaves them all unchecked.
void CPoolHeatPage::ShowHeatMode(int mode, bool redraw) {
    for (int i = 0; i < static_cast<int>(m_modes.size()); ++i)
        if (CZVCheckButton* button = m_modes[static_cast<size_t>(i)]) button->SetCheck(i == mode, redraw);
}

// Status 0 tints the off indicator, 1 solar, 2 the heater, and 3 both solar and heater; a value
// above 3 tints none.
void CPoolHeatPage::ShowHeatStatus(int status, bool redraw) {
    const COLORREF face = GetFaceColor();
    auto tint = [face](bool on, COLORREF colour) { return on ? MixColors(colour, face, kTintShare) : face; };
    const COLORREF colours[] = {tint(status == 0, kOffTint), tint(status == 2 || status == 3, kHeaterTint),
                                tint(status == 1 || status == 3, kSolarTint)};
    static_assert(std::size(colours) == std::tuple_size_v<decltype(m_indicators)>);
    for (size_t i = 0; i < std::size(colours); ++i) {
        CZVLabel* indicator = m_indicators[i];
        // A repeated status changes no colour, so nothing is redrawn for it.
        if (!indicator || indicator->GetFaceColor() == colours[i]) continue;
        indicator->SetFaceColor(colours[i]);
        if (redraw) indicator->Redraw();
    }
}
