#pragma once
// CVideoSourcesPage: the main-menu page of the gateway's video sources, one
// tab each. The chosen source shows in a video window with a strip of its
// controls beside or below it (whichever leaves the larger picture), or as
// the gateway's own panel for a source that asks for one. The chosen tab is
// remembered for the whole run.
#include <vector>

#include "av/audioface.h"
#include "core/zvserver.h"
#include "vistrel/media/video/cameramoveforwarder.h"
#include "vistrel/media/video/videopagelayout.h"
#include "vistrel/media/video/videosourceentry.h"
#include "vistrel/media/video/videownd.h"
#include "vistrel/shell/pbase.h"

class CVideoSourcesPage final : public CPageBase {
public:
    static constexpr int kPageId = 5009;
    static constexpr int kFirstTab = 3000;
    static constexpr int kLastTab = 3999;
    static constexpr int kSourceVariable = 9;
    static constexpr int kPanelId = 8;

    CVideoSourcesPage(CZVWindow* parent, CZVRect rect, CZVServer& server);
    ~CVideoSourcesPage() override;

    int OnCommand(int id) override { return OnTabCommand(id, true); }
    void OnShow(bool show) override;
    void Rebuild() override;
    // A tab's id shows its source and is remembered; other ids are returned.
    int OnTabCommand(int id, bool redraw);

    CVideoWnd* GetVideoWindow() const { return m_video; }

private:
    void LoadSources();
    void ShowSource(bool redraw);
    void RemovePanel();
    void BuildStrip(const CVideoSourceEntry& source);
    // The control of a strip cell for the source, added to the panel; null for none.
    CZVWindow* AddStripControl(const CVideoStripCell& cell, const CVideoSourceEntry& source);

    CZVServer& m_server;
    CCameraMoveForwarder m_listener;
    std::vector<CVideoSourceEntry> m_sources;
    CVideoPageLayout m_layout;
    // The player of the page's tree (null: none), and its volume as the page found it, which it
    // is given back as the page goes (-1 without a player).
    IAudioPlayer* m_audio;
    int m_savedVolume;
    CZVWindow* m_panel = nullptr;
    CVideoWnd* m_video = nullptr;
};

// Registers the Video page with the shell.
void RegisterVideoSourcesPage();
