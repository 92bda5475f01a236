#pragma once
// CNowPlayingPanel: the "Now Playing" tab of a music source. It holds the
// media player of a music server, or the now-playing page of internet radio,
// and swaps them when a zone state names the other kind of source; a state
// of the same kind keeps the page it has, with its queue and album art.
#include "vistrel/pages/audiosourcepage.h"

class CNowPlayingPanel : public CAudioSourcePage {
public:
    CNowPlayingPanel(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, COLORREF faceColour, bool radio);

    // Hidden, the child may not repaint.
    void OnSourceMessage(CZVMSG* message, bool redraw) override;
    void SetRadioMode(bool radio, bool redraw);

private:
    CAudioSourcePage& AddPage(bool radio, CZVRect rect);

    CAudioSourcePage* m_child = nullptr;
    bool m_radio = false;
};
