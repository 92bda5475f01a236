/*
 * Splits the page into an upper region, whose tabs swap one panel for another, and a lower one
 * with the command buttons and a progress bar. The model's equipment flags decide the lower
 * region's form and whether it exists at all, so m_lower, m_levelBar and the buttons may stay
 * null. Clicks arrive in OnCommand and go to HandleCommand, which sorts them by id range into
 * panel, light command or button page. News from the controller comes back through OnStatusUpdate,
 * for the open panel, and OnSubPageUpdate, for the buttons and the bar.
 */
#include "vistrel/home/pool/colorlightspage.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/basinsetup.h"
#include "vistrel/home/pool/pooldimmerpopup.h"
#include "vistrel/home/pool/poollightlist.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kGlaviroLowerHeight = 157;
constexpr int kPlainLowerHeight = 75;
constexpr int kRegionGap = 4;
constexpr int kBarHeight = 25;
constexpr int kBarGap = 5;
constexpr int kButtonGap = 2;
constexpr int kSpecialCaptionWidth = 150;
constexpr int kCaptionGap = 5;
constexpr int kCaptionFontSize = 22;
// This and the next constants split the command numbers: 0 to 4 are the first page, 5 to 10 and 11
// to 17 the two rows of the second, and from 13 on the buttons are tinted.
constexpr int kColorLightsCommands = 5;
constexpr int kFirstShow = 5;
constexpr int kLastShow = 10;
constexpr int kFirstTinted = 13;
// Commands 0 and 1, "All Off" and "All On", never blink.
constexpr int kFirstActiveCommand = 2;
constexpr COLORREF kTintedText = 0x0A0A0A;
enum : int { kColorSetupFeature = 0x02 };

struct LightCommand {
    const char* caption;
    COLORREF tint;  // 0: none
};

// The position in this table is the command number sent to the model and the offset from
// kFirstCommandId, so entries must not be reordered. The tints are COLORREFs with blue in the high
// byte: 0xFF3232 is blue, 0x3232FF red.
constexpr LightCommand kCommands[CColorLightsPage::kCommandCount] = {
    {"All Off", 0},    {"All On", 0},       {"Color Set", 0},      {"Color Sync", 0},  {"Color Swim", 0},
    {"Party", 0},      {"Romance", 0},      {"Caribbean", 0},      {"American", 0},    {"Sunset", 0},
    {"Royal", 0},      {"Save", 0},         {"Recall", 0},         {"Blue", 0xFF3232}, {"Green", 0x32FF32},
    {"Red", 0x3232FF}, {"White", 0xFFFFFF}, {"Magenta", 0xFF32FF},
};

}  // namespace

// The model must not be null, as it is read at once.
CColorLightsPage::CColorLightsPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model)
    : CSubPanel(parent, rect, kClassPage, model) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    const uint32_t equipment = model->GetEquipmentFlags();
    const int lowerHeight = (equipment & kPoolGlaviroLights) ? kGlaviroLowerHeight : kPlainLowerHeight;
    // Built first, because BuildLower copies its corner radius, bevel and margin. At a height of
    // 500 with Glaviro lights it gets 500 - 157 - 4 = 339, and the lower region starts at 343.
    BuildUpper(CZVRect(0, 0, rect.w, rect.h - lowerHeight - kRegionGap));
    if (!(equipment & kPoolNoLightCommands)) {
        BuildLower(CZVRect(0, rect.h - lowerHeight, rect.w, lowerHeight));
        ShowCommandPage(0, false);
    }
    CCaptionFitter fitter(this);
    fitter.AddChildren(this, kClassMediumButton, -1);
    // Opens the first panel without drawing, as the page is still being built.
    HandleCommand(kLightsPanel, 0);
}

CColorLightsPage::~CColorLightsPage() = default;

void CColorLightsPage::BuildUpper(CZVRect rect) {
    m_upper = &AddChild<CTRRegion>(rect, kClassPanel, 0);
    m_upper->SetBackColor(m_upper->GetFaceColor());
    std::vector<CTabDescriptor> descriptors;
    descriptors.push_back({"Lights", kLightsPanel});
    int count = 1;
    // The tabs must stay in the order of their ids, since ShowPanel selects a tab by id -
    // kLightsPanel.
    if (m_model->GetTrailingValue() & kColorSetupFeature) {
        descriptors.push_back({"Configure\nColor Set", kColorSetPanel});
        descriptors.push_back({"Configure\nSwimming Colors", kSwimPanel});
        count = 3;
    }
    m_upper->SetTabCount(count, true, descriptors);
    CTabContainer* tabs = m_upper->GetTabs();
    // Some captions have two lines, so a font may take at most half of the height inside the
    // bevel: a tab of 50 with a bevel of 4 allows 23. The floor of 1 keeps the size positive.
    const int limit = std::max((tabs->GetHeight() - m_upper->GetBevel()) / 2, 1);
    for (int i = 0; i < tabs->GetTabCount(); ++i)
        if (auto* tab = static_cast<CTabButton*>(tabs->GetTab(i)))
            tab->SetCaptionSize(std::min(tab->GetCaptionSize(), limit));
}

void CColorLightsPage::BuildLower(CZVRect rect) {
    const int glaviro = (m_model->GetEquipmentFlags() & kPoolGlaviroLights) != 0;
    if (glaviro) {
        auto& region = AddChild<CTRRegion>(rect, kClassPanel, 0);
        region.SetBackColor(region.GetFaceColor());
        m_lower = &region;
    } else {
        m_lower = &AddChild<CRRegion>(rect, kClassPanel);
    }
    // Gives both regions the same outline; m_upper must exist by now.
    m_lower->SetShape(m_upper->GetCornerRadius(), m_upper->GetBevel(), m_upper->GetMargin());
    m_lower->SetTexture(true);
    if (glaviro) {
        static_cast<CTRRegion*>(m_lower)->SetTabCount(2, true,
                                                      {{"Color Lights", kColorLightsPage}, {"Glaviro", kGlaviroPage}});
    }
    CZVRect c;
    m_lower->GetContentRect(&c);
    if (!glaviro) {
        CZVLabel* caption =
            AddLabel(m_lower, CZVRect(c.x, c.y, kSpecialCaptionWidth, c.h), "Special Lights", kCaptionFontSize);
        caption->SetTextColor(ScaleColor(0.25, m_lower->GetFaceColor()));
        c = CZVRect(c.x + kSpecialCaptionWidth + kCaptionGap, c.y, c.w - kSpecialCaptionWidth - kCaptionGap, c.h);
    }
    // The bar takes the bottom 25 pixels of the content. Of a height of 100, 70 are left for the
    // buttons above the gap of 5.
    m_levelBar = &m_lower->AddChild<CZVLevelBar>(CZVRect(c.x, c.y + c.h - kBarHeight, c.w, kBarHeight), 0, 0);
    m_levelBar->SetLevel(0, false);
    const CZVRect area(c.x, c.y, c.w, c.h - kBarHeight - kBarGap);
    if (!glaviro) {
        AddCommandRow(area, 0, kColorLightsCommands - 1);
        return;
    }
    // The two pages share one area, and ShowCommandPage hides one of them. With a height of 90,
    // page 0 is a row of 45 starting at 22, and page 1 has two rows of 44 at 0 and 46.
    AddCommandRow(CZVRect(area.x, area.y + area.h / 4, area.w, area.h / 2), 0, kColorLightsCommands - 1);
    const int half = (area.h - kButtonGap) / 2;
    AddCommandRow(CZVRect(area.x, area.y, area.w, half), kFirstShow, kLastShow);
    AddCommandRow(CZVRect(area.x, area.y + half + kButtonGap, area.w, half), kLastShow + 1, kCommandCount - 1);
}

void CColorLightsPage::AddCommandRow(CZVRect band, int first, int last) {
    const int columns = last - first + 1;
    // Adding one gap makes up for the last column, which needs none: a band of 398 with 5 columns
    // gives (398 + 2) / 5 = 80, so cells of 78 start every 80 pixels and the last ends at 398. A
    // remainder of the division stays empty on the right.
    const int width = (band.w + kButtonGap) / columns;
    for (int command = first; command <= last; ++command) {
        const int column = command - first;
        const CZVRect cell(band.x + column * width, band.y, width - kButtonGap, band.h);
        CZVCheckButton* button =
            AddCheckButton(m_lower, cell, kFirstCommandId + command, kClassMediumButton, kCommands[command].caption);
        // Only the colour commands have a tint; mixing it half and half with the style's face
        // keeps the button near its neighbours.
        if (command >= kFirstTinted) {
            button->SetFaceColor(MixColors(button->GetFaceColor(), kCommands[command].tint, 0.5));
            button->SetTextColor(kTintedText);
        }
        m_buttons[static_cast<size_t>(command)] = button;
    }
}

CZVCheckButton* CColorLightsPage::GetCommandButton(int command) const {
    // Null for a number out of range, and for any number when the lower region was not built.
    return command >= 0 && command < kCommandCount ? m_buttons[static_cast<size_t>(command)] : nullptr;
}

void CColorLightsPage::ShowCommandPage(int page, bool redraw) {
    if (!m_lower) return;
    // True when command and page belong together: command 3 is on page 0, command 7 on page 1.
    auto onPage = [page](int command) { return (command < kColorLightsCommands) == (page == 0); };
    // The leaving buttons are erased first, while they are still shown; the arriving ones are
    // drawn only after the states below have changed.
    if (redraw)
        for (int command = 0; command < kCommandCount; ++command)
            if (CZVCheckButton* button = m_buttons[static_cast<size_t>(command)]; button && !onPage(command))
                m_lower->EraseChildArea(button);
    // The other page's buttons stay hidden when the page is shown again.
    for (int command = 0; command < kCommandCount; ++command) {
        CZVCheckButton* button = m_buttons[static_cast<size_t>(command)];
        if (!button) continue;
        // The mark from an earlier switch is lifted before Show, then set anew for the buttons
        // that now leave.
        button->SetKeepHidden(0);
        button->Show(onPage(command) && m_lower->IsShown(), true);
        button->SetKeepHidden(!onPage(command));
    }
    if (redraw)
        for (int command = 0; command < kCommandCount; ++command)
            if (CZVCheckButton* button = m_buttons[static_cast<size_t>(command)]; button && onPage(command))
                button->Redraw();
    // Without Glaviro lights the region has no tabs, and the cast gives null.
    if (auto* tabs = dynamic_cast<CTRRegion*>(m_lower)) tabs->GetTabs()->Select(page, redraw);
}

void CColorLightsPage::ShowPanel(int id, bool redraw) {
    if (m_panel) {
        if (redraw) m_upper->EraseChildArea(m_panel);
        // m_panel is cleared before the old panel is destroyed, so it never points at a dying
        // window.
        m_upper->DestroyChild(std::exchange(m_panel, nullptr));
    }
    CZVRect c;
    m_upper->GetContentRect(&c);
    if (id == kLightsPanel) {
        auto& dimmers = m_upper->AddChild<CPoolDimmerPopup>(c, m_model);
        // When the user switches back, the new panel takes the present status at once instead of
        // waiting for the next update.
        if (redraw) dimmers.OnStatusUpdate();
        m_panel = &dimmers;
    } else {
        m_panel = &m_upper->AddChild<CPoolLightList>(c, m_model, id == kColorSetPanel ? 1 : 0);
    }
    m_upper->GetTabs()->Select(id - kLightsPanel, redraw);
    if (redraw) m_panel->Redraw();
}

int CColorLightsPage::HandleCommand(int id, bool redraw) {
    if (id >= kLightsPanel && id <= kSwimPanel) {
        ShowPanel(id, redraw);
        return 1;
    }
    if (id >= kFirstCommandId && id < kFirstCommandId + kCommandCount) {
        // Id 1113 sends command 3.
        m_model->SendLightCommand(id - kFirstCommandId);
        // A click leaves no button checked; a running command is shown by blinking instead, set in
        // OnSubPageUpdate. Hidden buttons are cleared without a redraw.
        for (CZVCheckButton* button : m_buttons)
            if (button) button->SetCheck(false, button->IsShown());
        return 1;
    }
    if (id == kColorLightsPage || id == kGlaviroPage) {
        ShowCommandPage(id - kColorLightsPage, redraw);
        return 1;
    }
    return 0;
}

// Ids outside the three ranges go on to the base class.
int CColorLightsPage::OnCommand(int id) { return HandleCommand(id, 1) ? 1 : CSubPanel::OnCommand(id); }

void CColorLightsPage::OnStatusUpdate() {
    if (m_panel) m_panel->OnStatusUpdate();
}

void CColorLightsPage::OnSubPageUpdate(CZVString text, int command, int progress, int total) {
    // Only a command with a button of its own blinks; any other stops them all.
    const int active = command >= kFirstActiveCommand && GetCommandButton(command) ? command : -1;
    for (int i = 0; i < kCommandCount; ++i) {
        CZVCheckButton* button = m_buttons[static_cast<size_t>(i)];
        if (!button) continue;
        if (i == active) {
            // The running command's button is left out of the clearing below, which would reset
            // its check.
            button->SetBlink(1);
            continue;
        }
        button->SetBlink(0);
        button->SetCheck(false, button->IsShown());
    }
    // The buttons above are updated even while the region is hidden, so they are right when it is
    // shown again; only the bar is skipped.
    if (!m_lower || !m_lower->IsShown()) return;
    // Progress 3 of 8 gives 37, and a total of 0 gives 0 instead of a division by zero. The 64-bit
    // product cannot overflow, and the clamp below holds 9 of 8, which is 112, at 100.
    const int64_t level = total ? static_cast<int64_t>(progress) * 100 / total : 0;
    m_levelBar->SetText(text, false);
    m_levelBar->SetLevel(static_cast<int>(std::clamp<int64_t>(level, 0, 100)), true);
}
