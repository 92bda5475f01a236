/*
 * Hooks into the engine to keep a log of requests that tests can wait on and query. Record logs a
 * request and wakes the waiters before the engine handles it; Handled then marks it if a frame
 * went to another sink. Marks and counts refer to positions in m_requests, which therefore only
 * grows, and m_mutex guards all of these.
 */
#include "support/fake_gateway.h"

#include <algorithm>
#include <chrono>

namespace testsupport {
namespace {

// A frame of the handling goes to another sink than the requester's.
bool NotifiesAClient(const Frame& request, const std::vector<Frame>& frames) {
    return std::any_of(frames.begin(), frames.end(),
                       [&request](const Frame& frame) { return frame.sender != request.sender; });
}

}  // namespace

FakeGateway::FakeGateway() : FakeGateway(Options{}) {}

FakeGateway::FakeGateway(Options options)
    : m_engine(
          std::move(options),
          {.on_request = [this](const Frame& request) { return Record(request); },
           .on_handled = [this](const Frame& request, const std::vector<Frame>& frames) { Handled(request, frames); },
           .paused = [this] { return m_paused.load(); },
           .piece_size = [this] { return m_pieceSize.load(); }}) {
    m_engine.Listen({.login = [this](samplegateway::ConnectionId, const LoginRecord& login) {
        std::lock_guard lock(m_mutex);
        m_logins.push_back(login);
    }});
}

std::vector<LoginRecord> FakeGateway::Logins() const {
    std::lock_guard lock(m_mutex);
    return m_logins;
}

void FakeGateway::DropOn(uint16_t request_id) {
    std::lock_guard lock(m_mutex);
    m_dropOn.insert(request_id);
}

void FakeGateway::JudgeChangesWith(samplegateway::Gateway* twin) {
    std::lock_guard lock(m_mutex);
    m_twin = twin;
}

bool FakeGateway::Record(const Frame& request) {
    std::lock_guard lock(m_mutex);
    if (m_twin) {
        // The twin runs under the lock, so that it is never used once JudgeChangesWith let it go.
        const bool notifies = NotifiesAClient(request, m_twin->Handle(request));
        // The size is the index the request gets from the push below, so this must come first.
        // Only silent requests are marked here; Handled marks the others.
        if (notifies && m_engine.Silent()) m_noticed.push_back(m_requests.size());
    }
    m_requests.push_back(request);
    m_changed.notify_all();
    // False asks the engine to drop the connection; the request is already in the log by then.
    return m_dropOn.count(request.id) == 0;
}

void FakeGateway::Handled(const Frame& request, const std::vector<Frame>& frames) {
    const bool notice = NotifiesAClient(request, frames);
    std::lock_guard lock(m_mutex);
    // The request is found by position, as the last one logged, so no other may be recorded
    // between its Record and its Handled.
    if (notice && !m_requests.empty()) m_noticed.push_back(m_requests.size() - 1);
}

std::vector<Frame> FakeGateway::ChangesSince(size_t count) const {
    std::lock_guard lock(m_mutex);
    std::vector<Frame> changes;
    // With four requests logged and 0 and 3 marked, a count of 2 yields only request 3.
    for (size_t index : m_noticed)
        if (index >= count) changes.push_back(m_requests[index]);
    return changes;
}

bool FakeGateway::WaitForRequest(uint16_t id, Frame* request, uint32_t real_ms) {
    std::unique_lock lock(m_mutex);
    auto find = [&]() -> const Frame* {
        // Skips the matches that earlier calls took: with one taken, the first match lowers skip
        // from 1 to 0 and the second is returned. The pointer holds only under the lock, since a
        // push may move the frames.
        size_t skip = m_taken[id];
        for (const Frame& frame : m_requests)
            if (frame.id == id && skip-- == 0) return &frame;
        return nullptr;
    };
    if (!m_changed.wait_for(lock, std::chrono::milliseconds(real_ms), [&] { return find() != nullptr; })) return false;
    if (request) *request = *find();
    // Counted only on success, so a wait that times out takes nothing.
    ++m_taken[id];
    return true;
}

std::vector<Frame> FakeGateway::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<Frame> FakeGateway::RequestsOf(uint16_t id) const {
    std::vector<Frame> frames;
    for (const Frame& frame : Requests())
        if (frame.id == id) frames.push_back(frame);
    return frames;
}

std::vector<Bytes> FakeGateway::PayloadsOf(uint16_t id) const {
    std::vector<Bytes> payloads;
    for (const Frame& frame : RequestsOf(id)) payloads.push_back(frame.payload);
    return payloads;
}

}  // namespace testsupport
