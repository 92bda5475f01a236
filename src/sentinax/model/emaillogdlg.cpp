/*
 * Moves the mail server's new log entries into the log window: each Refresh takes those that no
 * earlier one took, formats them and appends them.
 */
#include "sentinax/model/emaillogdlg.h"

#include <utility>

#include "core/formatted.h"

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Line breaks inside the text stay; a text of nothing but line ends becomes empty.
std::string TrimLineEnds(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsLineEnd(text[begin])) ++begin;
    while (end > begin && IsLineEnd(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::string FormatLogLine(const CLogEvent& entry) {
    const CZVTime& t = entry.time;
    return Formatted("%d/%d/%d %d:%02d:%02d %s", t.GetMonth(), t.GetDay(), t.GetYear(), t.GetHour12(), t.GetMinute(),
                     t.GetSecond(), t.GetHour() >= 12 ? "PM" : "AM") +
           "\t " + TrimLineEnds(entry.text);
}

CEmailLogDlg::CEmailLogDlg(CEmailServer& server, CEmailLogView& view, std::function<void()> close)
    : m_server(server), m_view(view), m_close(std::move(close)) {}

void CEmailLogDlg::Refresh() {
    const std::vector<CLogEvent> entries = m_server.TakeNewLogEntries();
    // With nothing new the selection stays where the user put it.
    if (entries.empty()) return;
    while (m_view.GetLineCount() > kMaxLines) m_view.DeleteFirstLine();
    // Old lines were removed before these are added, so the window can pass the limit by one
    // batch: 500 lines and 20 new ones show 520 until the next batch.
    for (const CLogEvent& entry : entries) m_view.AddLine(FormatLogLine(entry));
    m_view.SelectLastLine();
}

void CEmailLogDlg::OnCancel() {
    if (m_close) m_close();
}
