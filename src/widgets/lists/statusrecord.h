#pragma once
// CStatusRecord: what a status list's row carries: whatever the filler
// needs, and the flag that draws the row on a light red band.

class CStatusRecord {
public:
    CStatusRecord() = default;
    virtual ~CStatusRecord() = default;
    CStatusRecord(const CStatusRecord&) = delete;
    CStatusRecord& operator=(const CStatusRecord&) = delete;

    bool IsFlagged() const { return m_flagged; }
    void SetFlagged(bool flagged) { m_flagged = flagged; }

private:
    bool m_flagged = false;
};
