#pragma once
// A device record: a named block of opaque data behind the gateway.
#include <array>
#include <cstdint>
#include <string>

#include "core/zvmsg.h"

class CDeviceRecord {
public:
    static constexpr int kDataSize = 1024;

    explicit CDeviceRecord(int32_t id) : m_id(id) {}

    // Appends n bytes; 0, appending nothing, when they do not fit the block.
    int Append(const uint8_t* bytes, int n);
    // id, name, length, the data; 0 when a value is missing or the data does
    // not fit the block, and the record keeps its old content.
    int Read(CZVMSG& message);
    int Write(CZVMSG& message) const;

    int32_t GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    // The block; its first GetLength() bytes hold the data.
    const std::array<uint8_t, kDataSize>& GetData() const { return m_data; }
    uint16_t GetLength() const { return m_length; }

private:
    std::string m_name = "New Device";
    int32_t m_id;
    std::array<uint8_t, kDataSize> m_data{};
    uint16_t m_length = 0;
};
