#include "core/syscomponent.h"

#include <cstdio>
#include <cstring>

#include "core/msgreader.h"

namespace {

// Camera values go on the wire in the order 2, 3, 1, 4 to 10.
constexpr int kCameraWireOrder[CVideoCamera::kValueCount] = {1, 2, 0, 3, 4, 5, 6, 7, 8, 9};

}  // namespace

void CAddressRecord::Clear() { *this = CAddressRecord(); }

int CAddressRecord::ReadInts(CZVMSG& message, int withPort) {
    int32_t values[5] = {0, 0, 0, 0, 0};
    CMsgReader in(message);
    in.Int(values[0]).Int(values[1]).Int(values[2]).Int(values[3]);
    if (withPort) in.Int(values[4]);
    if (!in) return 0;
    for (size_t i = 0; i < m_octets.size(); ++i) m_octets[i] = static_cast<uint8_t>(values[i]);
    if (withPort) m_port = static_cast<uint16_t>(values[4]);
    return 1;
}

int CAddressRecord::WriteInts(CZVMSG& message, int withPort) const {
    bool ok = true;
    for (uint8_t octet : m_octets) ok = ok && message.WriteInt(octet);
    if (ok && withPort) ok = message.WriteInt(m_port);
    return ok ? 1 : 0;
}

int CAddressRecord::ReadBytes(CZVMSG& message) {
    uint8_t bytes[4];
    if (!CMsgReader(message).Byte(bytes[0]).Byte(bytes[1]).Byte(bytes[2]).Byte(bytes[3])) return 0;
    *this = CAddressRecord{bytes[0], bytes[1], bytes[2], bytes[3], 0};
    return 1;
}

int CAddressRecord::ReadShorts(CZVMSG& message) {
    uint16_t values[4];
    if (!CMsgReader(message).Short(values[0]).Short(values[1]).Short(values[2]).Short(values[3])) return 0;
    *this = CAddressRecord{static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]),
                           static_cast<uint8_t>(values[2]), static_cast<uint8_t>(values[3]), 0};
    return 1;
}

int CAddressRecord::WriteBytes(CZVMSG& message) const {
    bool ok = true;
    for (uint8_t octet : m_octets) ok = ok && message.WriteByte(octet);
    return ok ? 1 : 0;
}

std::string CAddressRecord::ToText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", m_octets[0], m_octets[1], m_octets[2], m_octets[3]);
    return text;
}

CSystemComponent::CSystemComponent(CGatewayLink& link, ZVVariant variant, int32_t type, CZVMSG& message)
    : m_link(link), m_variant(variant), m_type(type) {
    CMsgReader(message)
        .String(m_name)
        .Int(m_valueB)
        .Int(m_id)
        .Int(m_valueA)
        .Int(m_kind)
        .Int(m_valueE)
        .Int(m_valueF)
        .Int(m_valueC);
}

std::unique_ptr<CZVMSG> CSystemComponent::MakeRequest(uint16_t messageId) const {
    auto request = std::make_unique<CZVMSG>(0, messageId, 0, 1, m_variant);
    request->WriteInt(m_id);
    return request;
}

int CSystemComponent::Refresh() {
    auto request = MakeRequest(ZVM_SYSCONFIG_GETCOMPONENTQ);
    auto answer = m_link.Ask(*request, kDefaultQueryTimeout);
    if (!answer) return 0;
    CMsgReader in(*answer);
    in.String(m_name).Int(m_valueB).Int(m_valueD);
    if (!in) return 0;
    if (m_kind == 2) return m_address.ReadInts(*answer, 1);
    if (HasPlainValues()) in.Int(m_valueE).Int(m_valueF).Int(m_valueG);
    return in ? 1 : 0;
}

int CSystemComponent::Store() {
    auto request = MakeRequest(ZVM_SYSCONFIG_SETCOMPONENTQ);
    request->WriteString(m_name);
    request->WriteInt(m_valueB);
    request->WriteInt(m_valueD);
    if (m_kind == 2) {
        m_address.WriteInts(*request, 1);
    } else if (HasPlainValues()) {
        request->WriteInt(m_valueE);
        request->WriteInt(m_valueF);
    }
    return m_link.Ask(*request, kDefaultQueryTimeout) != nullptr;
}

int CVideoCamera::Refresh() {
    auto request = MakeRequest(ZVM_VIDEO_GETCAMERAQ);
    auto answer = m_link.Ask(*request, kDefaultQueryTimeout);
    if (!answer) return 0;
    CMsgReader in(*answer);
    in.Int(m_value).String(m_text1).String(m_text2);
    for (int slot : kCameraWireOrder) in.Int(m_cameraValues[static_cast<size_t>(slot)]);
    return in ? 1 : 0;
}

int CVideoCamera::Store() {
    auto request = MakeRequest(ZVM_VIDEO_SETCAMERAQ);
    request->WriteString(m_text1);
    request->WriteString(m_text2);
    for (int slot : kCameraWireOrder) request->WriteInt(m_cameraValues[static_cast<size_t>(slot)]);
    return m_link.Ask(*request, kDefaultQueryTimeout) != nullptr;
}

int CDeviceRecord::Append(const uint8_t* bytes, int n) {
    if (n < 0 || n > kDataSize - m_length) return 0;
    if (n > 0) std::memcpy(m_data.data() + m_length, bytes, static_cast<size_t>(n));
    m_length = static_cast<uint16_t>(m_length + n);
    return 1;
}

int CDeviceRecord::Read(CZVMSG& message) {
    int32_t readId = 0, readLength = 0;
    std::string readName;
    if (!CMsgReader(message).Int(readId).String(readName).Int(readLength)) return 0;
    const uint16_t size = static_cast<uint16_t>(readLength);
    if (size > kDataSize) return 0;
    std::array<uint8_t, kDataSize> block{};
    if (size > 0 && !message.ReadBytes(block.data(), size)) return 0;
    m_id = readId;
    m_name = std::move(readName);
    m_data = block;
    m_length = size;
    return 1;
}

int CDeviceRecord::Write(CZVMSG& message) const {
    int ok = message.WriteInt(m_id) && message.WriteString(m_name) && message.WriteInt(m_length);
    if (ok && m_length > 0) ok = message.WriteBytes(m_data.data(), m_length);
    return ok ? 1 : 0;
}
