#pragma once
// CSilenceProbe: while the gateway counts as silent (CZVServer::IsSilent), the tablet's retries
// wait, and this asks the gateway the time every CZVServer::kUnansweredPause, as the tablet does
// on each connection, without waiting for the answer. The answer, or anything else the gateway
// sends, ends the silence: the retries go on and every page and control asks again what it shows.
#include <cstdint>

#include "core/zvserver.h"

class CSilenceProbe {
public:
    static constexpr uint32_t kInterval = CZVServer::kUnansweredPause;

    // The idle pass: the question from the sink `asker` when one is due; the first at once.
    void Step(CZVServer* server, uint16_t asker);

private:
    bool m_probing = false;
    uint32_t m_tick = 0;
};
