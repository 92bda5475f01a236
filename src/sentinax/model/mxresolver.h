#pragma once
// The mail exchangers of a domain, from a DNS MX query.
#include <string>
#include <vector>

class CMxResolver {
public:
    virtual ~CMxResolver() = default;
    // The exchange host names of the answer's MX records, the most preferred
    // (lowest preference value) first. False when the query failed; `error` then gets the
    // resolver's status (h_errno's values).
    virtual bool QueryMx(const std::string& domain, std::vector<std::string>& hosts, int& error) = 0;
};
