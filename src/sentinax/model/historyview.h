#pragma once
// What the history window's logic asks of the window that shows it.
#include <string>

class CHistoryView {
public:
    virtual ~CHistoryView() = default;
    virtual void EnableDeleteEntries(bool on) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // A line the window keeps above the records; none when empty.
    virtual void ShowNotice(const std::string& text) = 0;
};
