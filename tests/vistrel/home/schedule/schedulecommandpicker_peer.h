#pragma once
// CScheduleCommandPickerTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/schedule/schedulecommandpicker.h"

struct CScheduleCommandPickerTestPeer {
    static CLightCommandWnd* Commands(const CScheduleCommandPicker& x) { return x.m_commands; }
};
