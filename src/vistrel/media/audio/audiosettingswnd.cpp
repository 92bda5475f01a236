/*
 * Shows one zone's volume column and keeps it in step with the gateway. UpdateZone moves the
 * subscription to the new zone and lays the children out again when the flags differ; the
 * gateway's answers then reach OnMessage, which keeps the last level and mute and hands them to
 * the volume control. The controls' commands go the other way through OnCommand, as a setting or a
 * source command. m_settingSent joins both directions: a sent setting starts it, a readable answer
 * confirms it, and on expiry the kept values are shown again. The settings pop-up is made hidden
 * with the zone and only lent to the host's overlay.
 */
#include "vistrel/media/audio/audiosettingswnd.h"

#include <algorithm>
#include <memory>

#include "core/messages/mediamessages.h"
#include "vistrel/media/audio/audioreaders.h"
#include "vistrel/media/audio/audiozone.h"
#include "vistrel/media/audio/volumewnd.h"
#include "vistrel/pages/customlayoutpage.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/compose/overlayhost.h"
#include "widgets/compose/popupwnd.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kCompact = 1;

}  // namespace

CAudioSettingsWnd::CAudioSettingsWnd(CZVWindow* parent, CZVRect rect, CZVServer& server, int32_t zone)
    : CZVWindow(parent, rect, kClassDefault),
      CSocketSink(server),
      m_zone(zone),
      m_settingSent(server, [this] { AskSettings(); }) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    // Registered ahead of Subscribe, so that the answers to its requests find this sink.
    server.RegisterSink(this);
    Subscribe();
}

CAudioSettingsWnd::~CAudioSettingsWnd() {
    Unsubscribe();
    DeletePopup();
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CAudioSettingsWnd::Subscribe() {
    CZVServer* server = GetServer();
    // Zone 0 stands for both no zone and the preview entry, so neither is ever subscribed, queried
    // or unsubscribed.
    if (!server || m_zone <= 0) return;
    CZVMSG subscribe(GetId(), ZVM_AUDIO_SUBSCRIBEZONE);
    subscribe.WriteInt(m_zone);
    subscribe.WriteInt(GetId());
    subscribe.WriteInt(0);
    server->Send(&subscribe);
    AskSettings();
}

void CAudioSettingsWnd::AskSettings() {
    CZVServer* server = GetServer();
    if (!server || m_zone <= 0) return;
    CZVMSG ask(GetId(), ZVM_AUDIO_GETSETTINGSQ);
    ask.WriteInt(m_zone);
    server->Send(&ask);
}

void CAudioSettingsWnd::Unsubscribe() {
    CZVServer* server = GetServer();
    if (!server || m_zone <= 0) return;
    CZVMSG bye(GetId(), ZVM_AUDIO_UNSUBSCRIBEZONE);
    bye.WriteInt(m_zone);
    bye.WriteInt(GetId());
    server->Send(&bye);
}

void CAudioSettingsWnd::SendSourceCommand(int32_t code) {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG command(GetId(), ZVM_AUDIO_SOURCECOMMAND);
    command.WriteInt(m_zone);
    command.WriteInt(code);
    command.WriteInt(0);
    command.WriteInt(0);
    server->Send(&command);
}

void CAudioSettingsWnd::SendSetting() {
    CZVServer* server = GetServer();
    if (!server || !m_volume) return;
    CZVMSG set(GetId(), ZVM_AUDIO_SETSETTING);
    set.WriteInt(m_zone);
    set.WriteInt(m_volume->GetValue());
    set.WriteInt(m_volume->IsMuted());
    server->Send(&set);
    // From here the level on screen is only a claim: OnMessage confirms it, or OnIdle puts the
    // gateway's last values back.
    m_settingSent.Start();
}

// ---- the pop-up

void CAudioSettingsWnd::MakePopup(const CAudioZone& zone, CAudioSourceOwner* zonesPage) {
    CWindowHost* host = GetHost();
    if (!host) return;
    CZVWindow& main = host->GetRootWindow();
    // The largest square in the middle of the page's area: the menu beside the page stays in view.
    CZVWindow* page = GetPage();
    const CZVRect area = page ? page->GetRootArea() : main.GetRootArea();
    // An area of 800 x 480 at (100, 0) gives side 480 and a square at (260, 0).
    const int side = std::min(area.w, area.h);
    const CZVRect rect(area.x + (area.w - side) / 2, area.y + (area.h - side) / 2, side, side);
    m_popup = std::make_unique<CPopupWnd>(&main, rect, kClassPage);
    CZVString title;
    title.Format("%s Settings", zone.GetName().GetAnsi());
    m_popup->AddTitleBar(title, side / 3);
    CZVRect inside;
    m_popup->GetClientRect(&inside);
    m_popup->AddChild<CCustomLayoutPage>(zonesPage, inside, kClassPage, zone.GetSettingsLayout());
    m_popup->Show(false, true);
}

// Closes before it destroys, so that the host's overlay does not hold a window that is gone.
void CAudioSettingsWnd::DeletePopup() {
    ClosePopup();
    m_popup.reset();
}

void CAudioSettingsWnd::ShowPopup() {
    CWindowHost* host = GetHost();
    if (!m_popup || !host) return;
    m_popup->Show(true, true);
    const CZVRect rect(m_popup->GetX(), m_popup->GetY(), m_popup->GetWidth(), m_popup->GetHeight());
    // The anchor is the pop-up's own middle unless there is a settings button, whose middle then
    // takes its place.
    int anchorX = rect.x + rect.w / 2, anchorY = rect.y + rect.h / 2;
    if (m_settingsButton) {
        anchorX = m_settingsButton->ToRootX(m_settingsButton->GetWidth() / 2);
        anchorY = m_settingsButton->ToRootY(m_settingsButton->GetHeight() / 2);
    }
    host->ShowOverlay(*m_popup, rect, anchorX, anchorY, true);
    m_popupShown = true;
}

void CAudioSettingsWnd::ClosePopup() {
    if (!m_popupShown) return;
    // Cleared before the host is told: a kCommandOverlayClosedId that arrives during CloseOverlay
    // then finds nothing left to hide.
    m_popupShown = false;
    // The host is asked through the pop-up, made on the main window: this window may have left the
    // tree already, going with its page.
    CWindowHost* host = m_popup ? m_popup->GetHost() : nullptr;
    // Only our own pop-up: another window's overlay stays open.
    if (host && host->GetOverlayWindow() == m_popup.get()) host->CloseOverlay();
    if (m_popup) m_popup->Show(false, false);
}

// ---- the zone

void CAudioSettingsWnd::UpdateZone(const CAudioZone* zone, CAudioSourceOwner* zonesPage, int flags, bool repaint) {
    // The pop-up carries the zone's name and layout, so it goes even when the flags stay the same.
    // Unsubscribe reads m_zone and therefore has to run before the new id is stored.
    DeletePopup();
    Unsubscribe();
    m_zone = zone ? zone->GetId() : 0;
    Subscribe();
    if ((flags & kSettingsLayout) && zone) MakePopup(*zone, zonesPage);
    // Equal flags mean the same controls, so they are kept and take the new zone's values from its
    // answer. m_lastFlags starts at -1, which makes the first call lay the column out.
    if (flags == m_lastFlags) {
        if (repaint) Redraw();
        return;
    }
    m_lastFlags = flags;
    // The two raw pointers below point at children, so they are cleared along with them;
    // OnMessage, OnIdle and SendSetting take a null m_volume as nothing to do.
    DeleteChildren();
    m_volume = nullptr;
    m_settingsButton = nullptr;
    if (!(flags & (kNoZone | kNoColumn))) Layout(flags);
    if (repaint) Redraw();
}

void CAudioSettingsWnd::Layout(int flags) {
    CZVRect area;
    GetClientRect(&area);
    // Taken before the settings button is cut off the area, so both buttons are measured from the
    // full column: a height of 300 gives 60 for each.
    const int h = area.h;
    CCaptionFitter fitter(this);
    if (flags & kSettingsLayout) {
        m_settingsButton = AddIconButton(this, area.CutBottom(h / 5, kGap), kSettingsId, kClassSmallButton,
                                         "TRANSPORT\\MUSIC_CONFIG_32", kIconAboveCaption);
        m_settingsButton->SetText("Settings", false);
        m_settingsButton->SetFontSize(kFontSize);
        m_settingsButton->SetStyleBit(k3DBaseSurface, true);
        fitter.AddWindow(m_settingsButton);
    }
    m_volume = &AddChild<CVolumeWnd>(area, GetStyleClass(), kVolumeId, kGap, (flags & kMuteButton) ? h / 5 : -1,
                                     (flags & kRocker) ? 1 : 0, kCompact);
    // The rocker's presses and releases come back to OnCommand under these four ids and leave as
    // source commands, without starting m_settingSent.
    m_volume->SetForwardCommands(kUpPressedId, kUpReleasedId, kDownPressedId, kDownReleasedId);
    if (CZVCheckButton* mute = m_volume->GetMuteButton()) fitter.AddWindow(mute);
    // Applied once both captions are known to the fitter.
    fitter.Apply(kFontSize);
}

// ---- commands and messages

int CAudioSettingsWnd::OnCommand(int id) {
    switch (id) {
    case kVolumeId: SendSetting(); return 1;
    case kUpPressedId: SendSourceCommand(kGatewayUpPressed); return 1;
    case kUpReleasedId: SendSourceCommand(kGatewayUpReleased); return 1;
    case kDownPressedId: SendSourceCommand(kGatewayDownPressed); return 1;
    case kDownReleasedId: SendSourceCommand(kGatewayDownReleased); return 1;
    case kSettingsId: ShowPopup(); return 1;
    // The host closed the overlay itself. The pop-up is only hidden, ready for the next ShowPopup.
    case kCommandOverlayClosedId:
        if (m_popup && m_popupShown) m_popup->Show(false, false);
        m_popupShown = false;
        return 1;
    default: return CZVWindow::OnCommand(id);
    }
}

void CAudioSettingsWnd::OnMessage(CZVMSG* message) {
    if (!message || !m_volume) return;
    if (message->GetId() != ZVM_AUDIO_GETSETTINGSA && message->GetId() != ZVM_AUDIO_SETTINGSCHANGED) return;
    // An answer cut short neither confirms a sent setting nor moves the control.
    if (!ReadZoneSettings(*message, &m_lastLevel, &m_lastMuted)) return;
    m_settingSent.Confirm();
    m_volume->SetValue(m_lastLevel, m_lastMuted, IsShown());
}

IdleResult CAudioSettingsWnd::OnIdle(bool busy) {
    const IdleResult result = CZVWindow::OnIdle(busy);
    // The window may have been destroyed inside the base call, so no member may be touched after
    // this result.
    if (result == IdleResult::kWindowGone) return result;
    if (m_volume && m_settingSent.TakeExpired()) m_volume->SetValue(m_lastLevel, m_lastMuted, IsShown());
    return result;
}

void CAudioSettingsWnd::OnConnect(bool connected) {
    // A new connection needs the zone subscription again, and Subscribe also fetches the current
    // values.
    if (connected) Subscribe();
}
