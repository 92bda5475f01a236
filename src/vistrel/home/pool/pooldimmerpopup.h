#pragma once
// The level buttons of the pool page's Lights tab: one row per light
// circuit, with the buttons of its levels.
#include <memory>

#include "vistrel/shell/subpanel.h"
#include "widgets/buttons/zvchkbutton.h"

class CAdvLBItem;
class CTextList;

class CPoolCircuit;

// Equipment flags of the lights.
enum : uint32_t { kPoolGlaviroLights = 0x08, kPoolNoLightCommands = 0x800, kPoolWideDimmerButtons = 0x1000 };

// One row per light circuit, with the buttons of its levels.
class CPoolDimmerPopup : public CSubPanel {
public:
    static constexpr int kOffId = 1000;
    static constexpr int kOnId = 1001;

    CPoolDimmerPopup(CZVWindow* parent, CZVRect rect, CBasinSetup* model);
    ~CPoolDimmerPopup() override;

    int OnCommand(int id) override;
    // Marks each row's present level.
    void OnStatusUpdate() override;

    // The level a button id stands for; -1 for any other id.
    static int LevelOf(int id);
    // The index of the button that shows the state, in the row of a
    // circuit of that function; -1 when none does.
    static int MarkedIndex(int function, int state);

    CTextList* GetList() const { return m_list; }
    CAdvLBItem* GetRow(int index) const;

private:
    void MakeLooks(int rowHeight);
    void AddLightRow(CPoolCircuit* circuit);

    CTextList* m_list = nullptr;
    std::unique_ptr<CZVCheckButton> m_levelLook;
    std::unique_ptr<CZVCheckButton> m_switchLook;
};
