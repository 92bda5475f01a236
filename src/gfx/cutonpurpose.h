#pragma once
// A scope in which the texts told to the cut-text listener are cut or shortened on purpose.
#include "gfx/cuttext.h"

// While one lives, the texts told are cut or shortened for its purpose.
class CCutOnPurpose {
public:
    explicit CCutOnPurpose(CCutText::Purpose purpose) : m_outer(CutTextPurpose()) { SetCutTextPurpose(purpose); }
    ~CCutOnPurpose() { SetCutTextPurpose(m_outer); }
    CCutOnPurpose(const CCutOnPurpose&) = delete;
    CCutOnPurpose& operator=(const CCutOnPurpose&) = delete;

private:
    CCutText::Purpose m_outer;
};
