#include "support/fake_discovery.h"
#include "samplegateway/common/framedecoder.h"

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

bool FakeDiscovery::Owes() const { return ConnectionWaiting() || m_answering.load() || ReadableNow(m_client.load()); }

FakeDiscovery::Reply FakeDiscovery::Answer(const Frame& request) {
    std::lock_guard lock(m_mutex);
    m_requests.push_back(request);
    if (auto it = m_script.find(request.id); it != m_script.end()) return it->second(request);
    return {EncodeFrame(samplegateway::DiscoveryAnswer(request, m_known))};
}

void FakeDiscovery::Serve(int fd) {
    // A client asks as it connects: until its first request is answered the
    // service counts as owing, so the clock does not run while the request is
    // on its way.
    m_answering = true;
    m_client = fd;
    HandOverDone();
    ServeRequests(fd);
    shutdown(fd, SHUT_RDWR);  // the client sees the end before the service owes nothing
    m_answering = false;
    m_client = -1;
}

// Reads frames and answers each; a request counts as answered once its reply is written, and
// bytes that make no whole frame yet are owed nothing until the rest comes.
void FakeDiscovery::ServeRequests(int fd) {
    FrameDecoder decoder;
    while (!Stopping()) {
        if (!Readable(fd)) continue;
        m_answering = true;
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
        m_answering = false;
    }
}

}  // namespace testsupport
