#pragma once
// CGatewayIcon: an icon that the gateway describes on request by name, as
// vector shapes or a small GIF, JPEG or PNG picture. It asks once connected,
// asks again when the answer does not come, and hands its data to the copies
// that wait on it when the answer arrives.
#include <cstdint>
#include <memory>

#include "core/zvserver.h"
#include "gfx/icon.h"

class CGatewayIcon : public CZVIcon, public CSocketSink {
public:
    static constexpr uint32_t kWaitTimeout = 5000;

    explicit CGatewayIcon(CZVServer& server);
    ~CGatewayIcon() override;

    void Load(const CZVString& name);
    // Asks the gateway once connected; a request that could not be sent
    // leaves the icon unrequested. A request the gateway leaves unanswered is
    // sent again by a later Draw, one kWaitTimeout after it; while the
    // gateway is silent (CZVServer::IsSilent), once it has spoken again.
    void Request() override;
    // Blocks until the answer is there (1), or 0 on a lost connection, a
    // failed poll (the icon asks again on reconnection), after kWaitTimeout, or
    // at once while the gateway is silent.
    int WaitLoaded() override;
    void CopyFrom(CZVIcon* other) override;
    // A copy of the data, without a source; null without a server.
    std::unique_ptr<CZVIcon> Clone() override;

    void OnMessage(CZVMSG* message) override;
    // A request lost with the connection is sent again once it is back.
    void OnConnect(bool connected) override;
    // Appends the kind and the shapes; always 1.
    int Write(CZVMSG* message) const;
    // Takes an answer to ZVM_IMAGE_GETICONQ. The shapes read before an early
    // end are kept.
    void ReadReply(CZVMSG* message);

protected:
    void AskAgainIfUnanswered() override;

private:
    void Unregister();
    void ReadShapes(CZVMSG* message, bool rawColours);
    void ReadPicture(CZVMSG* message, int kind);

    // When the request went out.
    uint32_t m_askTick = 0;
};
