#pragma once
// What the video registries drive of a Low/Med/High selector.

// A Low/Med/High selector.
class CLevelControl {
public:
    virtual ~CLevelControl() = default;
    virtual int GetSource() const = 0;
    virtual void OnQualityLevel(int level) = 0;
};
