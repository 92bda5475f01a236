/*
 * Keeps a local copy of one gateway component and exchanges it through blocking requests. The
 * constructor fills it from a listing message, Refresh updates it and Store sends it back; the
 * kind from the constructor decides which fields follow the common ones.
 */
#include "core/syscomponent.h"

#include "core/msgreader.h"

// Value D is not in this message and stays 0 until Refresh reads it, so refresh before storing.
CSystemComponent::CSystemComponent(CGatewayLink& link, ZVVariant variant, int32_t type, CZVMSG& message)
    : m_link(link), m_variant(variant), m_type(type) {
    int32_t unused = 0;
    CMsgReader(message)
        .String(m_name)
        .Int(m_valueB)
        .Int(m_id)
        .Int(unused)  // value A
        .Int(m_kind)
        .Int(m_valueE)
        .Int(m_valueF)
        .Int(unused);  // value C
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
    // Kind 2 carries an address in place of the plain values, so its result is final.
    if (m_kind == 2) return m_address.ReadInts(*answer, true);
    int32_t valueG = 0;  // read but never stored
    if (HasPlainValues()) in.Int(m_valueE).Int(m_valueF).Int(valueG);
    return in ? 1 : 0;
}

int CSystemComponent::Store() {
    auto request = MakeRequest(ZVM_SYSCONFIG_SETCOMPONENTQ);
    request->WriteString(m_name);
    request->WriteInt(m_valueB);
    request->WriteInt(m_valueD);
    if (m_kind == 2) {
        m_address.WriteInts(*request, true);
    } else if (HasPlainValues()) {
        request->WriteInt(m_valueE);
        request->WriteInt(m_valueF);
    }
    // Success means only that an answer came; its content is not examined.
    return m_link.Ask(*request, kDefaultQueryTimeout) != nullptr;
}
