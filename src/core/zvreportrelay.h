#pragma once
// Passes failed checks and trace lines of the process to the gateway through
// one manager (ZVM_DEBUG_ASSERT, ZVM_DEBUG_TRACE), for as long as it lives.
// Only reports made on the thread that created it go out; the others go to
// standard error, since the manager belongs to that thread.

class CZVServer;

class CZVReportRelay {
public:
    explicit CZVReportRelay(CZVServer& server);
    ~CZVReportRelay();
    CZVReportRelay(const CZVReportRelay&) = delete;
    CZVReportRelay& operator=(const CZVReportRelay&) = delete;

private:
    bool m_installed;
};
