#pragma once
// What the video registries drive of a speaker selector.

// A speaker selector (a control of the camera audio).
class CSpeakerControl {
public:
    virtual ~CSpeakerControl() = default;
    virtual int GetSource() const = 0;
    // Shows "off" without any further effect.
    virtual void ShowOff() = 0;
};
