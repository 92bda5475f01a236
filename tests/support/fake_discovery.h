#pragma once
// The discovery service on a loopback port: it reads gateway frames, records them, and answers
// a lookup (0x4653) and a batch lookup (0x466F) from its table of known gateways; a script entry
// replaces the answer for a request id. Several requests may come on one connection.
// Owes() tells whether it still has to answer what a client sent, or the first request of a
// client that has just connected, for a test clock that must not run ahead of it.
//
//   testsupport::FakeDiscovery discovery;
//   discovery.Know({"Brenvik: 01-23-45", "127.0.0.1", 4500});
//   config.port = discovery.Port();
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "samplegateway/common/discovery.h"
#include "support/gateway_wire.h"
#include "support/loopback_server.h"

namespace testsupport {

using samplegateway::DiscoveryBatchPayload;
using samplegateway::DiscoveryLookupPayload;
using samplegateway::DiscoveryRecord;
using samplegateway::kDiscoveryError;
using samplegateway::kDiscoveryLookup;
using samplegateway::kDiscoveryLookupAnswer;
using samplegateway::kDiscoveryLookupMany;
using samplegateway::kDiscoveryLookupManyAnswer;

class FakeDiscovery : public LoopbackServer {
public:
    // What a script entry does with a request.
    struct Reply {
        Bytes bytes;         // written as they are (wire images of frames, or anything)
        bool close = false;  // close the connection after writing
    };
    using Handler = std::function<Reply(const Frame& request)>;

    FakeDiscovery();
    ~FakeDiscovery() override;

    void Know(const DiscoveryRecord& record);
    void On(uint16_t request_id, Handler handler);
    std::vector<Frame> Requests() const;
    bool Owes() const;

private:
    void Serve(int fd) override;
    void ServeRequests(int fd);
    Reply Answer(const Frame& request);

    mutable std::mutex m_mutex;
    std::vector<DiscoveryRecord> m_known;
    std::map<uint16_t, Handler> m_script;
    std::vector<Frame> m_requests;
    std::atomic<int> m_client{-1};
    std::atomic<bool> m_answering{false};
};

}  // namespace testsupport
