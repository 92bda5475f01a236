#pragma once
// CMediaPlayerPage: "Now Playing" of a music server. The play queue fills the
// top; below it, the transport buttons at the left and the transport bar
// with the track now playing and its album art. Every button becomes a
// command to the gateway, which answers with the play state, the queue and
// the album art; the page follows them.
#include <cstdint>
#include <string>
#include <vector>

#include "vistrel/media/music/playlistlist.h"
#include "vistrel/media/music/playqueueowner.h"
#include "vistrel/pages/audiosourcepage.h"

class CImagePagerWnd;
class CMediaTransportBar;
class CZV3DButton;
class CZVCheckButton;
class CZVLabel;

// Feature bits of the music server's kind word that the page reads.
enum : int {
    kSourceNoQueueDelete = 0x80000,
    kSourceFixedOrder = 0x400000,
    kSourceNoRepeatRandom = 0x10000000,
};

class CMediaPlayerPage : public CAudioSourcePage, public CPlayQueueOwner {
public:
    enum : int {
        kRepeatId = 2000,
        kRandomId = 2001,
        kUpId = 2002,
        kDownId = 2003,
        kDeleteId = 2004,
        kDeleteAllId = 2005,
        kPlayId = 3001,
        kPauseId = 3002,
        kStopId = 3003,
        kQueueId = 4000,
    };

    // features: the high bits of the source's kind word.
    CMediaPlayerPage(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, int styleClass, COLORREF faceColour,
                     int features);

    void OnShow(bool show) override;
    // Paints the page's face under the queue: behind the buttons, between
    // them and the bar, and where the bar leaves its right edge to a panel.
    void OnPaint(CZVDC* dc) override;
    int OnCommand(int id) override;
    void OnSourceMessage(CZVMSG* message, bool redraw) override;

    void SendSourceCommand(int code, int argument);
    void RequestQueue();
    void SetPlayState(int state, bool redraw);
    void SetTrackText(const std::string& artist, const std::string& album, const std::string& track, bool redraw);

    // CPlayQueueOwner
    void OnPlayState(int state, bool redraw) override { SetPlayState(state, redraw); }
    void RequestAlbumArt() override;
    void SetNowPlaying(const std::string& artist, const std::string& album, const std::string& track,
                       bool redraw) override;

    // The button of a command id; null when the page has none.
    CZV3DButton* GetButton(int id) const;
    bool HasAlbumArtArea() const { return m_artW >= 1 && m_artH >= 1; }

private:
    friend struct CMediaPlayerPageTestPeer;

    void BuildBar(CZVRect client, int barHeight, int leftWidth);
    // The rectangle with its right and bottom edges moved to those of the panel (the tabbed
    // panel that holds the page's parent); unchanged without one.
    CZVRect ReachPanelEdges(CZVRect rect, CZVWindow* panel);
    void BuildButtons(CZVRect block);
    void OnStatus(CZVMSG* message, bool redraw);
    void OnAlbumArt(CZVMSG* message, bool redraw);
    void DeleteSelected();
    void Play();
    void SendZoneValues(uint16_t id, std::initializer_list<int32_t> values);
    // Sets value label index to the text, wrapped from the font size down to where its lines fit;
    // returns the size it took.
    int WrapValue(int index, const std::string& text, int fontSize, bool redraw);

    int m_features;
    int m_playState = 0;
    CPlaylistList* m_queue = nullptr;
    CZV3DButton* m_play = nullptr;
    CZV3DButton* m_pause = nullptr;
    CZV3DButton* m_stop = nullptr;
    CZV3DButton* m_up = nullptr;
    CZV3DButton* m_down = nullptr;
    CZV3DButton* m_delete = nullptr;
    CZV3DButton* m_deleteAll = nullptr;
    CZVCheckButton* m_repeat = nullptr;
    CZVCheckButton* m_random = nullptr;
    CImagePagerWnd* m_albumArt = nullptr;
    std::string m_albumArtName;
    CZVLabel* m_values[3] = {};
    int m_valueFontSize = 0;  // the values' size before they are fitted
    std::string m_artist;
    std::string m_album;
    std::string m_track;
    CMediaTransportBar* m_bar = nullptr;
    CZVRect m_lowerBand;  // the page under the queue
    int m_artX = 0;
    int m_artY = 0;
    int m_artW = -1;
    int m_artH = -1;
};
