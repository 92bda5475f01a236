#pragma once
// CSceneDeviceRowTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/lighting/scenedevicerow.h"

struct CSceneDeviceRowTestPeer {
    static CZVRadio* Radio(const CSceneDeviceRow& x) { return x.m_radio; }
    static CZVSlider* Slider(const CSceneDeviceRow& x) { return x.m_slider; }
};
