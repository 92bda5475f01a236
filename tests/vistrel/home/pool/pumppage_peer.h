/*
 * Hands tests what a pump page holds: each function takes the page by const reference and returns
 * one member as it stands, a pointer, an int or a flag. Nothing is looked up or checked, so a
 * pointer is whatever the page holds at that moment, null included.
 */
#pragma once
// CPumpPageTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/poolpump.h"

struct CPumpPageTestPeer {
    static CZVLabel* Alarm(const CPumpPage& x, int i) { return x.m_alarms[static_cast<size_t>(i)]; }
    static CRRegion* OutputPanel(const CPumpPage& x) { return x.m_outputPanel; }
    // The slot is used as the array index without a range check, so the caller keeps it from 0 up
    // to the array's size; a negative slot would turn into a huge size_t.
    static CZVCheckButton* CircuitButton(const CPumpPage& x, int slot) {
        return x.m_circuitButtons[static_cast<size_t>(slot)];
    }
    static CLampMeter* FilterGauge(const CPumpPage& x) { return x.m_filterGauge; }
    static CZVLabel* FilterText(const CPumpPage& x) { return x.m_filterText; }
    static CBevelPanel* Gpm(const CPumpPage& x) { return x.m_gpm; }
    static CZVLabel* PresetLabel(const CPumpPage& x, int slot) { return x.m_presetLabels[static_cast<size_t>(slot)]; }
    static int PresetValue(const CPumpPage& x, int slot) { return x.m_presetValues[static_cast<size_t>(slot)]; }
    static int Pump(const CPumpPage& x) { return x.m_pump; }
    static CZVLabel* PumpOff(const CPumpPage& x) { return x.m_pumpOff; }
    static CZVLabel* PumpOn(const CPumpPage& x) { return x.m_pumpOn; }
    static bool IsRpmMode(const CPumpPage& x) { return x.m_rpmMode; }
    static bool IsEditing(const CPumpPage& x) { return x.m_editing; }
};
