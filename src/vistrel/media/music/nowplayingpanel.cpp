/*
 * Holds one child page, for radio or for the media player, and passes source messages on to it.
 * SetRadioMode makes and replaces the child; the constructor calls it after setting the colours,
 * because the media player page is given the face colour when it is made.
 */
#include "vistrel/media/music/nowplayingpanel.h"

#include <utility>

#include "vistrel/media/audio/audiovalues.h"
#include "vistrel/media/music/mediaplayerpage.h"
#include "vistrel/media/radio/radionowplaying.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

CNowPlayingPanel::CNowPlayingPanel(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, COLORREF faceColour,
                                   bool radio)
    : CAudioSourcePage(parent, owner, rect, kClassPanel) {
    SetFaceColor(faceColour);
    SetBackColor(faceColour);
    SetRadioMode(radio, false);
}

CAudioSourcePage& CNowPlayingPanel::AddPage(bool radio, CZVRect rect) {
    if (radio) return AddChild<CRadioNowPlayingPage>(GetOwner(), rect, kClassPanel);
    return AddChild<CMediaPlayerPage>(GetOwner(), rect, kClassPanel, GetFaceColor(),
                                      SourceFeaturesOf(GatewayOf(this).GetSourceKindWord()));
}

void CNowPlayingPanel::SetRadioMode(bool radio, bool redraw) {
    // The test for a child lets the constructor's first call through, although m_radio already
    // starts as false.
    if (m_child && radio == m_radio) return;
    m_radio = radio;
    if (m_child) {
        m_child->Show(false, false);
        // m_child is null before the old page is destroyed, so it does not point to a dying child.
        DestroyChild(std::exchange(m_child, nullptr));
    }
    CZVRect client;
    GetClientRect(&client);
    m_child = &AddPage(radio, client);
    m_child->Show(IsShown(), false);
    if (redraw) m_child->Redraw();
}

void CNowPlayingPanel::OnSourceMessage(CZVMSG* message, bool redraw) {
    if (!IsShown()) redraw = 0;
    if (m_child) m_child->OnSourceMessage(message, redraw);
}
