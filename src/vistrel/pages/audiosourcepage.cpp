/*
 * Gives audio source pages their common way to command the gateway. Zone, owner's sink id and
 * chosen source are looked up at each send and not stored, so a command carries what is current at
 * that moment.
 */
#include "vistrel/pages/audiosourcepage.h"

#include "core/messages/mediamessages.h"
#include "widgets/window/gateway.h"

CAudioSourcePage::CAudioSourcePage(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, int styleClass)
    : CZVWindow(parent, rect, styleClass), m_owner(owner), m_gateway(GatewayOf(parent)) {}

int CAudioSourcePage::GetOwnerSinkId() const { return m_owner ? m_owner->GetSourceSinkId() : 0; }

int CAudioSourcePage::GetZone() const { return m_gateway.GetAudioZone(); }

int CAudioSourcePage::SendLibraryCommand(int a, int b, int c, int d) {
    // d is not checked: a -1 there goes out as it is.
    if (a == kNoValue || b == kNoValue || c == kNoValue) return 0;
    return m_gateway.Send(ZVM_AUDIO_LIBRARYCOMMAND, {GetZone(), a, b, c, d});
}

int CAudioSourcePage::SendPlayCommand(int a, int b, int c, int d, int e) {
    // Without an owner the command carries -1, no source.
    const int source = m_owner ? m_owner->GetSelectedSourceId() : -1;
    return m_gateway.Send(ZVM_AUDIO_LIBRARYCOMMANDEX, {GetZone(), a, b, c, d, e, source});
}

int CAudioSourcePage::RequestSourceStatus() {
    return m_gateway.Send(ZVM_AUDIO_GETSOURCESTATUSQ, {GetZone()}, static_cast<uint16_t>(GetOwnerSinkId()));
}
