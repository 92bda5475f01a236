/*
 * Keeps requests with their answers in order of insertion, each stamped with the tick count of its
 * creation. Lookup compares from the front and removes a match that has expired, while Insert
 * makes room by dropping entries from the front.
 */
#include "core/answercache.h"

#include "platform/clock.h"

CQACache::CQACache(std::unique_ptr<CZVMSG> request, std::unique_ptr<CZVMSG> answer)
    : m_request(std::move(request)), m_answer(std::move(answer)), m_stamp(platform::GetTickCount()) {}

const CQACache* CQACacheList::Lookup(const CZVMSG& request) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (!(*it)->GetRequest().IsEqual(request)) continue;
        if (platform::TicksSince((*it)->GetStamp()) <= kLifetime) return it->get();
        // The erase invalidates the iterator, so the loop must end here.
        m_entries.erase(it);
        return nullptr;
    }
    return nullptr;
}

void CQACacheList::Insert(std::unique_ptr<CZVMSG> request, std::unique_ptr<CZVMSG> answer) {
    if (!request || !answer) return;
    while (GetCount() > kTrimTo) m_entries.pop_front();
    // An equal entry already held is not replaced: being nearer the front, it is the one Lookup
    // finds until it goes.
    m_entries.push_back(std::make_unique<CQACache>(std::move(request), std::move(answer)));
}

void CQACacheList::Drop(const CZVMSG& request) {
    std::erase_if(m_entries,
                  [&request](const std::unique_ptr<CQACache>& entry) { return entry->GetRequest().IsEqual(request); });
}
