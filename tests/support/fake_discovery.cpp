#include "support/fake_discovery.h"

#include <sys/socket.h>

namespace testsupport {

FakeDiscovery::FakeDiscovery() { Start(); }

FakeDiscovery::~FakeDiscovery() { Stop(); }

void FakeDiscovery::Know(const DiscoveryRecord& record) {
    std::lock_guard lock(m_mutex);
    m_known.push_back(record);
}

void FakeDiscovery::On(uint16_t request_id, Handler handler) {
    std::lock_guard lock(m_mutex);
    m_script[request_id] = std::move(handler);
}

std::vector<Frame> FakeDiscovery::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

FakeDiscovery::Reply FakeDiscovery::Answer(const Frame& request) {
    std::lock_guard lock(m_mutex);
    m_requests.push_back(request);
    if (auto it = m_script.find(request.id); it != m_script.end()) return it->second(request);
    return {EncodeFrame(samplegateway::DiscoveryAnswer(request, m_known))};
}

void FakeDiscovery::Serve(int fd) {
    FrameDecoder decoder;
    while (!Stopping()) {
        if (!Readable(fd)) continue;
        uint8_t buffer[4096];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        decoder.Feed(buffer, static_cast<size_t>(got));
        Frame request;
        while (decoder.Next(&request)) {
            const Reply reply = Answer(request);
            if (!reply.bytes.empty() && !WriteAll(fd, reply.bytes.data(), reply.bytes.size())) return;
            if (reply.close) return;
        }
        if (decoder.Broken()) return;
    }
}

}  // namespace testsupport
