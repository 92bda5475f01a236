#pragma once
// CForecastDayView: a day's tile of the forecast. It shows the day's name, its
// high and low, its text and the gateway's picture of the day, which the tile
// asks for at its own size.
#include <memory>
#include <string>

#include "core/zvserver.h"
#include "gfx/dibdc.h"
#include "widgets/window/zvwindow.h"

class CForecastDay;

// The font of the tiles' texts: 14, larger on screens over 600 pixels high; the screen is that of
// the window's host (outside a host's tree, 14).
int GetForecastFontSize(CZVWindow& window);
// The colours of the high and low values beside that text colour.
struct CForecastColors {
    COLORREF high;
    COLORREF low;
};
CForecastColors ForecastColorsFor(COLORREF textColor);

class CForecastDayView : public CZVWindow, public CSocketSink {
public:
    static constexpr int kMinIcon = 26;
    static constexpr int kStackedText = 100;  // the text's room beside a stacked tile's icon
    static constexpr int kIconFrame = 2;
    static constexpr int kValueWidth = 40;
    static constexpr int kWrapLookBack = 10;
    static constexpr int kTextLines = 2;

    CForecastDayView(CZVWindow* parent, CZVRect rect, CZVServer& server, const CForecastDay& day, int index,
                     COLORREF textColor, bool vertical);
    ~CForecastDayView() override;

    // The square icon's side in a tile of that size, its texts in that font.
    static int IconSizeFor(int width, int height, bool vertical, int fontSize);

    void OnPaint(CZVDC* dc) override;
    void OnMessage(CZVMSG* message) override;

private:
    void TakeIcon(CZVMSG* message);
    void DrawIcon(CZVDC* dc);

    int m_index;
    int m_high;
    int m_low;
    std::string m_dayText;
    int m_dayOfWeek;
    int m_iconSize;
    std::unique_ptr<CDibDC> m_icon;
    COLORREF m_highColor;
    COLORREF m_lowColor;
    bool m_vertical;
    // A tile takes one icon answer only.
    bool m_iconAnswered = false;
};
