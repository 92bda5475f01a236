/*
 * Offers four speaker buttons and turns a press into a playback change for one video source.
 * OnCommand maps the button to a position, and SetSpeaker updates the check marks and, if asked,
 * the audio. The registry can reach the control from the end of its constructor until its
 * destructor.
 */
#include "vistrel/media/audio/speakerctl.h"

#include "av/audioface.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/window/audioof.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kSpeakerButtonGap = 2;

}  // namespace

CSpeakerCtl::CSpeakerCtl(CZVWindow* parent, int source, CZVRect rect)
    : CZVWindow(parent, rect, kClassGroupPanel), m_source(source) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    SetShape(m_height / 6, m_height / 8, 0);
    CZVRect area;
    GetClientRect(&area);
    for (int i = 0; i < kPositions; ++i) {
        auto& button = AddChild<CZVCheckButton>(area.Column(i, kPositions, kSpeakerButtonGap), kFirstCommand + i,
                                                kClassMediumButton);
        CZVString icon;
        icon.Format("speaker_%d", i);
        button.SetIconName(icon, kIconCentred);
        if (i > 0) button.SetLookSource(m_buttons[0]);
        m_buttons[i] = &button;
    }
    // The control starts as off without applying it, so creating one does not stop audio that is
    // already playing. The buttons must exist before registration, since ShowOff uses them.
    SetSpeaker(0, false, false);
    RegisterSpeakerControl(this);
}

CSpeakerCtl::~CSpeakerCtl() { UnregisterSpeakerControl(this); }

void CSpeakerCtl::SetSpeaker(int position, bool redraw, bool apply) {
    for (int i = 0; i < kPositions; ++i) m_buttons[i]->SetCheck(i == position, redraw);
    // ShowOff stops here: it changes the buttons and leaves the audio alone.
    if (!apply) return;
    if (position >= 1) {
        SelectVideoAudio(m_source);
        // Position 2 gives 2 * 33 + 1 = 67 percent. Without a player the source is still selected
        // and the volume is left as it is.
        if (IAudioPlayer* audio = AudioOf(this)) audio->SetVolume(VolumeOf(position));
    } else {
        StopAllVideoAudio(nullptr);
    }
}

int CSpeakerCtl::OnCommand(int id) {
    if (id >= kFirstCommand && id < kFirstCommand + kPositions) SetSpeaker(id - kFirstCommand, true, true);
    return 1;
}
