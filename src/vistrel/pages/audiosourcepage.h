#pragma once
// CAudioSourcePage: the base of every page that shows what an audio zone
// plays (music library, tuner, gateway-defined layout, or a plain notice).
// It receives the zone's audio messages through OnSourceMessage and sends
// the library commands of its zone.
#include "vistrel/pages/audiosourceowner.h"
#include "widgets/window/gateway.h"
#include "widgets/window/zvwindow.h"

class CZVMSG;

class CAudioSourcePage : public CZVWindow {
public:
    // No library command goes out with this among its first three values.
    static constexpr int kNoValue = -1;

    // The owner may be null (a page shown on its own): sink id 0, no source. The page talks to the
    // gateway of its parent's tree.
    CAudioSourcePage(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, int styleClass);

    // A message of the zone; visible tells whether the page may repaint.
    virtual void OnSourceMessage(CZVMSG* /*message*/, bool /*visible*/) {}

    CAudioSourceOwner* GetOwner() const { return m_owner; }
    int GetOwnerSinkId() const;
    const CGatewayFace& GetGateway() const { return m_gateway; }
    // The current audio zone, -1 when there is none.
    int GetZone() const;
    // {zone, a, b, c, d}; nothing when a, b or c is kNoValue. 0 when nothing went out.
    int SendLibraryCommand(int a, int b, int c, int d);
    // {zone, a, b, c, d, e, the chosen source}.
    int SendPlayCommand(int a, int b, int c, int d, int e);
    // Asks for the status of the zone's source, answered to the owner.
    int RequestSourceStatus();

private:
    CAudioSourceOwner* m_owner;
    const CGatewayFace& m_gateway;
};
