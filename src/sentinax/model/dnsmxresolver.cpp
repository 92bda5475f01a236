/*
 * Asks the DNS for a domain's MX records, with a resolver state made anew for each call, and
 * leaves the reading of the answer to ParseMxAnswer.
 */
#include "sentinax/model/dnsmxresolver.h"

#include <arpa/nameser.h>
#include <netdb.h>
#include <netinet/in.h>
#include <resolv.h>

#include <algorithm>
#include <cstdint>

#include "sentinax/model/hostlookup.h"
#include "sentinax/model/mxlookup.h"

bool CDnsMxResolver::QueryMx(const std::string& domain, std::vector<std::string>& hosts, int& error) {
    hosts.clear();
    // An empty or refused name is reported like an unknown host, without any query being sent.
    if (domain.empty() || !MayLookUpHost(domain)) {
        error = HOST_NOT_FOUND;
        return false;
    }
    struct __res_state state {};
    if (res_ninit(&state) != 0) {
        error = NETDB_INTERNAL;
        return false;
    }
    std::vector<uint8_t> answer(NS_MAXMSG);
    const int length =
        res_nquery(&state, domain.c_str(), ns_c_in, ns_t_mx, answer.data(), static_cast<int>(answer.size()));
    // Fetched before the state is closed, and set after a successful query too, so the return
    // value decides.
    error = state.res_h_errno;
    res_nclose(&state);
    if (length < 0) return false;
    // A longer answer was cut to the buffer.
    if (!ParseMxAnswer(answer.data(), std::min<size_t>(static_cast<size_t>(length), answer.size()), hosts)) {
        error = NO_RECOVERY;
        return false;
    }
    return true;
}
