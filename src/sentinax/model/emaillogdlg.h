#pragma once
// "Email Log": the mail server's log lines as they come, newest last.
#include <functional>
#include <string>

#include "sentinax/model/emaillogview.h"
#include "sentinax/model/emailserver.h"

// "<month>/<day>/<year> <h>:<mm>:<ss> AM|PM\t <text>", the text without line
// ends at either end.
std::string FormatLogLine(const CLogEvent& entry);

class CEmailLogDlg {
public:
    // The window keeps at most about this many lines.
    static constexpr int kMaxLines = 500;

    // close asks the owner to close the window.
    CEmailLogDlg(CEmailServer& server, CEmailLogView& view, std::function<void()> close);

    // Adds the entries logged since the last refresh.
    void Refresh();
    // Cancel and the close box.
    void OnCancel();

private:
    CEmailServer& m_server;
    CEmailLogView& m_view;
    std::function<void()> m_close;
};
