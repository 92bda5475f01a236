#pragma once
// CZVEditTestPeer: the field in edit mode, which the program never asks for; a field that went
// away must not stay there for the next one to end.
#include "widgets/text/zvedit.h"

struct CZVEditTestPeer {
    static const CZVEdit* ActiveField() { return CZVEdit::s_activeField; }
};
