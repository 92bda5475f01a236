/*
 * Lists the model's lights, one row each, with buttons for the levels a light can take, and marks
 * the button that matches its state. The constructor collects the circuits of two interface
 * groups, makes two check buttons as looks for the row buttons, then adds the rows. A press
 * reaches OnCommand, where LevelOf turns the id into a level for the selected row's circuit;
 * OnStatusUpdate then marks the rows through MarkedIndex. The button tables, LevelOf and
 * MarkedIndex must agree on ids and order.
 */
#include "vistrel/home/pool/pooldimmerpopup.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/basinsetup.h"
#include "vistrel/rows/advlbitem.h"
#include "widgets/lists/textlist.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kListInset = 5;
constexpr int kManyLights = 19;
constexpr int kSmallRow = 28;
constexpr int kLargeRow = 40;
constexpr int kRowFontSize = 18;
constexpr int kLookTop = 2;
constexpr int kLevelWidth = 40;
constexpr int kWideLevelWidth = 72;
constexpr int kSwitchWidth = 180;
constexpr int kLevelFontSize = 14;
constexpr int kQuarterWidth = 72;

struct LevelButton {
    const char* caption;
    int id;
};

// The order matters, as MarkedIndex returns positions in this table. The ids 1003 to 1010 carry
// the level, which LevelOf reads as id * 10 - 10000.
constexpr LevelButton kDimmerButtons[] = {{"100%", 1010}, {"90%", 1009}, {"80%", 1008}, {"70%", 1007}, {"60%", 1006},
                                          {"50%", 1005},  {"40%", 1004}, {"30%", 1003}, {"Off", 1000}};
// 25% and 75% have ids outside that formula, which would turn 1011 into 110; LevelOf lists them
// one by one.
constexpr LevelButton kQuarterButtons[] = {{"100%", 1010}, {"75%", 1012}, {"50%", 1005}, {"25%", 1011}, {"Off", 1000}};
constexpr LevelButton kSwitchButtons[] = {{"On", 1001}, {"Off", 1000}};

}  // namespace

CPoolDimmerPopup::CPoolDimmerPopup(CZVWindow* parent, CZVRect rect, CBasinSetup* model)
    : CSubPanel(parent, rect, kClassDefault, model) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CPoolCircuitList lights;
    model->GetCircuitsByInterface(lights, kSwitchGroup);
    model->GetCircuitsByInterface(lights, kColorGroup);
    // 19 lights still get rows of 40; a 20th brings all rows down to 28.
    const int rowHeight = lights.GetCount() > kManyLights ? kSmallRow : kLargeRow;
    m_list = &AddChild<CTextList>(CZVRect(kListInset, kListInset, rect.w - 9, rect.h - 9), kNoCommand);
    m_list->SetUniformRowHeight(true);
    m_list->SetRowHeight(rowHeight);
    m_list->SetSelectedRowHeight(rowHeight);
    m_list->SetRowFontSize(kRowFontSize);
    // Must come before the rows, which are given pointers to the two looks made here.
    MakeLooks(rowHeight);
    for (CPoolCircuit* circuit : lights) AddLightRow(circuit);
}

CPoolDimmerPopup::~CPoolDimmerPopup() = default;

void CPoolDimmerPopup::MakeLooks(int rowHeight) {
    const int levelWidth = (m_model->GetEquipmentFlags() & kPoolWideDimmerButtons) ? kWideLevelWidth : kLevelWidth;
    // Leaves 2 above and 2 below the button: a row of 40 gives a height of 36, from 2 to 38.
    const int height = rowHeight - 4;
    m_levelLook =
        std::make_unique<CZVCheckButton>(this, CZVRect(0, kLookTop, levelWidth, height), kNoCommand, kClassSmallButton);
    m_switchLook = std::make_unique<CZVCheckButton>(this, CZVRect(0, kLookTop, kSwitchWidth, height), kNoCommand,
                                                    kClassSmallButton);
    CSetServer* style = CSetServer::Get();
    const bool skinned = style && style->SkinsOn();
    for (CZVCheckButton* look : {m_levelLook.get(), m_switchLook.get()}) {
        if (skinned) {
            look->SetMargin(0);
            look->SetCornerRadius(0);
        }
        look->SetBackColor(m_list->GetBackColor());
    }
    CCaptionFitter fitter(this);
    fitter.AddCaption("8", CZVRect(0, 0, levelWidth, height));
    fitter.AddCaption("Off", CZVRect(0, 0, kSwitchWidth, height));
    m_switchLook->SetFontSize(fitter.FindFontSize(1, 1, m_switchLook->GetFontSize()));
    m_levelLook->SetFontSize(kLevelFontSize);
}

void CPoolDimmerPopup::AddLightRow(CPoolCircuit* circuit) {
    const char* name = circuit->GetName().c_str();
    // The circuit goes in as the row's data; OnStatusUpdate casts it back, so a row must carry
    // nothing but a CPoolCircuit.
    auto row = std::make_unique<CAdvLBItem>(m_list->GetCount(), name, static_cast<int>(std::strlen(name)), circuit);
    auto add = [&row](const auto& buttons, int width, CZV3DButton* look) {
        for (const LevelButton& button : buttons) row->AddSubItem(width, button.id, button.caption, look);
    };
    // The function picks the table, and MarkedIndex must branch the same way; functions other than
    // these two get On and Off.
    if (circuit->GetFunction() == kDimmerFunction)
        add(kDimmerButtons, m_levelLook->GetWidth(), m_levelLook.get());
    else if (circuit->GetFunction() == kQuarterDimmerFunction)
        add(kQuarterButtons, kQuarterWidth, m_levelLook.get());
    else
        add(kSwitchButtons, kSwitchWidth, m_switchLook.get());
    m_list->AddItem(std::move(row));
}

CAdvLBItem* CPoolDimmerPopup::GetRow(int index) const { return static_cast<CAdvLBItem*>(m_list->GetItemAt(index)); }

// The id 1007 gives 70 and On gives 1. An id that belongs to no level gives -1, by which OnCommand
// knows to pass it on.
int CPoolDimmerPopup::LevelOf(int id) {
    if (id >= 1003 && id <= 1010) return id * 10 - 10000;
    switch (id) {
    case kOffId: return 0;
    case kOnId: return 1;
    case 1011: return 25;
    case 1012: return 75;
    default: return -1;
    }
}

int CPoolDimmerPopup::MarkedIndex(int function, int state) {
    if (function == kDimmerFunction) {
        // Rows 100 % down to 30 % in tens, then Off; a level past either end marks the nearest row.
        if (state <= 0) return 8;
        // 70 gives index 3, the 70% button. A level between two tens goes to the higher button: 75
        // gives 25 / 10 = 2, which is 80%.
        return (100 - std::clamp(state, 30, 100)) / 10;
    }
    if (function == kQuarterDimmerFunction) {
        // The positions follow kQuarterButtons, and the match is exact.
        switch (state) {
        case 100: return 0;
        case 75: return 1;
        case 50: return 2;
        case 25: return 3;
        default: return 4;
        }
    }
    return state != 0 ? 0 : 1;
}

int CPoolDimmerPopup::OnCommand(int id) {
    const int level = LevelOf(id);
    if (level < 0) return CSubPanel::OnCommand(id);
    // Without a selected row nothing is sent, but the command still counts as handled.
    if (auto* circuit = static_cast<CPoolCircuit*>(m_list->GetSelectedData())) {
        m_model->SetCircuitLevel(circuit, level);
        OnStatusUpdate();
    }
    return 1;
}

void CPoolDimmerPopup::OnStatusUpdate() {
    for (int i = 0; i < m_list->GetCount(); ++i) {
        CAdvLBItem* row = GetRow(i);
        const auto* circuit = static_cast<const CPoolCircuit*>(row->m_data);
        // The mark comes from the circuit's state and not from the button pressed, so both a press
        // and a status report end here.
        row->SelectSubItem(MarkedIndex(circuit->GetFunction(), circuit->GetState()));
    }
    if (m_list->IsShown()) m_list->Redraw();
}
