#pragma once
// Gathers the manager's sends for as long as it lives (CZVServer::BeginGathering).
#include "core/zvserver.h"

class CGatheredSends {
public:
    explicit CGatheredSends(CZVServer& server) : m_server(server) { server.BeginGathering(); }
    ~CGatheredSends() { m_server.EndGathering(); }
    CGatheredSends(const CGatheredSends&) = delete;
    CGatheredSends& operator=(const CGatheredSends&) = delete;

private:
    CZVServer& m_server;
};
