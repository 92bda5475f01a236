/*
 * Asks the gateway for its video sources, gives them tabs and shows the selected one in a panel
 * that is built anew for it. A tab command stores the source's index in a page variable, but
 * ShowSource takes the index from the tab control, so OnShow brings the two together. Rebuild
 * computes the layout by which the video window and its strip are placed, and so has to run before
 * a source is shown. The video window and the strip's controls are children of the panel and go
 * with it.
 */
#include "vistrel/media/video/videosources.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "core/zvquery.h"
#include "vistrel/media/audio/speakerctl.h"
#include "vistrel/media/avcontrols/levelselect.h"
#include "vistrel/media/avcontrols/plusminus.h"
#include "vistrel/media/avcontrols/presetbuttons.h"
#include "vistrel/media/video/arrowpad.h"
#include "vistrel/media/video/fullscreen.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "vistrel/pages/gatewaypanel.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/audioof.h"
#include "widgets/window/inputhost.h"
#include "widgets/window/windowhost.h"

namespace {

int SelectedIndex(CTabContainer* tabs) { return tabs && tabs->GetSelectedTab() ? tabs->GetSelectedIndex() : -1; }

}  // namespace

CVideoSourcesPage::CVideoSourcesPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CPageBase(parent, rect),
      m_server(server),
      m_audio(AudioOf(parent)),
      m_savedVolume(m_audio ? m_audio->GetVolume() : -1) {
    SetPageId(kPageId);
    // The tabs must exist before Rebuild, which measures the content area with them and asks them
    // for the selection; OnShow then selects the remembered one.
    LoadSources();
    CVideoSourcesPage::Rebuild();  // no subclass is built yet
    OnShow(true);
    if (CInputHost* input = PageHostOf(this) ? InputHostOf(this) : nullptr) input->SetFocusWindow(this);
}

CVideoSourcesPage::~CVideoSourcesPage() {
    KillTimer();
    if (m_audio && m_savedVolume >= 0) m_audio->SetVolume(m_savedVolume);
}

void CVideoSourcesPage::LoadSources() {
    CZVQuery query(m_server, true);
    CZVMSG request(0, ZVM_VIDEO_GETSOURCESQ);
    CZVMSG* answer = nullptr;
    int32_t count = 0;
    if (query.Query(&answer, &request) && answer && answer->GetId() == ZVM_VIDEO_GETSOURCESA) {
        answer->ResetPosition();
        ReadVideoSources(*answer, &m_sources);
        // The count is read again from the start because ReadVideoSources returns 0 for a cut list
        // as well as for a missing count. A list that announces 5 sources and holds 3 whole
        // records still gets tabs for those 3.
        answer->ResetPosition();
        answer->ReadInt(count);
    }
    // A failed query and an answer of another kind land here too, since count then keeps its 0.
    if (count <= 0 && m_sources.empty()) {
        SetTabControl(CreateLoadingTabs());
        RequestRebuild(1);
        return;
    }
    // Tab ids run from 3000 to 3999, so at most 1000 sources can have one; a longer list loses its
    // tail.
    if (static_cast<int>(m_sources.size()) > kLastTab - kFirstTab + 1) m_sources.resize(kLastTab - kFirstTab + 1);
    CTabContainer* tabs = CreateTabs(static_cast<int>(m_sources.size()), "Video\nSources");
    SetTabControl(tabs);
    // The source at index 2 gets the id 3002, which OnTabCommand turns back into 2 by taking off
    // kFirstTab.
    for (size_t i = 0; tabs && i < m_sources.size(); ++i)
        tabs->AddTab(m_sources[i].name.c_str(), kFirstTab + static_cast<int>(i));
}

void CVideoSourcesPage::Rebuild() {
    DeleteContent();
    m_panel = nullptr;
    m_video = nullptr;
    if (CWindowHost* host = GetHost()) host->GetGateway().SetVideoThrottled(false);
    CZVRect content;
    GetContentRect(&content, GetTabControl());
    m_layout = LayoutVideoPage(content.w, content.h, CSetServer::CurrentStyle(kClassTabRow, 7));
    OnTabCommand(kFirstTab + GetPageVariable(kSourceVariable), false);
}

int CVideoSourcesPage::OnTabCommand(int id, bool redraw) {
    if (id < kFirstTab || id > kLastTab) return id;
    SetPageVariable(kSourceVariable, id - kFirstTab);
    ShowSource(redraw);
    return 1;
}

void CVideoSourcesPage::OnShow(bool show) {
    CTabContainer* tabs = AsTabContainer(GetTabControl());
    // With no tab selected SelectedIndex gives -1, so a remembered 0 also counts as different. The
    // remembered index may lie beyond the present list: 5 with three tabs is clamped to 2 and
    // stored again.
    if (show && tabs && SelectedIndex(tabs) != GetPageVariable(kSourceVariable)) {
        const int last = std::max(tabs->GetTabCount() - 1, 0);
        const int index = std::clamp(GetPageVariable(kSourceVariable), 0, last);
        SetPageVariable(kSourceVariable, index);
        tabs->Select(index, 1);
        ShowSource(true);
    }
    CPageBase::OnShow(show);
}

void CVideoSourcesPage::RemovePanel() {
    if (!m_panel) return;
    // The video window and the listener's target live inside the panel, so their pointers are
    // cleared along with it.
    DestroyChild(std::exchange(m_panel, nullptr));
    m_video = nullptr;
    m_listener.SetTarget(nullptr);
}

// The old panel goes first, so an index of -1 (no tab selected) or one past the sources leaves the
// page without a panel.
void CVideoSourcesPage::ShowSource(bool redraw) {
    RemovePanel();
    CTabContainer* tabs = AsTabContainer(GetTabControl());
    const int index = SelectedIndex(tabs);
    if (index < 0 || index >= static_cast<int>(m_sources.size())) return;
    const CVideoSourceEntry& source = m_sources[static_cast<size_t>(index)];
    CZVRect content;
    GetContentRect(&content, tabs);
    if (source.controlFlags & kVideoPanel) {
        m_panel = &AddChild<CGatewayPanel>(content, GetStyleClass(), kPanelId, source.sourceId);
    } else {
        m_panel = &AddChild<CZVWindow>(content, kClassDefault);
        m_panel->SetColors(GetFaceColor(), GetFaceColor());
        const int quality = VideoQualityIndex(source.videoFlags, m_layout.pictureWidth);
        // The video window sends no stream request as it is built, hence the Start below. m_video
        // must be set before BuildStrip, which hands it to the arrow pad.
        m_video = &m_panel->AddChild<CVideoWnd>(m_layout.video, m_layout.pictureWidth, m_layout.pictureHeight,
                                                &m_listener, kVideoMargin, source.sourceId, quality, true);
        m_video->Start(source.sourceId, quality);
        BuildStrip(source);
        // The list's control flags serve as the capabilities until the gateway's answer to the
        // stream start replaces them in CVideoStream.
        m_video->SetCapabilities(source.controlFlags);
    }
    if (redraw) m_panel->Redraw();
}

void CVideoSourcesPage::BuildStrip(const CVideoSourceEntry& source) {
    // LayoutVideoStrip gets the address of a copy, so whatever it writes there leaves m_layout
    // whole for the next source.
    CZVRect strip = m_layout.strip;
    for (const CVideoStripCell& cell :
         LayoutVideoStrip(&strip, m_layout.vertical, source.controlFlags, source.videoFlags)) {
        CZVWindow* control = AddStripControl(cell, source);
        if (!control) continue;
        // The video window was given m_listener before the arrow pad existed; from here on the
        // listener has the pad as its target.
        if (cell.slot == VideoStripSlot::kArrowPad) m_listener.SetTarget(dynamic_cast<CVideoListener*>(control));
    }
}

CZVWindow* CVideoSourcesPage::AddStripControl(const CVideoStripCell& cell, const CVideoSourceEntry& source) {
    CZVWindow& panel = *m_panel;
    switch (cell.slot) {
    case VideoStripSlot::kArrowPad: return &panel.AddChild<CArrowPad>(m_video, cell.rect);
    case VideoStripSlot::kPlusMinus:
        return &panel.AddChild<CPlusMinusCtl>(source.sourceId, cell.rect, source.controlFlags);
    case VideoStripSlot::kPresets: return &panel.AddChild<CPresetButtonsCtl>(source.sourceId, cell.rect, 1);
    case VideoStripSlot::kLevels: return &panel.AddChild<CLevelSelectCtl>(source.sourceId, cell.rect);
    case VideoStripSlot::kSpeaker: return &panel.AddChild<CSpeakerCtl>(source.sourceId, cell.rect);
    case VideoStripSlot::kFullScreen: return &panel.AddChild<CFullScreenButton>(cell.rect, source.sourceId, -1);
    case VideoStripSlot::kCount: break;
    }
    return nullptr;
}

// ---- registration

void RegisterVideoSourcesPage() {
    static const CPageMakerRow kPages[] = {{CVideoSourcesPage::kPageId, MakeServedPage<CVideoSourcesPage>}};
    RegisterPageMakers(kPages);
}
