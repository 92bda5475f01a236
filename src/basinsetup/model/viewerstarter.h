#pragma once
#include <string>
#include <vector>

// Starts the tablet program with its arguments; false when it did not start.
class CViewerStarter {
public:
    virtual ~CViewerStarter() = default;
    virtual bool Start(const std::vector<std::string>& arguments) = 0;
};
