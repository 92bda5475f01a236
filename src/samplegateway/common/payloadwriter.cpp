/*
 * Appends values to one growing buffer; each call returns the writer, so calls can be chained.
 */
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {

PayloadWriter& PayloadWriter::Int(int32_t value) {
    PutLittleEndian(&m_data, static_cast<uint32_t>(value), 4);
    return *this;
}

PayloadWriter& PayloadWriter::Short(uint16_t value) {
    PutLittleEndian(&m_data, value, 2);
    return *this;
}

PayloadWriter& PayloadWriter::Byte(uint8_t value) {
    m_data.push_back(value);
    return *this;
}

PayloadWriter& PayloadWriter::String(std::string_view text) {
    // The count leaves out the padding, which lets a reader tell text from the zeros after it.
    Int(static_cast<int32_t>(text.size()));
    return Raw(text.data(), text.size());
}

PayloadWriter& PayloadWriter::Raw(const void* data, size_t size) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_data.insert(m_data.end(), bytes, bytes + size);
    // The bytes are already in, so this adds just the padding: 5 bytes gain 3 zeros.
    m_data.resize(m_data.size() + Padded(size) - size, 0);
    return *this;
}

}  // namespace samplegateway
