#pragma once
// CAudioLibListBase: a music list that never loads its rows whole. A browse
// answer gives only the number of rows (or the rows per initial letter); the
// list holds that many rows but makes a placeholder row only when it is drawn
// or asked for, and each row asks the gateway for its own text the first time
// it is drawn. At most 51 row requests are on their way; the rest wait in
// order. Answered rows are repainted in small batches, a row whose button was
// pressed flashes, and the gateway may lay a progress bar over the list while
// it prepares a long answer.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/media/musiclists/audiorowowner.h"
#include "vistrel/media/musiclists/lbaudioitem.h"
#include "vistrel/media/musiclists/musicsource.h"
#include "widgets/lists/textlist.h"

class CZVLevelBar;

class CAudioLibListBase : public CTextList, public CSocketSink, public CAudioRowOwner {
public:
    static constexpr int kMaxInFlight = 51;
    static constexpr int kRepaintBatch = 10;
    static constexpr uint32_t kFlashMs = 1000;
    static constexpr int kFlashTimerMs = 10;
    static constexpr COLORREF kFlashColour = 0xFF1964;
    // The gap between a row's left edge (inside the bevel) and its text.
    static constexpr int kTextInset = 5;
    static constexpr int kLetterBuckets = 27;

    CAudioLibListBase(CZVWindow* parent, CZVRect rect, int commandId, int settledCommand, CZVServer& server,
                      CMusicSource* source);
    ~CAudioLibListBase() override;

    // ---- added operations
    virtual void DrawItemEx(CZVDC* dc, CListItem* row, int top, int bottom, const COLORREF* colour);
    // Variants browse again; the base takes a new sink id and empties the list.
    virtual void Reload();
    // Variants read the answer; the base removes the progress bar and empties the list.
    virtual void OnBrowseAnswer(CZVMSG* message);

    // ---- window and list
    void OnScroll(int position) override;
    int OnCommand(int id) override;
    void OnTimer() override;
    void DrawRowBackground(CZVDC* dc, int top, int bottom, int fadeLevel) override;
    void DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) override;
    void RemoveAll(bool redraw) override;

    // ---- sink
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;

    // ---- rows
    CZVServer* GetListServer() const override { return CSocketSink::GetServer(); }
    int GetSourceId() override;
    // Sends the row's request, or queues it while 51 are on their way.
    void SendRowRequest(CLBAudioItem* row, std::unique_ptr<CZVMSG> message) override;
    void OnItemLoaded(CLBAudioItem* row) override;
    CZVWindow& GetRowWindow() override { return *this; }
    int GetColumnCount() const override { return static_cast<int>(m_columnStarts.size()) + 1; }
    // 5 for column 0, the start of the others, the width past the last.
    int GetColumnX(int column) override;

    // ---- non-virtual
    void SetColumnCount(int count);
    void SetColumnStart(int column, int x);
    void SelectFirst();
    // The list shows that it has no rows, without waiting for an answer.
    void ShowNoItems();
    void FlashRow(CListItem* row);
    void RedrawRows(int first, int last);

    bool IsAnswered() const { return m_answered; }
    COLORREF GetTint() const { return m_tint; }
    // The flash colour of a row now, or none when it is not flashing.
    std::optional<COLORREF> FlashColourOf(const CListItem* row);
    void SetFlashOnRowButtons(bool on) { m_flashOnRowButtons = on; }
    int GetSourceFeatures();

protected:
    // The rows of a browse answer: n rows, or the letter buckets' rows.
    void MakeRows(int kind, int valueA, int valueB, int count);
    void MakeLetterRows(int kind, const std::array<int32_t, kLetterBuckets>& counts);
    // A placeholder row of the browse the list's rows came from.
    std::unique_ptr<CListItem> MakeRow(int index) override;
    void SendBrowse(int kind, int valueA, int valueB);
    // Redraws the whole list when it is shown (owed while it may not paint).
    void RepaintIfShown();
    void SendSettledCommand();
    void MarkAnswered() { m_answered = true; }

private:
    friend struct CAudioLibListBaseTestPeer;

    struct QueuedRequest {
        std::unique_ptr<CZVMSG> message;
        CLBAudioItem* row;
    };
    struct Flash {
        CListItem* row;
        uint32_t start;
    };
    // The browse the announced rows belong to, which each row asks its text with.
    struct RowBrowse {
        int kind = 0;
        int valueA = 0;
        int valueB = 0;
        // For rows by initial letter: the index past each letter bucket's last row; empty otherwise.
        std::vector<int> letterEnds;
    };

    // The placeholder letter of the row at the index; 0 for rows not grouped by letter.
    char LetterOf(int index) const;
    void DropQueue();
    void SendNow(std::unique_ptr<CZVMSG> message);
    void FlushRepaintBatch();
    void ShowProgress(int level, const std::string& text);
    void UpdateEmptyText();
    bool IsRowButtonCommand(int id) const;
    void StepFlashes();
    void DrawColumnTexts(CZVDC* dc, CLBAudioItem* row, int top, int bottom);
    // The text of a selected or fixed-height row, width wide: on one line when it fits, else
    // word-wrapped, or on one line cut with an ellipsis when the row cannot hold its wrapped lines.
    void DrawRowText(CZVDC* dc, const std::string& text, int width, int top, int bottom);
    int BaseLine(int top, int bottom) const;

    CMusicSource* m_source;
    RowBrowse m_rowBrowse;
    bool m_flashOnRowButtons = true;
    int m_settledCommand;
    std::vector<int> m_columnStarts;
    int m_outstanding = 0;
    std::vector<int> m_repaintBatch;
    bool m_answered = false;
    bool m_noItems = false;
    std::deque<QueuedRequest> m_queue;
    std::vector<Flash> m_flashes;
    CZVLevelBar* m_progress = nullptr;
    COLORREF m_tint;
};
