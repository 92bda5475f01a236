#pragma once
#include "vistrel/media/video/videolistener.h"

// Hands the camera moves that a video window reports on to the control
// that shows them (the arrow pad), while there is one.
class CCameraMoveForwarder : public CVideoListener {
public:
    void SetTarget(CVideoListener* target) { m_target = target; }
    void OnCameraMoves(bool left, bool right, bool up, bool down) override {
        if (m_target) m_target->OnCameraMoves(left, right, up, down);
    }

private:
    CVideoListener* m_target = nullptr;
};
