#pragma once
// CIrrigationSummaryPage: the irrigation page of the main menu. A status band
// shows the controller's system mode, which the user can change, and what is
// watering now; one tab per plant group opens the group's programs, zones and
// watering days below it. The page polls the status every second, and asks
// for it at once whenever the gateway speaks after a silence.
#include <memory>
#include <string>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/home/irrigation/irrigationprogram.h"
#include "vistrel/home/irrigation/irrigationwriter.h"
#include "vistrel/home/irrigation/seasonaladjust.h"
#include "vistrel/shell/pbase.h"
#include "widgets/window/unconfirmedchange.h"

class CZVLabel;
class CZVRadio;

// Registers the irrigation page.
void RegisterIrrigationPages();

// The page variable that holds the last plant-group tab used.
inline constexpr int kIrrigationTabVariable = 8;

// "%s Watering %s Remaining" while a zone has time left, else the rain or the quiet text.
std::string IrrigationStatusText(const CIrrigationStatus& status);
// The radio position of a system mode (Run Program, Manual, Off); -1 for a mode without one.
int IrrigationModeOption(int32_t mode);

class CIrrigationSummaryPage : public CPageBase, public CSocketSink {
public:
    static constexpr int kPageId = 5008;
    static constexpr int kFirstTab = 1000;
    static constexpr int kLastTab = 1999;
    static constexpr int kSystemId = 2000;
    static constexpr int kModeId = 2001;
    static constexpr uint32_t kStatusPeriod = 1000;
    static constexpr const char* kSystemText = "System";

    CIrrigationSummaryPage(CZVWindow* parent, CZVRect rect, CZVServer& server);
    ~CIrrigationSummaryPage() override;

    int OnCommand(int id) override;
    void OnTimer() override;
    void Rebuild() override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}

    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
    CPlantGroup* GetGroup(int index) const;

private:
    friend struct CIrrigationSummaryPageTestPeer;

    int LoadGroups(CZVServer& server);
    void LoadPrograms(CZVServer& server);
    void BuildStatusBand(CZVRect band);
    void SendMode();
    void SendStatusQuery();
    void ShowGroup(int index, bool redraw);
    // The content: a T made with the arguments after this page.
    template <class T, class... Args>
    void SetContent(bool redraw, Args&&... args);
    void RemoveContent();
    void ShowStatus(const CIrrigationStatus& status);
    void ShowStatusText(const CZVString& text);

    std::vector<std::unique_ptr<CPlantGroup>> m_groups;  // one per group tab
    std::vector<std::unique_ptr<CIrrigationProgram>> m_programs;
    CSeasonalAdjust m_seasonal;
    CIrrigationWriter m_writer;
    CZVWindow* m_content = nullptr;
    CZVRadio* m_modeRadio = nullptr;
    // The mode option the gateway's last status gave (-1 before one), and a mode chosen and sent
    // that waits for a status.
    int m_reportedOption = -1;
    CUnconfirmedChange m_modeSent;
    CZVLabel* m_statusLabel = nullptr;
    CZVRect m_contentRect;
    // The System tab stands last in the plant groups' row instead of in a side list.
    bool m_systemInTabs = false;
};
