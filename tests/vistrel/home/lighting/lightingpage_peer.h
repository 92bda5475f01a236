#pragma once
// CLightingPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/lighting/lightingpage.h"
#include "vistrel/shell/pagecommands.h"

struct CLightingPageTestPeer {
    static int CurrentCommand(const CLightingPage& x) { return x.m_currentCommand; }
    static void ForgetKeptView() { CLightingPage::s_keptView.reset(); }
};

// The lighting page opens on the area its tab variable names, or on what the page built before it
// kept for it, and both live as long as the program: what an earlier test or run left chosen must
// not choose the next one's view.
inline void ForgetTheChosenLightingView() {
    SetPageVariable(CLightingPage::kTabVariable, 0);
    CLightingPageTestPeer::ForgetKeptView();
}
