#pragma once
// CMediaListPage: a scrolling list that mirrors a list a media device of the
// gateway keeps. The gateway tells how many rows there are and sends the
// texts of six rows from the top one; the page reports where the user
// scrolled to, once the list has come to rest, and which row was chosen.
#include <cstdint>
#include <memory>

#include "core/zvserver.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/lists/textlist.h"
#include "widgets/window/gateway.h"

class CMediaListPage : public CTextList, public CSocketSink {
public:
    static constexpr int kRowCommand = 1001;
    static constexpr int kGoCommand = 1000;
    static constexpr int kRowsPerAnswer = 6;
    static constexpr uint32_t kScrollSettleMs = 250;
    static constexpr const char* kGoIcon = "TRANSPORT\\ICON32RIGHT";

    // fontSize 0: the style's; visibleRows above 0 sizes the rows so that
    // that many fill the height (the height shrinks to fit them exactly).
    CMediaListPage(CZVWindow* parent, CZVRect rect, const CGatewayFace& gateway, int deviceId, int fontSize,
                   int visibleRows);
    ~CMediaListPage() override;

    void OnScroll(int position) override;
    // A row press or "Go" tells the gateway the selected row; nothing goes
    // on to the parent.
    int OnCommand(int id) override;
    IdleResult OnIdle(bool busy) override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;

private:
    void Request();
    // Holds count empty rows with the "Go" button, when the count changed; a row is made only
    // when it is drawn or its text arrives.
    void Resize(int count);
    std::unique_ptr<CListItem> MakeRow(int index) override;

    // The gateway it was made for, which it still tells as it goes, off the tree.
    const CGatewayFace& m_gateway;
    int m_deviceId;
    bool m_scrollPending = false;
    uint32_t m_lastScrollTick;
};
