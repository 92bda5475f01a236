#pragma once
// The progress of the gateway search, shown while it runs.

class CSearchProgress {
public:
    virtual ~CSearchProgress() = default;
    // Shows the percentage; the search sleeps 100 ms after each call.
    virtual void SetProgress(int percent) = 0;
};
