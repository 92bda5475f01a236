/*
 * Finds gateways by name in a fixed table and writes the answers field by field. Both lookup ids
 * lead to DiscoveryService::Lookup, which passes the request to DiscoveryAnswer; there the id is
 * examined again to decide how the names are read and which payload is built. The table is copied
 * when the service is set up and is const from then on, so lookups need no lock.
 */
#include "samplegateway/common/discovery.h"

#include <memory>
#include <utility>
#include <vector>

#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {
namespace {

void WriteRecordStamp(PayloadWriter& m, const DiscoveryRecord& r) {
    m.Short(r.year).Byte(r.month).Byte(r.day).Byte(r.hour).Byte(r.minute).Byte(r.second);
}

// The gateway names a lookup asks for; a request cut short gives the names read before.
std::vector<std::string> RequestedNames(const Frame& request) {
    PayloadReader reader(request.payload);
    std::vector<std::string> names;
    std::string name;
    if (request.id == kDiscoveryLookup) {
        if (reader.String(&name)) names.push_back(name);
    } else if (request.id == kDiscoveryLookupMany) {
        // The version is read only to step past it and does not affect the answer. The count is
        // just an upper bound: 5 with two readable names gives two, and zero or less gives none.
        int32_t version = 0, count = 0;
        if (reader.Int(&version) && reader.Int(&count)) {
            for (int32_t i = 0; i < count && reader.String(&name); ++i) names.push_back(name);
        }
    }
    return names;
}

}  // namespace

Bytes DiscoveryLookupPayload(const DiscoveryRecord* record, bool stamped) {
    PayloadWriter m;
    // Has the same fields as a found answer up to the relay-mode byte, and no stamp even when one
    // is asked for.
    if (!record) return m.Byte(0).Byte(0).String("").Short(0).Byte(0).Byte(0);
    m.Byte(1).Byte(1).String(record->address).Short(record->port);
    m.Byte(record->portOpen ? 1 : 0).Byte(record->relayMode ? 1 : 0);
    if (stamped) {
        m.Int(1);
        WriteRecordStamp(m, *record);
    }
    return m;
}

Bytes DiscoveryBatchPayload(const std::vector<DiscoveryRecord>& records) {
    PayloadWriter m;
    // The records follow one another without separators, so a reader depends on this count and on
    // every field being written in the same order.
    m.Int(0).Int(static_cast<int32_t>(records.size()));
    for (const DiscoveryRecord& r : records) {
        // Only the name, address, port, posting flag and stamp come from the record; the rest are
        // constants that hold the places of the other fields.
        m.String("id").String(r.name).String("private").Short(80).String("10.0.0.9").Short(80).String("x");
        m.Byte(0).Byte(0).String(r.address).Short(r.port).Short(0);
        m.Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Byte(r.posting ? 1 : 0);
        WriteRecordStamp(m, r);
    }
    return m;
}

Frame DiscoveryAnswer(const Frame& request, const std::vector<DiscoveryRecord>& known) {
    std::vector<DiscoveryRecord> found;
    // The result follows the order of the names asked for, not that of the table. A name asked
    // twice is found twice and an unknown one is left out, so a batch for A, X, A with only A
    // known holds two records.
    for (const std::string& name : RequestedNames(request)) {
        for (const DiscoveryRecord& record : known) {
            if (record.name == name) found.push_back(record);
        }
    }
    // When several records share the name, the first in the table is used.
    if (request.id == kDiscoveryLookup)
        return {0, kDiscoveryLookupAnswer, DiscoveryLookupPayload(found.empty() ? nullptr : &found[0])};
    if (request.id == kDiscoveryLookupMany) return {0, kDiscoveryLookupManyAnswer, DiscoveryBatchPayload(found)};
    return {0, kDiscoveryError, PayloadWriter().String("Unknown request")};
}

namespace {

// The lookups, answered from the records the service knows.
class DiscoveryService {
public:
    explicit DiscoveryService(std::vector<DiscoveryRecord> known) : m_known(std::move(known)) {}

    std::vector<Frame> Lookup(const Frame& request) { return {DiscoveryAnswer(request, m_known)}; }

private:
    const std::vector<DiscoveryRecord> m_known;
};

}  // namespace

void ServeDiscovery(Gateway& service, const std::vector<DiscoveryRecord>& known) {
    const Served<DiscoveryService> table[] = {
        {kDiscoveryLookup, &DiscoveryService::Lookup},
        {kDiscoveryLookupMany, &DiscoveryService::Lookup},
    };
    ServeTable(service, std::make_shared<DiscoveryService>(known), table);
}

}  // namespace samplegateway
