#pragma once
// A system component behind the gateway, fetched from and stored to it.
#include <cstdint>
#include <memory>
#include <string>

#include "core/addressrecord.h"
#include "core/gatewaylink.h"
#include "core/messages/coremessages.h"
#include "core/zvmsg.h"

class CSystemComponent {
public:
    // Reads name, value B, id, value A, kind, values E and F and value C;
    // values A and C are read past, nothing uses them.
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

protected:
    // A request of this program about this component: its id comes first.
    std::unique_ptr<CZVMSG> MakeRequest(uint16_t messageId) const;

    CGatewayLink& m_link;
    ZVVariant m_variant;

private:
    bool HasPlainValues() const { return m_kind == 0 || m_kind == 1 || m_kind == 3 || m_kind == 4; }

    std::string m_name;
    int32_t m_id = 0;
    int32_t m_type;
    int32_t m_kind = 0;  // 2: network address; 0, 1, 3, 4: three plain values
    int32_t m_valueB = 0;
    int32_t m_valueD = 0;
    CAddressRecord m_address;
    int32_t m_valueE = -1, m_valueF = -1;
};
