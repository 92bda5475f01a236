#pragma once
// A grid of further controls (type 179) that the gateway lists when the
// grid asks.
#include "core/zvserver.h"
#include "widgets/window/zvwindow.h"

// How a button grid lays out n entries in a client area w x h of a
// control controlHeight high: columns x rows and the height they use.
struct CButtonGridShape {
    int columns = 1;
    int rows = 1;
    int usedHeight = 0;
};
CButtonGridShape ButtonGridShape(int count, int width, int height, int controlHeight);

class CButtonGridCtl : public CZVWindow, public CSocketSink {
public:
    static constexpr int kRowHeight = 50;
    static constexpr int kCellWidth = 300;

    CButtonGridCtl(CZVWindow* parent, CZVRect rect, int styleClass, CZVServer& server, int parameter, int fontSize);
    ~CButtonGridCtl() override;

    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}

private:
    void Build(CZVMSG& answer);
};
