#pragma once
// CClientStatus: the client status report (available memory, battery charge) that the tablet
// sends every kInterval while it is connected with a themed style.
#include <cstdint>

#include "core/zvserver.h"
#include "gfx/shellservices.h"
#include "vistrel/shell/idlescreen.h"

class CClientStatus {
public:
    static constexpr uint32_t kInterval = 5000;  // ms

    CClientStatus(CShellServices& memory, CIdleScreen& power);

    // Whether a report goes out: the server connected, with a themed style.
    static bool Sends(const CZVServer* server);
    // Sends the report now, when it goes out.
    void Send(CZVServer* server);
    // The idle pass: the report once kInterval has passed since the last pass that sent it; until
    // then, where a report goes out, the main loop is asked to wake for it.
    void Step(CZVServer* server);

private:
    CShellServices& m_memory;
    CIdleScreen& m_power;
    uint32_t m_tick;
};
