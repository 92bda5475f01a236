#pragma once
// The tablet's cache of recent answers: a repeated, byte-identical request is
// answered from it for as long as the answer is young (CZVQuery built with
// useCache). The connection manager owns it; the queries read and fill it.
#include <cstdint>
#include <deque>
#include <memory>

#include "core/zvmsg.h"

// One cached request and its answer.
class CQACache {
public:
    CQACache(std::unique_ptr<CZVMSG> request, std::unique_ptr<CZVMSG> answer);
    virtual ~CQACache() = default;

    const CZVMSG& GetRequest() const { return *m_request; }
    const CZVMSG& GetAnswer() const { return *m_answer; }
    uint32_t GetStamp() const { return m_stamp; }

private:
    std::unique_ptr<CZVMSG> m_request;
    std::unique_ptr<CZVMSG> m_answer;
    uint32_t m_stamp;
};

// The cache's entries, oldest first.
class CQACacheList {
public:
    static constexpr uint32_t kLifetime = 3600000;  // ms
    // Trimmed to this many before each insertion, so one more is held after it.
    static constexpr int kTrimTo = 100;

    void Clear() { m_entries.clear(); }
    // The entry answering an equal request (sender ids aside), or null. The
    // first equal entry decides: one older than the lifetime is dropped.
    const CQACache* Lookup(const CZVMSG& request);
    void Insert(std::unique_ptr<CZVMSG> request, std::unique_ptr<CZVMSG> answer);
    // Drops every entry answering an equal request (sender ids aside).
    void Drop(const CZVMSG& request);
    int GetCount() const { return static_cast<int>(m_entries.size()); }

private:
    std::deque<std::unique_ptr<CQACache>> m_entries;
};
