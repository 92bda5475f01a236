#pragma once
// The mail exchangers of a domain through the C library's resolver.
#include <string>
#include <vector>

#include "sentinax/model/mxresolver.h"

// res_nquery on the machine's resolver configuration.
class CDnsMxResolver final : public CMxResolver {
public:
    bool QueryMx(const std::string& domain, std::vector<std::string>& hosts, int& error) override;
};
