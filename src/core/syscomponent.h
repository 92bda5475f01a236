#pragma once
// Small records that describe equipment behind the gateway: a network
// address, a system component fetched from and stored to the gateway, a
// video camera, and a device record with a block of opaque data.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/gatewaylink.h"
#include "core/messages/coremessages.h"
#include "core/zvmsg.h"

class CAddressRecord {
public:
    CAddressRecord() = default;
    CAddressRecord(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port) : m_octets{a, b, c, d}, m_port(port) {}

    void Clear();
    // Four ints reduced to bytes, then with withPort an int port; 0 when one
    // is missing, and the record keeps its old value.
    int ReadInts(CZVMSG& message, int withPort);
    int WriteInts(CZVMSG& message, int withPort) const;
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

class CSystemComponent {
public:
    // Reads name, value B, id, value A, kind, values E and F and value C.
    // Requests are built for the variant's program, as its link expects.
    CSystemComponent(CGatewayLink& link, ZVVariant variant, int32_t type, CZVMSG& message);
    virtual ~CSystemComponent() = default;

    // Asks the gateway; 1 when the answer came and read whole.
    int Refresh();
    // Stores the name, values B and D and, by kind, the address or values E
    // and F.
    int Store();

    const std::string& GetName() const { return m_name; }
    int32_t GetId() const { return m_id; }
    int32_t GetType() const { return m_type; }
    int32_t GetKind() const { return m_kind; }
    int32_t GetValueA() const { return m_valueA; }
    int32_t GetValueB() const { return m_valueB; }
    int32_t GetValueC() const { return m_valueC; }
    int32_t GetValueD() const { return m_valueD; }
    int32_t GetValueE() const { return m_valueE; }
    int32_t GetValueF() const { return m_valueF; }
    int32_t GetValueG() const { return m_valueG; }
    const CAddressRecord& GetAddress() const { return m_address; }

    // Values that Store sends.
    void SetValueD(int32_t value) { m_valueD = value; }
    void SetAddress(const CAddressRecord& address) { m_address = address; }

protected:
    // A request of this program about this component: its id comes first.
    std::unique_ptr<CZVMSG> MakeRequest(uint16_t messageId) const;

    CGatewayLink& m_link;
    ZVVariant m_variant;

private:
    int HasPlainValues() const { return m_kind == 0 || m_kind == 1 || m_kind == 3 || m_kind == 4; }

    std::string m_name;
    int32_t m_id = 0;
    int32_t m_type;
    int32_t m_valueA = 0;
    int32_t m_kind = 0;  // 2: network address; 0, 1, 3, 4: three plain values
    int32_t m_valueB = 0;
    int32_t m_valueC = 0;
    int32_t m_valueD = 0;
    CAddressRecord m_address;
    int32_t m_valueE = -1, m_valueF = -1, m_valueG = 256;
};

class CVideoCamera : public CSystemComponent {
public:
    static constexpr int32_t kType = 8;
    static constexpr int kValueCount = 10;

    CVideoCamera(CGatewayLink& link, ZVVariant variant, CZVMSG& message)
        : CSystemComponent(link, variant, kType, message) {}

    int Refresh();
    // Stores the two texts and the camera values.
    int Store();

    int32_t GetValue() const { return m_value; }
    const std::string& GetText1() const { return m_text1; }
    const std::string& GetText2() const { return m_text2; }
    // Camera values 1 to 10.
    const std::array<int32_t, kValueCount>& GetCameraValues() const { return m_cameraValues; }

private:
    int32_t m_value = 0;
    std::string m_text1, m_text2;
    std::array<int32_t, kValueCount> m_cameraValues{};
};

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
