#pragma once
// An arm request as the gateway receives it, read from its payload: the partition, the mode's
// value and the code typed on the keypad.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "support/gateway_wire.h"

namespace securitytest {

struct ArmRequest {
    int32_t partition = 0;
    int32_t value = 0;
    std::string code;
    bool operator==(const ArmRequest&) const = default;
};

inline void PrintTo(const ArmRequest& arm, std::ostream* os) {
    *os << "partition " << arm.partition << ", value " << arm.value << ", code \"" << arm.code << "\"";
}

// The request the payload holds; none when it is short of a field.
inline std::optional<ArmRequest> ReadArmRequest(const testsupport::Bytes& payload) {
    testsupport::PayloadReader in(payload);
    ArmRequest arm;
    if (!in.Int(&arm.partition) || !in.Int(&arm.value) || !in.String(&arm.code)) return std::nullopt;
    return arm;
}

}  // namespace securitytest
