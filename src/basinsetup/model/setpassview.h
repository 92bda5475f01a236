#pragma once
// What the remote password dialog's logic asks of the window that shows it.
#include <string>

class CSetPassView {
public:
    virtual ~CSetPassView() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};
