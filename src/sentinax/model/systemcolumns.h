#pragma once
#include <string>

class CSystem;

// The system list's columns as the list shows them.
class CSystemColumns {
public:
    virtual ~CSystemColumns() = default;
    virtual int GetColumnCount() const = 0;
    virtual std::string GetLongTitle(int column) const = 0;
    virtual std::string GetCellText(const CSystem& system, int column) const = 0;
};
