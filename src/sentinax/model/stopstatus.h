#pragma once
#include "core/statussink.h"
#include "platform/stopflag.h"

// Shows no progress; a set stop flag cancels the waits.
class CStopStatus : public CStatusSink {
public:
    explicit CStopStatus(const platform::StopFlag* stop) : m_stop(stop) {}
    int Continue() override { return m_stop && m_stop->IsRaised() ? 0 : 1; }

private:
    const platform::StopFlag* m_stop;
};
