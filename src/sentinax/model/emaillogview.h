#pragma once
// What the e-mail log's logic asks of the window that shows it.
#include <string>

class CEmailLogView {
public:
    virtual ~CEmailLogView() = default;
    virtual int GetLineCount() = 0;
    virtual void DeleteFirstLine() = 0;
    virtual void AddLine(const std::string& line) = 0;
    // Selects the last line, which brings it into view.
    virtual void SelectLastLine() = 0;
};
