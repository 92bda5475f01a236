#pragma once
// CCoverArtItem: one entry of a level of a gateway browse tree, a row of
// CCoverArtList. It carries the entry's flags and, for a cover row, the
// entry's picture, asked for only when the row is first drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/zvserver.h"
#include "widgets/lists/textlist.h"

class CCoverArtBrowser;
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

    // The browser names the source and level in the cover request.
    CCoverArtItem(const CCoverArtBrowser& browser, CZVServer& server, int index, const char* text, int entryId,
                  int indent, int flags);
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

    const CCoverArtBrowser& m_browser;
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
