#pragma once
// CTunerPage: the source page of an AM/FM tuner. It shows the tuned
// frequency (or the station), switches the band, seeks, tunes while a Tune
// button is held, takes a frequency typed on its keypad and adds the station
// to the favourites shown beside it. The artist/track variant adds a top
// panel with the lines the gateway sends. Every change is a command to the
// gateway; the display follows its statuses, except while the user types or
// holds Tune.
#include <array>
#include <cstdint>
#include <string>

#include "core/zvserver.h"
#include "vistrel/media/tuner/tunerband.h"
#include "vistrel/pages/audiosourcepage.h"

class CRRegion;
class CStationFavoritesPage;
class CZV3DButton;
class CZVCheckButton;
class CZVLabel;

class CTunerPage : public CAudioSourcePage {
public:
    enum : int {
        kBandOffId = 1000,
        kAmId = 1001,
        kFmId = 1002,
        kSeekUpId = 1003,
        kSeekDownId = 1004,
        kTuneUpId = 1005,
        kTuneDownId = 1006,
        kTuneUpPressId = 1007,
        kTuneDownPressId = 1008,
        kTuneReleaseId = 1009,
        kAddId = 1010,
        kFavoriteSelectedId = 1013,
    };
    static constexpr int kTuneTimerMs = 100;
    // A status that comes sooner after the last key leaves the entry alone.
    static constexpr uint32_t kEntryHoldOffMs = 2000;
    static constexpr int kMaxDigits = 8;

    CTunerPage(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, int styleClass, CZVServer& server,
               int kindWord);

    int OnCommand(int id) override;
    void OnTimer() override;
    void OnShow(bool show) override;
    void OnSourceMessage(CZVMSG* message, bool redraw) override;

    void ShowFrequency();
    void ShowEntry();
    void DirectKey(int key);
    void UpdateBandButtons();

    const CTunerVariant& GetVariant() const { return m_variant; }
    int GetBand() const { return m_band; }
    int GetFrequency() const { return m_frequency; }

private:
    void BuildTopPanel(int width);
    CZV3DButton* AddAddButton(CZVWindow* panel, CZVRect rect);
    void BuildDisplayRow(CRRegion* panel, CZVRect row);
    void BuildTuneColumn(CRRegion* panel, CZVRect column);
    void BuildReducedControls(CRRegion* panel, CZVRect content);
    CZV3DButton* AddTransportButton(CZVWindow* panel, CZVRect rect, int id, const char* caption, const char* icon,
                                    int layout);
    void ReadStatus(CZVMSG* message, bool redraw);
    void AddFavorite();
    void ClearArtistTrack();
    // A key that stays within the band: the value it makes, or -1.
    int EntryValue(int digit) const;
    // Shows the text on the display at the largest size, up to the display's own, at which it fits.
    void ShowOnDisplay(const std::string& text, bool redraw);
    void EnableAdd(bool enable, bool redraw);

    CTunerVariant m_variant;
    bool m_reduced;
    bool m_compactFavorites;
    CZVServer& m_server;
    CZVLabel* m_display = nullptr;
    // The display's own size: the top panel's font, or the display row's fitted to its sample.
    int m_displaySize = 0;
    CZVLabel* m_artist = nullptr;
    CZVLabel* m_track = nullptr;
    CZVCheckButton* m_fm = nullptr;
    CZVCheckButton* m_am = nullptr;
    CZV3DButton* m_add = nullptr;
    CStationFavoritesPage* m_favorites = nullptr;
    bool m_entryActive = false;
    int m_digitCount = 0;
    std::array<int, kMaxDigits> m_digits{};
    uint32_t m_lastKeyTime = 0;
    int m_frequency = 0;
    int m_band = kBandOff;
    int m_favorite = -1;
    std::string m_stationName;
    int m_tuneStep = 0;
};
