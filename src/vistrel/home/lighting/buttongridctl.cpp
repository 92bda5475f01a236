/*
 * Fills a control with further page controls that the gateway lists. The constructor registers the
 * control as a message sink and asks for the list; the answer comes in through OnMessage, which
 * hands it to Build. Build lets ButtonGridShape choose columns and rows for the number of entries
 * and makes one child control per cell. Until an answer with entries arrives the grid stays empty.
 */
#include "vistrel/home/lighting/buttongridctl.h"

#include <algorithm>

#include "core/messages/lightingmessages.h"
#include "vistrel/home/lighting/lightingreaders.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

CButtonGridShape ButtonGridShape(int count, int width, int height, int controlHeight) {
    CButtonGridShape shape;
    if (count < 1) return shape;
    const int64_t n = count;
    // One column of rows of at most 50 pixels; so too for a control too
    // small for the grid search to ever find a cell.
    if (CButtonGridCtl::kRowHeight * n < controlHeight || width < 3 || height < 1) {
        shape.rows = count;
        shape.usedHeight = static_cast<int>(std::min<int64_t>(height, CButtonGridCtl::kRowHeight * n));
        return shape;
    }
    const int64_t across = int64_t{width} * 100 / CButtonGridCtl::kCellWidth;
    const int64_t down = int64_t{height} * 100 / CButtonGridCtl::kRowHeight;
    // At k = 100 a cell is 300 x 50; a larger k packs smaller cells of the same proportions until
    // they hold n. For 12 entries in 600 x 400, across is 200 and down 800: k stops at 100 with 2
    // x 8, and the loop below trims the rows to 6.
    int64_t c = 0, r = 0;
    for (int64_t k = 1; c * r < n; ++k) {
        c = k * across / 10000;
        r = k * down / 10000;
    }
    while ((r - 1) * c >= n) --r;
    shape.columns = static_cast<int>(c);
    shape.rows = static_cast<int>(r);
    shape.usedHeight = height;
    return shape;
}

CButtonGridCtl::CButtonGridCtl(CZVWindow* parent, CZVRect rect, int styleClass, CZVServer& server, int parameter,
                               int fontSize)
    : CZVWindow(parent, rect, styleClass), CSocketSink(server) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    SetFontSize(fontSize);
    // Registered before the request goes out, so that the answer finds its sink.
    server.RegisterSink(this);
    CZVMSG ask(GetId(), ZVM_LIGHTS_GETBUTTONGRIDQ);
    ask.WriteInt(parameter);
    server.Send(&ask);
}

CButtonGridCtl::~CButtonGridCtl() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CButtonGridCtl::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_LIGHTS_GETBUTTONGRIDA) return;
    message->ResetPosition();
    Build(*message);
}

void CButtonGridCtl::Build(CZVMSG& answer) {
    std::vector<CGridEntryRecord> entries;
    ReadGridEntries(answer, &entries);
    if (entries.empty()) return;
    CZVRect client;
    GetClientRect(&client);
    const int n = static_cast<int>(entries.size());
    const CButtonGridShape shape = ButtonGridShape(n, client.w, client.h, m_height);
    const CZVRect used(client.x, client.y, client.w, shape.usedHeight);
    const int columnGap = client.w / shape.columns / 20;
    const int rowGap = shape.usedHeight / shape.rows / 20;
    for (int k = 0; k < n; ++k) {
        const CGridEntryRecord& entry = entries[static_cast<size_t>(k)];
        // Entries run down a column before the next begins: with 6 rows, entry 7 lands in column
        // 1, row 1, counted from 0.
        const CZVRect cell =
            used.Column(k / shape.rows, shape.columns, columnGap).Row(k % shape.rows, shape.rows, rowGap);
        CPageControlDesc desc;
        desc.SetType(entry.type);
        desc.SetId(entry.id);
        desc.SetText(CZVString(entry.text.c_str()));
        desc.SetWidth(cell.w);
        desc.SetHeight(cell.h);
        std::unique_ptr<CZVWindow> control = CreatePageControl(this, this, cell, desc, nullptr, GetFontSize());
        // An entry that yields no control leaves its cell empty; the others keep their places.
        if (!control) continue;
        CZVWindow& added = AddChild(std::move(control));
        added.Redraw();
    }
}
