#pragma once
// CVoiceMailList: one mailbox's messages with their status ("New" or "Old");
// it answers where the next or previous message of a status lies.
#include <cstdint>

#include "core/zvserver.h"
#include "widgets/lists/columnlist.h"

class CVoiceMailList : public CColumnListWnd {
public:
    enum Status : int { kNew = 1, kOld = 2, kAny = 7 };
    static constexpr int kStatusColumn = 5;

    CVoiceMailList(CZVWindow* parent, CZVRect rect, int commandId, CZVServer& server);

    // Asks the gateway for the mailbox's messages and shows them.
    void Refresh(int32_t box);
    // Adds the count entries of an answer read up to its count.
    void Fill(CZVMSG& answer, int32_t count);
    // Rows of the status (kNew, kOld); all rows for any other value.
    int CountRows(int status);
    // The row index of the k-th row (from 0) of the status; -1 when none.
    int FindNth(int status, int k);
    // The first row of the status after row i; -1 when none follows.
    int FindNext(int status, int i);
    // The nearest row of the status before row i; -1 when none precedes.
    int FindPrevious(int status, int i);
    // Whether the row shows the status (any row for another status value).
    bool HasStatus(int index, int status);
    // Shows the row as new and moves it from the old count to the new one.
    void MarkRowNew(int index);

    int GetNewCount() const { return m_newCount; }
    int GetOldCount() const { return m_oldCount; }

private:
    CZVServer& m_server;
    int m_newCount = 0;
    int m_oldCount = 0;
};
