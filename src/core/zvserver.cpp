#include "core/zvserver.h"

#include <poll.h>

#include <span>

#include "core/answercache.h"
#include "core/zvbytes.h"
#include "core/zvlogin.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/socket.h"
#include "platform/wake.h"

namespace {

// Receive's answer when a whole frame waits in the socket's buffer.
constexpr int kFrameReady = 3;

// 0 stands for the whole program as well as 0x7FFF.
bool IsForEverySink(uint16_t wanted) { return wanted == CZVServer::kEverySink || wanted == CZVServer::kManagerId; }

}  // namespace

CSocketSink::CSocketSink(CZVServer& server) : m_server(&server), m_id(server.NextQueryId()) { server.Adopt(this); }

CSocketSink::CSocketSink(CZVServer& server, uint16_t id) : m_server(&server), m_id(id) {
    // The manager's own sink part is built before the manager's members.
    if (static_cast<CSocketSink*>(&server) != this) server.Adopt(this);
}

CSocketSink::~CSocketSink() {
    if (m_server) m_server->Release(this);
}

void CSocketSink::OnMessage(CZVMSG*) {}

void CSocketSink::OnConnect(bool) {}

void CSocketSink::RenewId() {
    if (m_server) m_id = m_server->NextQueryId();
}

void CSocketSink::SwapId(CSocketSink* other) {
    if (other) std::swap(m_id, other->m_id);
}

CZVServer::CZVServer(ZVVariant variant)
    : CSocketSink(*this, kManagerId),
      m_variant(variant),
      m_socket(std::make_unique<CZVSocket>(variant, this)),
      m_login(MakeLogin(*this)) {
    RegisterSink(this);
}

CZVServer::~CZVServer() {
    m_socket.reset();
    for (CSocketSink* sink : m_built) sink->m_server = nullptr;
    m_built.clear();
    m_server = nullptr;
    m_sinks.RemoveAll();
}

void CZVServer::Adopt(CSocketSink* sink) { m_built.insert(sink); }

void CZVServer::Release(CSocketSink* sink) {
    UnregisterSink(sink);
    m_built.erase(sink);
}

void CZVServer::Check(bool ok, int line) const {
    if (!ok && m_variant == ZVVariant::Tablet) ReportAssert("zvserver", line, AssertReach::kGateway);
}

uint16_t CZVServer::NextQueryId() {
    // Ids wrap after 0x7FFE; one still held by a registered sink is skipped,
    // so that an answer can never reach the wrong receiver.
    for (int tries = 0; tries < kLastSinkId; ++tries) {
        m_lastSinkId = static_cast<int16_t>(m_lastSinkId >= kLastSinkId ? 1 : m_lastSinkId + 1);
        if (!FindSink(static_cast<uint16_t>(m_lastSinkId))) break;
    }
    return static_cast<uint16_t>(m_lastSinkId);
}

int CZVServer::RegisterSink(CSocketSink* sink) {
    if (!sink || m_sinks.Contains(sink)) {
        Check(false, 83);
        return 0;
    }
    if (!m_sinks.AddTail(sink)) return 0;
    // A walk already at its last node goes on to the new one.
    for (ZVPOSITION* next : m_walks)
        if (!*next) *next = m_sinks.GetTailPosition();
    return 1;
}

void CZVServer::UnregisterSink(CSocketSink* sink) {
    const ZVPOSITION pos = m_sinks.Find(sink);
    if (!pos) return;
    for (ZVPOSITION* next : m_walks)
        if (*next == pos) *next = pos->GetNext();
    m_sinks.RemoveAt(pos);
}

bool CZVServer::IsRegistered(const CSocketSink* sink) const { return m_sinks.Contains(sink); }

CSocketSink* CZVServer::FindSink(uint16_t id) const {
    for (CSocketSink* sink : m_sinks)
        if (sink->GetId() == id) return sink;
    return nullptr;
}

bool CZVServer::AnyBusy() const {
    for (const CSocketSink* sink : m_sinks)
        if (sink->IsBusy()) return true;
    return false;
}

// Each sink is called once, in registration order. A sink may register or
// unregister sinks (itself included) from inside the call: a sink added is
// reached later in the same walk, one removed before its turn is not called,
// and every other sink is called exactly once.
template <typename Call>
void CZVServer::WalkSinks(Call call) {
    ZVPOSITION next = m_sinks.GetHeadPosition();
    m_walks.push_back(&next);
    while (next) call(m_sinks.GetNext(next));
    m_walks.pop_back();
}

void CZVServer::Dispatch(CZVMSG* message) {
    if (!message) return;
    const uint16_t sender = message->GetSenderId();
    if (sender & 0x8000) {
        Check(false, 131);
        return;
    }
    if (sender == kEverySink) {
        Broadcast(message);
        return;
    }
    if (CSocketSink* sink = FindSink(sender)) sink->OnMessage(message);
}

void CZVServer::Broadcast(CZVMSG* message) {
    Check(m_walks.empty(), 142);
    WalkSinks([message](CSocketSink* sink) {
        message->ResetPosition();
        sink->OnMessage(message);
    });
}

void CZVServer::NotifyConnect(bool connected) {
    WalkSinks([connected](CSocketSink* sink) { sink->OnConnect(connected); });
}

bool CZVServer::IsConnected() const { return m_socket && m_socket->IsConnected(); }

void CZVServer::StartAction() {
    m_actions = true;
    m_queryUnanswered = false;
}

void CZVServer::CountUnanswered(const CZVMSG* request) {
    ++m_unansweredCount;
    std::unique_ptr<CZVMSG> kept = request ? request->Clone() : nullptr;
    if (!kept) return;
    m_unansweredQuestions.emplace_back(m_unansweredCount, std::move(kept));
    if (m_unansweredQuestions.size() > kKeptQuestions) m_unansweredQuestions.pop_front();
}

bool CZVServer::UnansweredSince(uint64_t count, std::vector<std::unique_ptr<CZVMSG>>* out) const {
    out->clear();
    for (const auto& [counted, request] : m_unansweredQuestions)
        if (std::unique_ptr<CZVMSG> copy = counted > count ? request->Clone() : nullptr)
            out->push_back(std::move(copy));
    return out->size() == m_unansweredCount - count;
}

void CZVServer::NoteQueryUnanswered(const CZVMSG* request) {
    CountUnanswered(request);
    if (!m_actions || !IsConnected()) return;
    m_queryUnanswered = true;
    m_silent = true;
}

void CZVServer::NoteSilence() {
    if (m_actions && IsConnected()) m_silent = true;
}

int CZVServer::Send(const CZVMSG* message) {
    if (!m_socket) {
        Check(false, 167);
        return 0;
    }
    if (!message) return 0;
    const std::span<const uint8_t> bytes(message->GetBuffer(), static_cast<size_t>(message->GetTotalSize()));
    if (!m_gathering) return m_socket->SendRaw(message->GetTotalSize(), bytes.data());
    if (!IsConnected()) return 0;
    if (m_gathered.size() + bytes.size() > kGatherLimit && !FlushSends()) return 0;
    if (bytes.size() > kGatherLimit) return m_socket->SendRaw(message->GetTotalSize(), bytes.data());
    m_gathered.insert(m_gathered.end(), bytes.begin(), bytes.end());
    return 1;
}

void CZVServer::EndGathering() {
    if (m_gathering > 0 && --m_gathering == 0) FlushSends();
}

int CZVServer::FlushSends() {
    if (m_gathered.empty()) return 1;
    // A failed write closes the connection, which drops the bytes (SetChanged).
    const int sent = m_socket->SendRaw(static_cast<int32_t>(m_gathered.size()), m_gathered.data());
    m_gathered.clear();
    return sent;
}

int CZVServer::PollAll(uint32_t waitMs) { return Poll(nullptr, kEverySink, waitMs); }

int CZVServer::Poll(CStatusSink* status, uint16_t wanted, uint32_t waitMs) {
    // What was asked leaves before anything is read or waited for.
    FlushSends();
    if (TakeHeldBack(wanted)) return kPollWork;
    const bool everySink = IsForEverySink(wanted);
    if (!IsConnected()) {
        if (m_changed && everySink) {
            m_changed = 0;
            NotifyConnect(false);
        }
        // A waiting query fails at once; only the program's own polls reconnect.
        if (!everySink) return kPollDown;
        const int result = Reconnect(status);
        if (result >= 0) return result;
    } else if (m_keepAlive && KeepAliveLost(everySink)) {
        m_socket->Disconnect();
        return kPollDown;
    }
    if (m_changed && everySink) {
        m_changed = 0;
        NotifyConnect(IsConnected());
    }
    if (m_heardAgain && everySink) {
        m_heardAgain = false;
        WalkSinks([](CSocketSink* sink) { sink->OnHeardAgain(); });
    }
    return ReceiveOne(wanted, waitMs);
}

int CZVServer::TakeHeldBack(uint16_t wanted) {
    const bool everySink = IsForEverySink(wanted);
    for (auto it = m_heldBack.begin(); it != m_heldBack.end(); ++it) {
        if (everySink || (*it)->GetSenderId() == wanted) {
            std::unique_ptr<CZVMSG> message = std::move(*it);
            m_heldBack.erase(it);
            Dispatch(message.get());
            return 1;
        }
    }
    return 0;
}

// A poll result to return, or -1 to go on and read.
int CZVServer::Reconnect(CStatusSink* status) {
    if (platform::TicksSince(m_socket->LastAttemptTick()) < kReconnectInterval) {
        platform::WakeAt(m_socket->LastAttemptTick() + kReconnectInterval, "gateway reconnected");
        return kPollDown;
    }
    const bool addressKnown = m_gatewayAddress.sin_addr.s_addr != 0;
    // After Disconnect nothing reconnects until the next connect request.
    if (!m_reconnect) return addressKnown ? kPollDown : kPollIdle;
    if (m_login->ThroughRelay()) {
        if (m_login->ReconnectThroughRelay(status)) return -1;
        // Whatever failed, the next try waits its interval, as a direct one does.
        m_socket->NoteAttempt();
        return kPollDown;
    }
    if (!addressKnown) return m_socket->DiscoverAndConnect(m_name, status) ? -1 : kPollDown;
    if (m_socket->Connect(m_gatewayAddress, !m_remoteMode, platform::kNoSocket, -1, nullptr)) {
        if (m_remoteMode && !m_login->Relogin()) return kPollDown;
        SetChanged();
    }
    return -1;
}

bool CZVServer::KeepAliveLost(bool everySink) {
    // The monitor pings over the connection itself, on the program's own polls.
    if (m_variant == ZVVariant::Monitor) return everySink && (m_socket->KeepAlive() || !m_socket->FlushPending());
    m_socket->ReadKeepAlive();
    return m_socket->CheckKeepAlive() && platform::TicksSince(m_socket->LastReceiveTick()) > kReceiveSilence;
}

int CZVServer::ReceiveOne(uint16_t wanted, uint32_t waitMs) {
    const int result = m_socket->Receive(waitMs);
    if (result == kPollIdle && waitMs > 0 && m_variant != ZVVariant::Monitor) {
        // The monitor's socket waits inside Receive; here the wait ends as
        // soon as data arrives, and the next poll reads it.
        platform::WaitForSocket(m_socket->GetHandle(), POLLIN, waitMs);
    }
    if (result != kFrameReady) return result;
    uint8_t* frame = m_socket->NextMessage();
    if (!frame) return kPollDown;
    if (m_silent) {
        m_silent = false;
        m_heardAgain = true;
    }
    const int32_t size = CZVMSG::kHeaderSize + LoadLE<int32_t>(frame + 4);
    CZVMSG message(std::span<uint8_t>(frame, static_cast<size_t>(size)), m_variant);
    if (IsForEverySink(wanted) || message.GetSenderId() == wanted) {
        Dispatch(&message);
    } else if (std::unique_ptr<CZVMSG> copy = message.Clone()) {
        m_heldBack.push_back(std::move(copy));
    }
    m_socket->Consume(frame, size);
    return kPollWork;
}

int CZVServer::FindSystem(CStatusSink* status, const std::string& name, bool alternative, sockaddr_in* address,
                          std::string* challenge) {
    return ::FindSystem(status, name, alternative, address, challenge);
}

int CZVServer::Rediscover() {
    m_login->StartOver();
    return m_socket->DiscoverAndConnect(m_name, nullptr);
}

void CZVServer::Disconnect() {
    m_socket->Disconnect();
    m_reconnect = false;
}

void CZVServer::SetName(const std::string& name) { m_name = name.substr(0, 31); }

void CZVServer::SetAnswerCache(std::unique_ptr<CQACacheList> cache) { m_cache = std::move(cache); }
