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

    // Sends the report now, when the server is connected with a themed style.
    void Send(CZVServer* server);
    // The idle pass: the report once kInterval has passed since the last pass that sent it.
    void Step(CZVServer* server);

private:
    CShellServices& m_memory;
    CIdleScreen& m_power;
    uint32_t m_tick;
};
