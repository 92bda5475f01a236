#pragma once
// A network address of equipment behind the gateway: four address bytes and
// a port, read and written in the gateway's several layouts.
#include <array>
#include <cstdint>
#include <string>

#include "core/zvmsg.h"

class CAddressRecord {
public:
    CAddressRecord() = default;
    CAddressRecord(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port) : m_octets{a, b, c, d}, m_port(port) {}

    void Clear();
    // Four ints reduced to bytes, then with withPort an int port; 0 when one
    // is missing, and the record keeps its old value.
    int ReadInts(CZVMSG& message, bool withPort);
    int WriteInts(CZVMSG& message, bool withPort) const;
    int ReadBytes(CZVMSG& message);
    int ReadShorts(CZVMSG& message);
    int WriteBytes(CZVMSG& message) const;
    std::string ToText() const;

    uint16_t GetPort() const { return m_port; }
    void SetPort(uint16_t port) { m_port = port; }

private:
    std::array<uint8_t, 4> m_octets{};
    uint16_t m_port = 0;
};
