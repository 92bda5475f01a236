/*
 * Reads mail host names out of the raw bytes of a DNS answer with the resolver library's parser.
 * They are gathered with their preferences in a local list and moved to `hosts` once all records
 * have parsed, so a failure half-way leaves `hosts` empty.
 */
#include "sentinax/model/mxlookup.h"

#include <arpa/nameser.h>
#include <resolv.h>

#include <algorithm>
#include <climits>
#include <utility>

bool ParseMxAnswer(const uint8_t* answer, size_t length, std::vector<std::string>& hosts) {
    hosts.clear();
    ns_msg message;
    // The parser takes an int, so a greater length is refused before the cast could change it.
    if (!answer || length > INT_MAX || ns_initparse(answer, static_cast<int>(length), &message) < 0) return false;
    std::vector<std::pair<uint16_t, std::string>> exchangers;
    const int count = ns_msg_count(message, ns_s_an);
    for (int i = 0; i < count; ++i) {
        ns_rr record;
        if (ns_parserr(&message, ns_s_an, i, &record) < 0) return false;
        if (ns_rr_type(record) != ns_t_mx) continue;
        // A 16-bit preference, then the exchange's name.
        constexpr int kPreferenceBytes = 2;
        char name[NS_MAXDNAME];
        // The name may be compressed, pointing back to earlier bytes, so the message's start is
        // needed to expand it.
        if (ns_rr_rdlen(record) <= kPreferenceBytes ||
            ns_name_uncompress(ns_msg_base(message), ns_rr_rdata(record) + ns_rr_rdlen(record),
                               ns_rr_rdata(record) + kPreferenceBytes, name, sizeof name) < 0)
            return false;
        exchangers.emplace_back(ns_get16(ns_rr_rdata(record)), name);
    }
    // The lowest preference is tried first; equal ones keep the answer's order.
    std::stable_sort(exchangers.begin(), exchangers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Preferences 20 (a), 10 (b) and 10 (c) give b, c, a.
    for (auto& exchanger : exchangers) hosts.push_back(std::move(exchanger.second));
    return true;
}
