#pragma once
// The Lights tab of the pool page: above, the light circuits with their
// level buttons and, where the controller offers them, the colour-light
// set-up panels; below, the buttons of the controller's colour-light
// commands and a level bar that shows the progress of a running command.
#include <array>

#include "vistrel/shell/subpanel.h"
#include "widgets/buttons/zvchkbutton.h"

class CRRegion;
class CTRRegion;
class CTextList;
class CZVLevelBar;

class CZV3DButton;

class CColorLightsPage : public CSubPanel {
public:
    static constexpr int kCommandCount = 18;
    enum : int { kLightsPanel = 1020, kColorSetPanel = 1021, kSwimPanel = 1022 };
    enum : int { kFirstCommandId = 1110, kColorLightsPage = 2000, kGlaviroPage = 2001 };

    CColorLightsPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model);
    ~CColorLightsPage() override;

    // 1 when the id was the page's own.
    int HandleCommand(int id, bool redraw);
    int OnCommand(int id) override;
    // Page 0: the plain commands 0..4; page 1: the Glaviro family's.
    void ShowCommandPage(int page, bool redraw);
    void OnStatusUpdate() override;
    // A colour-light command runs: its button blinks and the bar shows its
    // progress.
    void OnSubPageUpdate(CZVString text, int command, int progress, int total) override;

private:
    friend struct CColorLightsPageTestPeer;

    CZVCheckButton* GetCommandButton(int command) const;

    void BuildUpper(CZVRect rect);
    void BuildLower(CZVRect rect);
    void AddCommandRow(CZVRect band, int first, int last);
    void ShowPanel(int id, bool redraw);

    CTRRegion* m_upper = nullptr;
    std::array<CZVCheckButton*, kCommandCount> m_buttons{};
    CRRegion* m_lower = nullptr;
    CZVLevelBar* m_levelBar = nullptr;
    CSubPanel* m_panel = nullptr;
};
