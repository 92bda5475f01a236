#pragma once
// The discovery service, which tells a remote client where a gateway of a given name posts
// itself: its requests, its answers' payloads, and the service the sample gateway runs beside
// the house so that the remote monitor finds the sample system.
//
// A lookup (0x4653) names one gateway and is answered with 0x4654; a batch lookup (0x466F, a
// version and a count of names) is answered with 0x4670, holding the known ones among them.
// Requests come in gateway framing without the opening text.
#include <cstdint>
#include <string>
#include <vector>

#include "samplegateway/common/wire.h"

namespace samplegateway {

class Gateway;

constexpr uint16_t kDiscoveryError = 0x4650;
constexpr uint16_t kDiscoveryLookup = 0x4653;
constexpr uint16_t kDiscoveryLookupAnswer = 0x4654;
constexpr uint16_t kDiscoveryLookupMany = 0x466F;
constexpr uint16_t kDiscoveryLookupManyAnswer = 0x4670;

// What the service knows of one gateway.
struct DiscoveryRecord {
    std::string name;
    std::string address;
    uint16_t port = 0;
    bool portOpen = true;
    bool relayMode = false;
    bool posting = true;
    uint16_t year = 2010;
    uint8_t month = 1, day = 2, hour = 3, minute = 4, second = 5;
};

// The payloads of the service's answers. A lookup answer of the older form ends after the
// relay-mode byte; `record` null gives the not-found answer.
Bytes DiscoveryLookupPayload(const DiscoveryRecord* record, bool stamped = true);
Bytes DiscoveryBatchPayload(const std::vector<DiscoveryRecord>& records);

// The service's answer to a request from its table of known gateways: a lookup or batch
// lookup answer, or the error answer for any other request.
Frame DiscoveryAnswer(const Frame& request, const std::vector<DiscoveryRecord>& known);

// Has `service` (a gateway that expects no opening text) answer lookups from the table.
void ServeDiscovery(Gateway& service, const std::vector<DiscoveryRecord>& known);

}  // namespace samplegateway
