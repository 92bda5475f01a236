#pragma once
// CWebJump: the address the tablet's web page is to open next, and whether the page then offers
// no navigation of its own. The jump is taken once: the page that opens it leaves it empty.
#include <string>

class CWebJump {
public:
    struct Target {
        std::string url;
        bool noNavigation = false;
    };

    void Set(const std::string& url, bool noNavigation) { m_target = {url, noNavigation}; }
    bool GetNoNavigation() const { return m_target.noNavigation; }
    // The jump as it stands, for a trace.
    std::string Describe() const;
    // The jump, which is then empty.
    Target Take();

private:
    Target m_target;
};
