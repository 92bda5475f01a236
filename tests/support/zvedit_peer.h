#pragma once
// CZVEditTestPeer: what the tests read of a text field that the program never asks it.
#include "widgets/text/zvedit.h"

struct CZVEditTestPeer {
    static bool IsEditing(const CZVEdit& field) { return field.m_editing; }
    static bool IsModified(const CZVEdit& field) { return field.m_modified; }
    static int Caret(const CZVEdit& field) { return field.m_caret; }
    static int Anchor(const CZVEdit& field) { return field.m_anchor; }
    // The field in edit mode, null when none.
    static CZVEdit* ActiveField() { return CZVEdit::GetActiveField(); }
};
