#pragma once
// CCoverArtList: the entries of one level of a gateway browse tree. A row
// carries the entry's flags: which of the row buttons (Go, Play, Add,
// Search) it offers, and whether it is a cover row that shows the entry's
// picture, asked for only when the row is first drawn. A row with no flags
// is plain text, wrapped over as many rows as it needs.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/zvserver.h"
#include "widgets/lists/textlist.h"

class CCoverArtList;
class CDibDC;

// The flags of a browse entry.
enum : int {
    kEntryCanOpen = 0x01,
    kEntryPlayable = 0x02,
    kEntryCanAdd = 0x04,
    kEntrySearchable = 0x08,
    kEntryCoverRow = 0x10,
};

// The actions of ZVM_AUDIO_GETCOVERARTQ: open a level of the browse tree,
// play or queue an entry, or ask for a row's cover.
enum : int { kOpenAction = 0, kPlayAction = 1, kAddAction = 2, kCoverAction = 3 };

class CCoverArtItem : public CTextItem, public CSocketSink {
public:
    // The gateway's flags as the row keeps them: playable rows can be added,
    // a searchable row offers nothing else.
    static int RowFlags(int flags);

    CCoverArtItem(CCoverArtList* list, CZVServer& server, int index, const char* text, int entryId, int indent,
                  int flags);
    ~CCoverArtItem() override;

    // The cover scaled to a square of the side; null until it is decoded.
    // The first call asks the gateway for it.
    CDibDC* GetImage(int side);
    // Decodes the bytes that arrived; the bytes go either way. 1 when there were bytes.
    int DecodePending();
    void OnMessage(CZVMSG* message) override;

    int GetEntryId() const { return m_entryId; }
    int GetFlags() const { return m_buttonMask; }
    int GetIndent() const { return m_indent; }
    int GetSpan() const { return m_span; }
    void SetSpan(int span) { m_span = span; }
    CDibDC* GetDecoded() const { return m_image.get(); }

private:
    void RequestCover();

    CCoverArtList* m_list;
    std::unique_ptr<CDibDC> m_image;
    std::unique_ptr<CDibDC> m_scaled;
    bool m_requestSent = false;
    int m_entryId;
    int m_indent;
    int m_span = 1;
    std::vector<uint8_t> m_bytes;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
};

class CCoverArtList : public CTextList {
public:
    static constexpr int kButtonWidth = 48;
    static constexpr int kCoverRowHeight = 48;
    enum : int { kPlainRow = 0, kPlayableRow = 1, kActionRow = 2, kSelectedRow = 3 };

    // What the list asks of the browse window that holds it.
    class Browser {
    public:
        virtual ~Browser() = default;
        // The source and the level of the rows, which their cover requests name.
        virtual int GetSourceId() const = 0;
        virtual int GetCurrentNode() const = 0;
        // The selected row is played (P) or added to the queue (A) from the keyboard.
        virtual void PlaySelected(bool add) = 0;
    };

    // The list tells its parent `command` when a row is chosen.
    CCoverArtList(CZVWindow* parent, CZVRect rect, int command, Browser& browser);

    int GetItemHeight(int top, CListItem* row) override;
    int IsSelectable(CListItem* row) override;
    int GetReservedWidth(CListItem* row) override;
    void DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) override;
    int OnIdle(int busy) override;
    void OnKeyUp(int key, int flags) override;

    Browser& GetBrowser() const { return m_browser; }
    static int RowKind(int flags);
    CCoverArtItem* GetCoverItem(int index) { return static_cast<CCoverArtItem*>(GetItemAt(index)); }

private:
    int ShownButtons(const CCoverArtItem* row) const;

    Browser& m_browser;
    std::array<COLORREF, 4> m_rowColours{};
};
