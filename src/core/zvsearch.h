#pragma once
// The broadcast search for a gateway by name on the local network.
#include <netinet/in.h>

#include <cstdint>
#include <string>

#include "core/statussink.h"
#include "core/zvvariant.h"

// The broadcast search: sends the 8-byte request and waits about a second for a gateway of
// an accepted kind with the wanted name (any name when it is empty). The monitor keeps its
// UDP socket between searches (for 5 s) and broadcasts at most every 500 ms.
class CZVSearch {
public:
    explicit CZVSearch(ZVVariant variant) : m_variant(variant) {}
    ~CZVSearch();
    CZVSearch(const CZVSearch&) = delete;
    CZVSearch& operator=(const CZVSearch&) = delete;

    // 1 when a matching gateway answered: its address and port are in `address`.
    int Run(const std::string& name, CStatusSink* status, sockaddr_in* address);

private:
    bool Open(CStatusSink* status);
    void Close();
    bool Broadcast(CStatusSink* status);
    bool Accepts(uint8_t kind, uint8_t sub_kind) const;
    bool NameMatches(const std::string& wanted, const char* name) const;
    // Walks the 40-byte records of one datagram; true on a match.
    bool Examine(const uint8_t* data, int size, const std::string& name, CStatusSink* status,
                 sockaddr_in* address) const;

    ZVVariant m_variant;
    int m_fd = -1;
    uint32_t m_opened = 0;
    uint32_t m_lastBroadcast = 0;
    bool m_broadcastSent = false;
};

// One search with a socket of its own.
int Discover(const std::string& name, CStatusSink* status, sockaddr_in* address, ZVVariant variant);
