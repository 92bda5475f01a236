#pragma once
// CMainMenu: the column of large tabs down the main window's left edge. The
// gateway lists its entries (type t opens page 5000 + t) and later pushes
// their icons; without a usable list the column holds one home entry.
// Holding the first entry for five seconds shuts the program down.
#include <string>
#include <vector>

#include "core/messages/shellmessages.h"
#include "core/zvserver.h"
#include "vistrel/shell/menuowner.h"
#include "widgets/tabs/menucolumn.h"
#include "widgets/tabs/tabcolumn.h"

class CMainMenu : public CTabColumn, public CSocketSink, public CMenuColumn {
public:
    // What the menu needs of the window that holds it: the root it stands in, the gateway
    // connection it asks and listens on, and whether a page covers it.
    using Owner = IMenuOwner;

    static constexpr int kFirstCommand = 5000;
    static constexpr int kExitType = 14;
    static constexpr int kMaxFontSize = 30;
    static constexpr uint32_t kPressSettle = 100;  // ms
    static constexpr uint32_t kHoldToExit = 5000;  // ms
    static constexpr int kTimerInterval = 1000;    // ms

    // The column of the owner, whose root is its parent; exitEntry: an "Exit" entry follows the
    // gateway's entries.
    CMainMenu(CZVWindow* parent, Owner& owner, CZVRect rect, COLORREF backColour, bool exitEntry);
    ~CMainMenu() override;

    bool IsOnBaseSurface() override { return true; }
    void Paint(CZVDC* dc, Backdrop backdrop) override;
    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    int OnCommand(int id) override;
    void OnTimer() override;
    // The timer only watches a held first entry.
    bool TimerNeedsWake() override { return m_pressState != 0; }
    IdleResult OnIdle(bool busy) override;
    void Select(int index, bool redraw) override;

    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}

    int BuildEntries(const std::vector<int>& types, const std::vector<std::string>& captions);
    int AddEntry(int type, const CZVString& caption, int y, int height);
    void AddDefaultEntries();
    CTabButton* FindEntry(int id);
    void SetEntryIcon(int type, const CZVString& iconName);
    // Asks the gateway's menu again: 1 while the shown entries still match it.
    int CheckMenu();
    // 1 when a menu answer of that many entries gives the column it shows now.
    int HoldsEntryCount(int count) { return count + ExitEntries() == GetTabCount(); }
    // Every entry's caption and icon into the context, at the entries' places; none where the
    // context's clip shows nothing of it.
    void DrawEntries(CZVDC* dc);
    // ---- the toolkit's view of the menu
    // The area below the last entry: the column's background, with a shaded
    // edge down its right side when shaded.
    void DrawTail(CZVDC* dc, bool shaded) override;
    int FillsColumn() const override { return m_fillsHeight; }
    bool IsLastEntrySelected() override { return GetTabCount() > 0 && GetSelectedIndex() == GetTabCount() - 1; }
    int GetPressState() const override { return m_pressState; }
    // Asks the gateway to push the entries' icons and texts to the menu.
    void SubscribeToStatus();

    // The icon an entry type asks of the gateway.
    static const char* IconNameOf(int type, bool themed);

private:
    int ExitEntries() const { return m_exitEntry ? 1 : 0; }
    int EntryBottom();
    // How far a way of writing a caption parts from the caption as given: on one line; broken at
    // spaces; a word a line, words split between their syllables where they are longer than the entry.
    enum CaptionTier { kOneLine, kBrokenAtSpaces, kSyllablesSplit };
    // A way of writing an entry's caption, and the largest size down to the smallest at which it
    // fits the entry (0 for none).
    struct CaptionForm {
        std::string lines;
        int size;
    };
    // Every entry at one size, the largest up to kMaxFontSize at which each caption fits in some
    // form: on one line at a readable size (above the smallest); else broken at spaces where that
    // is needed, down to the smallest size; only then with words split. Each entry shows the most
    // natural of its forms that fits at that size.
    void FitEntryFonts();
    // The smallest size at which the forms of a tier are taken.
    static int SmallestSizeOf(int tier);
    // The caption's forms of the tier in the entry, the most natural first.
    static std::vector<std::string> FormsOfTier(CTabButton* entry, const std::string& caption, int tier);
    // The largest size at which every entry has a form that fits; 0 when one has none.
    static int SharedSize(const std::vector<std::vector<CaptionForm>>& forms);
    // The first of the entry's forms that fits at the size; when none does, the first of those
    // that run the fewest pixels past its room.
    static std::string FormAt(CTabButton* entry, const std::vector<CaptionForm>& forms, int size);
    // The largest size down to the smallest at which the entry's caption fits when it reads `lines`
    // (which it then reads); 0 when it fits at none.
    static int FittingSize(CTabButton* entry, const std::string& lines);
    // The caption broken at each of its first kMostSingleBreaks spaces in turn, then at every space
    // when it has more than one. Each form is measured at every size, so a caption of thousands of
    // words from the gateway must not give thousands of forms; no entry shows two lines of more
    // words than that anyway.
    static constexpr size_t kMostSingleBreaks = 16;
    static std::vector<std::string> BrokenAtSpaces(const std::string& caption);
    static std::string EveryWordALine(std::string caption);
    // The lines (a word each) with every word longer than the entry split between its syllables
    // into as few lines as fit it, at each size from the smallest up: the forms with the fewest
    // lines first, each once.
    static std::vector<std::string> SplitAtSyllables(CTabButton* entry, const std::string& words);
    // The lines with every word split so at the size.
    static std::string SplitAtSyllablesAt(CTabButton* entry, const std::string& words, int size);

    Owner& m_owner;
    bool m_exitEntry;
    bool m_subscriptionPending = false;
    bool m_fillsHeight = false;
    int m_pressState = 0;
    uint32_t m_pressTick;
};
