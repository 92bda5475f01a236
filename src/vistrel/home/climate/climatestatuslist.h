#pragma once
// The base of the climate status lists, each refreshed once a second; a tap
// on a thermostat or humidistat row opens the climate page on that zone.
#include <span>
#include <vector>

#include "core/zvserver.h"
#include "widgets/lists/statuslist.h"

// The zone the next climate page selects; 0 for none. Set by a thermostat
// row tap, cleared by the climate page that reads it.
int GetClimateZoneToShow();
void SetClimateZoneToShow(int zoneId);

// The climate page's tab index, kept by the main window as page variable 2.
inline constexpr int kClimateTabVariable = 2;

struct CStatusRowTexts;

// A plain window over a status list that polls the gateway.
class CClimateStatusList : public CZVWindow, public CSocketSink {
public:
    static constexpr int kHeaderHeight = 28;
    static constexpr int kPollInterval = 1000;  // ms
    static constexpr int kRowCommand = 1000;

    struct Column {
        const char* title;
        int weight;       // 0: the list's default width
        COLORREF colour;  // 0: the list's text colour
        int rank;         // 0 for a column always shown; a narrow list leaves out the highest first
    };

    // A negative font size keeps the list's own. The derived list calls
    // StartPolling once it has loaded its rows.
    CClimateStatusList(CZVWindow* parent, CZVRect rect, CZVServer& server, std::span<const Column> columns,
                       int fontSize, uint16_t poll);
    ~CClimateStatusList() override;

    void OnTimer() override;
    void OnConnect(bool) override {}
    CStatusList* GetList() const { return m_list; }

    // The height of a row in the font size.
    static int RowHeightFor(int fontSize) { return fontSize * 12 / 10; }
    // The least height that shows the column titles and one whole row in the font size.
    static int HeightForOneRow(int fontSize);

protected:
    // Whether this tick asks the gateway.
    virtual int PollsNow() { return 1; }
    // The blink phase alternates with every answer.
    int ToggleBlink() { return m_blink = !m_blink; }
    // Writes a text or the flag of a row; a row that changes is noted for
    // the next ShowAnswer.
    void SetRowText(int index, int column, const CZVString& text);
    void SetRowFlagged(int index, bool flagged);
    // The value columns 1..6 and the flag of a thermostat or humidistat row.
    void WriteStatusRow(int index, const CStatusRowTexts& texts);
    // The whole list is repainted by the next ShowAnswer (its rows were replaced).
    void NoteAllRowsChanged() { m_allRowsChanged = true; }
    // After an answer: the columns fit their texts once and the list is
    // repainted; later answers repaint only the rows they changed, and an
    // answer that changed nothing paints nothing.
    void ShowAnswer();
    // The rows of the thermostats or humidistats, each with a fresh zone; 0
    // without an answer (no rows then).
    int LoadDeviceRows(int deviceKind);
    // Learns the temperature unit, then sends the first status request and
    // polls every kPollInterval from then on.
    void StartPolling();
    // The climate page opens next, on the idle step.
    void OpenClimatePage();

private:
    friend struct CClimateStatusListTestPeer;

    void NoteRowChanged(int index);
    void RedrawChangedRows();

    CStatusList* m_list;
    uint16_t m_poll;
    bool m_blink = false;
    bool m_fitted = false;
    bool m_allRowsChanged = true;
    std::vector<int> m_changedRows;  // ascending, each once
};
