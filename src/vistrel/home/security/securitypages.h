#pragma once
// CSecuritySummaryPage: the security page of the main menu: one tab per
// partition of the alarm system and, for the chosen one, the sub-tabs
// "Status" (the zones page), "Keypad" where the zones page is too low to hold
// the partition's keypad, and "History".
#include <memory>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/home/security/securitymodel.h"
#include "vistrel/shell/pbase.h"

class CTimeWindow;
class CTRRegion;

// Registers the security page and the security control of gateway pages.
void RegisterSecurityPages();

// The page variable that holds the last partition tab used.
inline constexpr int kSecurityTabVariable = 1;

class CSecuritySummaryPage : public CPageBase, public CSocketSink {
public:
    static constexpr int kPageId = 5001;
    static constexpr int kFirstTab = 1000;
    static constexpr int kLastTab = 1099;
    static constexpr int kStatusTab = 1100;
    static constexpr int kHistoryTab = 1101;
    static constexpr int kKeypadTab = 1102;

    CSecuritySummaryPage(CZVWindow* parent, CZVRect rect, CZVServer& server);
    ~CSecuritySummaryPage() override;

    int OnCommand(int id) override;
    void OnShow(bool show) override;
    void OnResume() override;
    void Rebuild() override;
    void OnMessage(CZVMSG*) override {}
    void OnConnect(bool) override {}

    CSecurityPartition* GetPartition(int index) const;
    CTRRegion* GetRegion() const { return m_region; }

private:
    friend struct CSecuritySummaryPageTestPeer;

    int GetPartitionCount() const { return static_cast<int>(m_partitions.size()); }

    int LoadPartitions(CZVServer& server);
    int ClampedTabIndex() const;
    void SelectPartition(int index, bool redraw);
    // Whether the partition's keypad needs a sub-tab of its own.
    bool KeypadNeedsTab(const CSecurityPartition* partition) const;
    // The sub-tab row, with the keypad's tab or without it.
    void BuildSubTabs(bool keypad);
    // The place of the sub-tab of the id in the row.
    int SubTabIndex(int id) const;
    void ShowSubTab(int id, bool redraw);
    void RemoveContent();

    std::vector<std::unique_ptr<CSecurityPartition>> m_partitions;
    CSecurityPartition* m_current = nullptr;
    CTRRegion* m_region = nullptr;
    CZVWindow* m_content = nullptr;
    int m_subTab = kStatusTab;
    bool m_historyAvailable = false;
    bool m_keypadTab = false;
    std::unique_ptr<CTimeWindow> m_timeWindow;
};
