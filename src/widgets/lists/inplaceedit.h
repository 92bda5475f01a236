#pragma once
// CInPlaceEdit: the text field a touch list lays over its selected row to edit the row's text in
// place: the field while it is open, the text the edit ended with, the command the list's parent
// gets when it ends, and whether the field has confirmed its text.
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"

class CZVEdit;
class CZVWindow;

class CInPlaceEdit {
public:
    // The field sends it when its text was confirmed.
    static constexpr int kCommitCommand = 600;

    // A new edit of the text; the parent gets the command when it ends.
    void Prepare(const CZVString& text, int commandId);
    // Lays a field with the edit's text over the list's rectangle and gives it the keyboard.
    void Open(CZVWindow* list, CZVRect rect, int fontSize);
    // The field confirmed its text: the edit is to end.
    void MarkCommitted() { m_commitPending = true; }
    // Whether an open edit is to end; the mark is taken.
    bool TakeCommit();
    // Ends the edit with the field's text and hands the field over, still a child of the list,
    // for the caller to delete; null when none was open.
    CZVEdit* Close();
    // Closes the field without keeping its text.
    void Drop(CZVWindow* list);
    CZVEdit* GetBox() const { return m_box; }
    const CZVString& GetText() const { return m_text; }
    int GetCommandId() const { return m_commandId; }

private:
    CZVEdit* m_box = nullptr;
    bool m_commitPending = false;
    int m_commandId = 0;
    CZVString m_text;
};
