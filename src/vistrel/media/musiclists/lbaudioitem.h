#pragma once
// CLBAudioItem: a row of a music list (CAudioLibListBase), a placeholder
// until its text arrives, then up to three columns taken from the
// TAB-separated answer. It asks the gateway for its own text the first time
// it is drawn.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/zvserver.h"
#include "widgets/lists/textlist.h"

class CAudioRowOwner;

// A name of the library shortened with "..." to the width, as its lists show it.
std::string FitLibraryName(const std::string& text, CTextMeasure& measure, int width);

class CLBAudioItem : public CTextItem, public CSocketSink {
public:
    static constexpr int kMaxColumns = 3;
    // The placeholder of a row without a letter, and of a list still waiting for its rows.
    static constexpr char kSearching[] = "Searching...";

    // letter: the placeholder is the letter and "..."; 0: "Searching...".
    CLBAudioItem(CAudioRowOwner* owner, int kind, int valueA, int valueB, int index, char letter);
    ~CLBAudioItem() override;

    // The column's text as drawn; asks for the row's text when it has not
    // arrived and was not asked for yet.
    std::string GetColumnText(int column);
    // Column 0 shortened with "..." to fit the width (computed once).
    std::string GetFittedText(CZVDC* dc, int width);
    // Column 0 whole, also when it was shortened to fit its column.
    std::string GetFullText() const;
    void RequestText();
    // Renames the row in place; the loaded state stays as it is.
    void SetRowText(const std::string& text);
    // Fills the row at once: a row whose text came with the list never asks for it.
    void FillText(const std::string& text);

    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;

    bool IsLoaded() const { return m_loaded; }
    bool IsPending() const { return m_pending; }
    // The three ids the gateway gave the row (object id first).
    int GetId(int i) const { return m_ids[static_cast<size_t>(i)]; }
    int GetKind() const { return m_kind; }

private:
    friend class CAudioLibListBase;
    // Splits the answer into the list's columns and fits all but the last.
    void TakeText(const std::string& text);
    // Forgets the request: the row asks again when it is drawn again.
    void DropRequest();

    CAudioRowOwner* m_owner;
    bool m_loaded = false;
    bool m_pending = false;
    bool m_reask = false;
    std::array<int32_t, 3> m_ids{};
    int m_kind;
    int m_valueA;
    int m_valueB;
    std::string m_placeholder;
    std::array<std::string, kMaxColumns> m_columns;
    std::string m_fullFirst;
    std::optional<std::string> m_fitted;
};
