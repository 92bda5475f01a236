#pragma once
// What a source page asks of the page that shows it.
class CAudioSourceOwner {
public:
    // The sink id under which the owner talks to the gateway.
    virtual int GetSourceSinkId() = 0;
    // The source chosen in the current zone, -1 for none.
    virtual int GetSelectedSourceId() = 0;

protected:
    ~CAudioSourceOwner() = default;
};
