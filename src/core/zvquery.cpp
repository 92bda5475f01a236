/*
 * Runs one request and its answer over a connection shared with other sinks. Send either takes a
 * cached answer or registers the query as a sink and sends the stamped request; Wait then polls
 * the manager until OnMessage stores a copy of what came and clears m_waiting. Finish decides
 * whether that message is the expected answer and, on a cache miss, files it in the cache. The
 * typed requests all go through Ask, which builds the message and runs Send and Wait. Wait gives 0
 * unless the last Send succeeded.
 */
#include "core/zvquery.h"

#include "platform/clock.h"
#include "platform/report.h"

namespace {

// How long a waiting query lets the socket wait for data when a poll found
// nothing; data that arrives ends the wait at once.
uint32_t PollWait(ZVVariant variant) { return variant == ZVVariant::Monitor ? 50 : 25; }

// Past its time-out a wait still reads what has already come, without waiting, in at most
// this many polls (a poll reads what waits or hands out one frame): an answer that arrived
// while the thread was held up is taken, and a peer that keeps talking cannot keep the
// wait going.
constexpr int kPollsAfterTimeout = 8;

// Ask and AskFirst choose between these overloads by the type of the value, so one template serves
// both integers and text.
int Append(CZVMSG& message, int32_t value) { return message.WriteInt(value); }
int Append(CZVMSG& message, std::string_view text) { return message.WriteString(text); }

int ReadFirst(CZVMSG& message, int32_t& value) { return message.ReadInt(value); }
int ReadFirst(CZVMSG& message, std::string& text) { return message.ReadString(text); }

}  // namespace

// A second call reports an assertion and keeps the existing cache with its contents.
int QACacheInit(CZVServer& server) {
    if (server.GetAnswerCache()) {
        ReportAssert("ZVQuery", 28, AssertReach::kGateway);
        return 0;
    }
    server.SetAnswerCache(std::make_unique<CQACacheList>());
    return 1;
}

void QACacheClear(CZVServer& server) {
    if (CQACacheList* cache = server.GetAnswerCache()) cache->Clear();
}

void QACacheShutdown(CZVServer& server) { server.SetAnswerCache(nullptr); }

const CQACache* QACacheLookup(CZVServer& server, const CZVMSG& request) {
    CQACacheList* cache = server.GetAnswerCache();
    return cache ? cache->Lookup(request) : nullptr;
}

void QACacheInsert(CZVServer& server, std::unique_ptr<CZVMSG> request, std::unique_ptr<CZVMSG> answer) {
    if (CQACacheList* cache = server.GetAnswerCache()) cache->Insert(std::move(request), std::move(answer));
}

void QACacheDrop(CZVServer& server, const CZVMSG& request) {
    if (CQACacheList* cache = server.GetAnswerCache()) cache->Drop(request);
}

// Settled once, here: a cache created later is not used by this query. If the cache goes away
// later, lookups simply miss.
CZVQuery::CZVQuery(CZVServer& server, bool useCache)
    : CSocketSink(server), m_useCache(useCache && server.GetAnswerCache()) {}

CZVQuery::~CZVQuery() = default;

// Everything left from an earlier request is cleared first, so after any failure here m_sent is 0
// and Wait returns at once.
int CZVQuery::Send(CZVMSG* request) {
    m_answer.reset();
    m_requestCopy.reset();
    m_asked.reset();
    m_sent = 0;
    CZVServer* server = GetServer();
    if (!server || !request || !server->IsConnected()) return 0;
    // An answer carries the request's id plus one: request 100 expects 101. The cast keeps the sum
    // in 16 bits, so 0xFFFF expects 0.
    m_expectedId = static_cast<uint16_t>(request->GetId() + 1);
    if (m_useCache) {
        // The cache keeps its own answer: the query works on a copy of it.
        if (const CQACache* hit = QACacheLookup(*server, *request)) {
            // Nothing is sent on a hit. Wait finds m_answer already set, skips polling and goes
            // straight to Finish.
            m_answer = hit->GetAnswer().Clone();
            m_sent = m_answer != nullptr;
            return m_sent;
        }
        // Kept only on a miss: Finish takes a non-null copy as the sign that the answer still has
        // to be put in the cache.
        m_requestCopy = request->Clone();
    }
    // Checked after the cache, so a cached answer is still given while queries are held back.
    if (server->IsHoldingQueries()) {
        m_requestCopy.reset();
        server->CountUnanswered(request);
        return 0;
    }
    m_asked = request->Clone();
    // Registered before sending, so that the answer has a sink to go to as soon as it can arrive.
    if (!server->IsRegistered(this)) server->RegisterSink(this);
    m_waiting = 1;
    if (!request->SetSenderId(GetId()) || !server->Send(request)) {
        StopWaiting();
        return 0;
    }
    m_sent = 1;
    // Reached only after a successful send; a write that never went out leaves the cached answers
    // in place.
    for (const std::unique_ptr<CZVMSG>& changed : m_changes) QACacheDrop(*server, *changed);
    return 1;
}

// Ends in one of four ways: a message came (Finish judges it), the time-out passed, the status
// sink cancelled, or the connection went down. Only the time-out is reported to the manager as an
// unanswered query.
int CZVQuery::Wait(CZVMSG** answer, CStatusSink* status) {
    if (!m_sent) return 0;
    CZVServer* server = GetServer();
    if (!m_answer && server) {
        // Sent before an earlier query of the action went unanswered: not waited for.
        if (server->IsHoldingQueries()) {
            StopWaiting();
            server->CountUnanswered(m_asked.get());
            return 0;
        }
        const uint32_t start = platform::GetTickCount();
        const uint32_t pollWait = PollWait(server->GetVariant());
        m_waiting = 1;
        int latePollsLeft = kPollsAfterTimeout;
        while (m_waiting) {
            const bool late = platform::TicksSince(start) > m_timeout;
            // The first eight late rounds see 8 down to 1 and still poll; the ninth sees 0 and
            // gives up.
            if (late && latePollsLeft-- == 0) return TimedOut();
            if (status && !status->Continue()) {
                StopWaiting();
                return 0;
            }
            const int polled = server->Poll(nullptr, GetId(), late ? 0 : pollWait);
            if (polled == CZVServer::kPollDown) {
                StopWaiting();
                return 0;
            }
            // After the time-out a single idle poll is enough to stop. m_waiting is tested as
            // well, so that a message taken during this very poll still counts.
            if (late && polled == CZVServer::kPollIdle && m_waiting) return TimedOut();
        }
    }
    return Finish(answer);
}

int CZVQuery::Finish(CZVMSG** answer) {
    // Moved out first, because StopWaiting drops m_requestCopy.
    std::unique_ptr<CZVMSG> requestCopy = std::move(m_requestCopy);
    StopWaiting();
    // Any other message for this sink id is a refusal.
    if (!m_answer || m_answer->GetId() != m_expectedId) return 0;
    // A repeated Wait hands out the same answer, so each reader has to start at its beginning.
    m_answer->ResetPosition();
    // Refusals have already returned above, so only expected answers are cached.
    if (requestCopy && GetServer()) QACacheInsert(*GetServer(), std::move(requestCopy), m_answer->Clone());
    if (answer) *answer = m_answer.get();
    return 1;
}

int CZVQuery::TimedOut() {
    StopWaiting();
    if (CZVServer* server = GetServer()) server->NoteQueryUnanswered(m_asked.get());
    return 0;
}

// m_asked is left alone: callers still pass it to the manager after this.
void CZVQuery::StopWaiting() {
    m_waiting = 0;
    m_requestCopy.reset();
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int CZVQuery::Query(CZVMSG** answer, CZVMSG* request) { return Send(request) && Wait(answer, nullptr); }

// Messages addressed to every sink don't end the wait. Any other message does, whatever its id,
// and Finish sorts out refusals. The query unregisters at once, so a later message can't replace
// the one stored.
void CZVQuery::OnMessage(CZVMSG* message) {
    if (!message || message->GetSenderId() == CZVServer::kEverySink) return;
    m_answer = message->Clone();
    m_waiting = 0;
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

template <typename... Values>
int CZVQuery::Ask(CZVMSG** answer, uint16_t id, const Values&... values) {
    CZVServer* server = GetServer();
    if (!server) return 0;
    CZVMSG request(0, id, 0, 1, server->GetVariant());
    // The fold stops at the first value that can't be written, and then nothing is sent.
    if (!(Append(request, values) && ...)) return 0;
    return Query(answer, &request);
}

// Reads into a local value, so that out changes only once the answer has come and its first value
// could be read.
template <typename Out, typename... Values>
int CZVQuery::AskFirst(Out& out, uint16_t id, const Values&... values) {
    CZVMSG* answer = nullptr;
    Out value{};
    if (!Ask(&answer, id, values...) || !ReadFirst(*answer, value)) return 0;
    out = std::move(value);
    return 1;
}

// Commands pass no answer pointer: the result only tells whether the expected answer id came back.
int CZVQuery::Command0(uint16_t id) { return Ask(nullptr, id); }
int CZVQuery::Command1(uint16_t id, int32_t a) { return Ask(nullptr, id, a); }
int CZVQuery::Command2(uint16_t id, int32_t a, int32_t b) { return Ask(nullptr, id, a, b); }
int CZVQuery::CommandString(uint16_t id, std::string_view s) { return Ask(nullptr, id, s); }

int CZVQuery::QueryAnswer1(CZVMSG** answer, uint16_t id, int32_t a) { return Ask(answer, id, a); }
int CZVQuery::QueryAnswer2(CZVMSG** answer, uint16_t id, int32_t a, int32_t b) { return Ask(answer, id, a, b); }
int CZVQuery::QueryAnswerString(CZVMSG** answer, uint16_t id, int32_t a, int32_t b, std::string_view s) {
    return Ask(answer, id, a, b, s);
}

int CZVQuery::QueryInt(int32_t& value, uint16_t id) { return AskFirst(value, id); }
int CZVQuery::QueryInt1(int32_t& value, uint16_t id, int32_t a) { return AskFirst(value, id, a); }
int CZVQuery::QueryInt2(int32_t& value, uint16_t id, int32_t a, int32_t b) { return AskFirst(value, id, a, b); }
int CZVQuery::QueryInt3(int32_t& value, uint16_t id, int32_t a, int32_t b, int32_t c) {
    return AskFirst(value, id, a, b, c);
}
int CZVQuery::QueryInt4(int32_t& value, uint16_t id, int32_t a, int32_t b, int32_t c, int32_t d) {
    return AskFirst(value, id, a, b, c, d);
}
int CZVQuery::QueryIntString(int32_t& value, uint16_t id, std::string_view s) { return AskFirst(value, id, s); }
int CZVQuery::QueryIntString1(int32_t& value, uint16_t id, int32_t a, std::string_view s) {
    return AskFirst(value, id, a, s);
}
int CZVQuery::QueryIntString2(int32_t& value, uint16_t id, int32_t a, int32_t b, std::string_view s) {
    return AskFirst(value, id, a, b, s);
}

int CZVQuery::QueryString(std::string& text, uint16_t id) { return AskFirst(text, id); }
int CZVQuery::QueryString1(std::string& text, uint16_t id, int32_t a) { return AskFirst(text, id, a); }
int CZVQuery::QueryString2(std::string& text, uint16_t id, int32_t a, int32_t b) { return AskFirst(text, id, a, b); }
int CZVQuery::QueryString3(std::string& text, uint16_t id, int32_t a, int32_t b, int32_t c) {
    return AskFirst(text, id, a, b, c);
}
