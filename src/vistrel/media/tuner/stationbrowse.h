#pragma once
// CStationBrowsePage: the source page of a channel-numbered radio. The top
// shows the channel, its name and two lines of what plays, with "Add To
// Favorites"; tabs offer the genre and station lists ("Browse Stations") and
// a keypad for a three-digit channel ("Direct Tuning"); the favourites sit
// on the right.
#include <array>
#include <cstdint>

#include "core/zvserver.h"
#include "vistrel/pages/audiosourcepage.h"
#include "widgets/window/lendablechild.h"

class CEntryPanel;
class CStationFavoritesPage;
class CTRRegion;
class CTunerGenrePage;
class CZV3DButton;
class CZVLabel;

class CStationBrowsePage : public CAudioSourcePage {
public:
    enum : int { kDirectTuningTab = 1030, kBrowseTab = 1031, kAddId = 1010 };
    static constexpr int kChannelDigits = 3;
    // A channel entry completes with leading zeros this long after its last
    // digit; a status waits as long before it drops the entry.
    static constexpr uint32_t kEntryCompletionMs = 2500;
    static constexpr int kTimerMs = 1000;

    CStationBrowsePage(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, int styleClass, CZVServer& server,
                       int kindWord);
    // Out of line: the pages' classes are known there.
    ~CStationBrowsePage() override;

    int OnCommand(int id) override;
    void OnTimer() override;
    void OnShow(bool show) override;
    void OnSourceMessage(CZVMSG* message, bool redraw) override;

    void DirectDigit(int digit);
    void ShowEntryPanel();
    void ShowGenrePage();

private:
    void BuildTopPanel();
    void ReadStatus(CZVMSG* message, bool redraw);
    // Drops a pending entry and clears the title it left.
    void DropEntry(bool redraw);
    void CompleteEntry();
    // Takes the shown one of the tab panel's pages back and lends it the other.
    template <class Out, class In>
    void SwapContent(CLendableChild<Out>& out, CLendableChild<In>& in);
    void EnableAdd(bool enable, bool redraw);

    CZVLabel* m_firstLine = nullptr;
    CZVLabel* m_secondLine = nullptr;
    CZVLabel* m_channelLine = nullptr;
    CZVLabel* m_nameLine = nullptr;
    CZV3DButton* m_add = nullptr;
    CStationFavoritesPage* m_favorites = nullptr;
    CZVServer& m_server;
    int m_kindWord;
    bool m_entryActive = false;
    int m_digitCount = 0;
    std::array<int, kChannelDigits> m_digits{};
    uint32_t m_lastDigitTime = 0;
    int m_favorite = -1;
    CTRRegion* m_tabPanel = nullptr;
    bool m_entryShown = false;
    // The tab panel's two pages: the one shown is among its children, the other held hidden.
    CLendableChild<CEntryPanel> m_entryPanel;
    CLendableChild<CTunerGenrePage> m_genrePage;
};
