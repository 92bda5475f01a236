#pragma once
// The blocking request: send one message, then poll the manager for this
// query's own sink id until the answer (message id + 1) arrives, another
// message for the id arrives (a refusal: failure at once), the time-out
// passes or a status sink cancels. Messages for other sinks that arrive
// meanwhile are held back by the manager and delivered by its next PollAll.
// While the manager holds the action's queries back after one went
// unanswered (CZVServer::IsHoldingQueries), a query fails at once without
// being sent.
//
//   CZVQuery query(server);
//   int32_t version = 0;
//   if (query.QueryInt(version, ZVM_SOMETHINGQ)) ...
//
// The tablet can answer repeated, byte-identical requests from a cache of
// recent answers (QACacheInit); a query uses it when built with useCache.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/answercache.h"
#include "core/zvserver.h"

// The cache of a manager: created by QACacheInit, gone after QACacheShutdown.
// Init returns 0 when the manager already has one.
int QACacheInit(CZVServer& server);
void QACacheClear(CZVServer& server);
void QACacheShutdown(CZVServer& server);
const CQACache* QACacheLookup(CZVServer& server, const CZVMSG& request);
// The cache takes both messages; nothing is kept without a cache.
void QACacheInsert(CZVServer& server, std::unique_ptr<CZVMSG> request, std::unique_ptr<CZVMSG> answer);
// Forgets the cached answer to the request, so that the next one asks the gateway.
void QACacheDrop(CZVServer& server, const CZVMSG& request);

class CZVQuery : public CSocketSink {
public:
    static constexpr uint32_t kDefaultTimeout = 5000;

    // useCache counts only while the manager has an answer cache.
    explicit CZVQuery(CZVServer& server, bool useCache = false);
    ~CZVQuery() override;

    void SetTimeout(uint32_t milliseconds) { m_timeout = milliseconds; }
    // A write names the requests whose answers it changes: once it is sent,
    // the cache drops their answers (the gateway may take it even unanswered).
    void SetChanges(std::vector<std::unique_ptr<CZVMSG>> requests) { m_changes = std::move(requests); }
    // Sends the request stamped with this query's sink id (or finds its answer
    // in the cache). Drops the answer of an earlier request. 1 or 0.
    int Send(CZVMSG* request);
    // Waits for the answer to what Send sent. The answer handed out stays
    // owned by the query: valid until its next Send or its destruction.
    int Wait(CZVMSG** answer, CStatusSink* status = nullptr);
    // Send, then Wait without a status sink.
    int Query(CZVMSG** answer, CZVMSG* request);
    void OnMessage(CZVMSG* message) override;

    // Typed requests: the message id and the values in order (sender 0).
    int Command0(uint16_t id);
    int Command1(uint16_t id, int32_t a);
    int Command2(uint16_t id, int32_t a, int32_t b);
    int CommandString(uint16_t id, std::string_view s);
    int QueryAnswer1(CZVMSG** answer, uint16_t id, int32_t a);
    int QueryAnswer2(CZVMSG** answer, uint16_t id, int32_t a, int32_t b);
    int QueryAnswerString(CZVMSG** answer, uint16_t id, int32_t a, int32_t b, std::string_view s);
    // These give the answer's first value; 1 only when it could be read, and
    // the output is untouched otherwise.
    int QueryInt(int32_t& value, uint16_t id);
    int QueryInt1(int32_t& value, uint16_t id, int32_t a);
    int QueryInt2(int32_t& value, uint16_t id, int32_t a, int32_t b);
    int QueryInt3(int32_t& value, uint16_t id, int32_t a, int32_t b, int32_t c);
    int QueryInt4(int32_t& value, uint16_t id, int32_t a, int32_t b, int32_t c, int32_t d);
    int QueryIntString(int32_t& value, uint16_t id, std::string_view s);
    int QueryIntString1(int32_t& value, uint16_t id, int32_t a, std::string_view s);
    int QueryIntString2(int32_t& value, uint16_t id, int32_t a, int32_t b, std::string_view s);
    int QueryString(std::string& text, uint16_t id);
    int QueryString1(std::string& text, uint16_t id, int32_t a);
    int QueryString2(std::string& text, uint16_t id, int32_t a, int32_t b);
    int QueryString3(std::string& text, uint16_t id, int32_t a, int32_t b, int32_t c);

private:
    template <typename... Values>
    int Ask(CZVMSG** answer, uint16_t id, const Values&... values);
    template <typename Out, typename... Values>
    int AskFirst(Out& out, uint16_t id, const Values&... values);
    int Finish(CZVMSG** answer);
    // The answer did not come in time: 0, and the manager knows.
    int TimedOut();
    void StopWaiting();

    uint32_t m_timeout = kDefaultTimeout;
    int m_waiting = 0;
    std::unique_ptr<CZVMSG> m_requestCopy;
    // What was sent: the question the manager keeps when it goes unanswered.
    std::unique_ptr<CZVMSG> m_asked;
    std::unique_ptr<CZVMSG> m_answer;
    std::vector<std::unique_ptr<CZVMSG>> m_changes;
    uint16_t m_expectedId = 0;
    int m_sent = 0;
    bool m_useCache;
};
