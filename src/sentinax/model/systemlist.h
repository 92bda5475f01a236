#pragma once
// CSystemList: the monitor's one list, as the main window's system list (one
// row per customer system, 27 columns) or as a history window's list (one
// row per stored record: date, time and 22 readings). It gives every cell's
// text and colours, the sort order, the right-click actions and the default
// widths, and serves the alarm mail its columns and long names.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sentinax/model/sortlist.h"
#include "sentinax/model/systemcolumns.h"

struct CSystemRecord;
class TextWidthBound;

// What a column shows.
enum ColumnKind {
    kColumnName = 0,
    kColumnSerial = 1,
    kColumnAdapterVersion = 2,
    kColumnModel = 3,
    kColumnFirmware = 4,
    kColumnAirTemp = 5,
    kColumnPoolPump = 6,
    kColumnPoolSetPoint = 7,
    kColumnPoolTemp = 8,
    kColumnPoolHeatMode = 9,
    kColumnSpaPump = 10,
    kColumnSpaSetPoint = 11,
    kColumnSpaTemp = 12,
    kColumnSpaHeatMode = 13,
    kColumnSpaSideRemote = 14,
    kColumnLights = 15,
    kColumnPumpPresent = 16,
    kColumnAlarms = 17,
    kColumnSalt = 18,
    kColumnPoolChlorine = 19,
    kColumnSpaChlorine = 20,
    kColumnPh = 21,
    kColumnOrp = 22,
    kColumnAcidTank = 23,
    kColumnChlorineTank = 24,
    kColumnWaterBalance = 25,
    kColumnStatus = 26,
    kColumnDate = 27,
    kColumnTime = 28,
};

// A reading of a temperature in the controller's unit ("72 F", "22 C"); 255
// was not read.
std::string GetTemperatureText(int value, bool celsius);
std::string GetOnOffText(int value);
ColorRef GetHeatStatusColor(int heatStatus);

// How the view measures texts in the fonts it draws with: a cell's text in
// the list's font, a title's widest line in the header's, and the height of
// a title's line. A text's bytes are its characters (code page 1252).
// cellTextUnrounded is a cell's text before its width is rounded to whole
// pixels, which cellText rounds to the nearest: with it, a column of many
// texts measures only those that could be its widest (TextWidthBound);
// without it every text is measured.
struct CListFontMeasure {
    std::function<int(const std::string&)> cellText;
    std::function<int(const std::string&)> titleLine;
    int titleLineHeight = 0;
    std::function<double(const std::string&)> cellTextUnrounded;
};

class CSystemList : public CSortListCtrl, public CSystemColumns {
public:
    // Windows up to this wide get the narrow default widths.
    static constexpr int kNarrowWindow = 1280;
    // No column is made wider than this to show a long value whole.
    static constexpr int kMaxReadableWidth = 200;

    // Where a right click off the alarm column opens the list's menu.
    class MenuHost {
    public:
        virtual void ShowContextMenu(int x, int y) = 0;

    protected:
        ~MenuHost() = default;
    };

    // menuHost is null for a history list.
    CSystemList(MenuHost* menuHost, bool history);

    bool IsHistory() const { return m_history; }
    // The rows, one per system, in the order given, and their widths
    // measured; the owner sorts after.
    void Fill(const std::vector<CSystem*>& systems);

    int GetKindOfColumn(int column) const;
    // The place of the column in the system list, which picks its rules.
    int GetRuleIndex(int column) const;
    bool IsVerticalColumn(int column) const;
    bool IsSortableColumn(int column) const;
    // The client width of the list's window, 0 while there is none.
    void SetWindowWidth(int width) { m_windowWidth = width; }
    // From now on the default widths show every title and value whole; each
    // text is measured in each font once.
    void SetFontMeasure(CListFontMeasure measure);
    // A text's width in the cells' font, each text measured once; 0 while no font measure is set.
    int MeasureCellText(const std::string& text) const;
    // Each column at least as wide as its title and values need (measured
    // when a font measure is set, at most kMaxReadableWidth but Status
    // whole), and never narrower than the window's default.
    void SetDefaultWidths();
    // The same from the measures taken last, which Fill takes of the rows it puts in: a list
    // of thousands of systems is measured once, not again straight after.
    void ApplyDefaultWidths();
    // Measures what each column's title and the rows' values need (Fill and
    // SetDefaultWidths do so), without changing the widths.
    void MeasureReadableWidths();
    // Widens the measures to what the row's values need now (after a
    // refresh); true when one grew.
    bool MeasureRow(int row);
    // The widths last measured; the header cuts columns below them only when
    // the window is too narrow. Empty while no font measure is set.
    const std::vector<int>& GetReadableWidths() const { return m_readableWidths; }
    // What each column's title alone needs, measured with the readable widths: the header cuts
    // a column below it only when the window is too narrow for every title.
    const std::vector<int>& GetTitleWidths() const { return m_titleWidths; }
    static std::string GetColumnName(int kind);

    void ApplyColumns() override;
    std::string GetSortKey(const CSystem* system, int column) const override;
    void OnRightClick(int row, int column, int x, int y) override;
    std::string GetCellText(const CSystem* system, int column) const override;
    ColorRef GetCellBackColor(const CSystem* system, int column) const override;
    ColorRef GetCellTextColor(const CSystem* system, int column) const override;
    bool IsColumnCentered(int column) const override;

    // The columns as the alarm mail reads them.
    int GetColumnCount() const override { return CSortListCtrl::GetColumnCount(); }
    std::string GetLongTitle(int column) const override { return GetColumnName(GetKindOfColumn(column)); }
    std::string GetCellText(const CSystem& system, int column) const override { return GetCellText(&system, column); }

private:
    std::string RuleText(const CSystemRecord& system, int rule) const;
    ColorRef StatusColor(const CSystemRecord& system) const;
    int MeasureTitleWidth(int column) const;
    // Widens each column's width (one a column) to what the system's value needs.
    void WidenToValues(const CSystem& system, std::vector<int>& widths) const;
    // Widens each column's width to what the rows' values need.
    void WidenToRows(std::vector<int>& widths) const;
    // Widens the column's width to the widest of the texts that could be wider, the texts taken
    // with the width bound of each (a cell's width); empties `texts`.
    void WidenToWidest(int column, std::vector<std::pair<int, std::string>>& texts, int& width) const;
    int CellWidthFor(int column, const std::string& text) const;
    int CellWidthOf(int column, int textWidth) const;

    MenuHost* m_menuHost;
    bool m_history;
    std::vector<int> m_kinds;
    int m_windowWidth = 0;
    CListFontMeasure m_measure;
    // Null without an unrounded measure of the cells' font.
    std::shared_ptr<TextWidthBound> m_cellBound;
    std::vector<int> m_readableWidths;
    std::vector<int> m_titleWidths;
};
