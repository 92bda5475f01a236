#pragma once
// The monthly seasonal percentages of the irrigation page, which scale every
// zone's base run time.
#include <cstdint>

#include "core/zvserver.h"
#include "vistrel/home/irrigation/irrigationreaders.h"

// The seasonal percentages, asked for at construction and kept per month.
class CSeasonalAdjust : public CSocketSink {
public:
    static constexpr uint32_t kLoadTimeout = 5000;
    static constexpr uint32_t kLoadPause = 25;

    explicit CSeasonalAdjust(CZVServer& server);
    ~CSeasonalAdjust() override;

    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}

    // Polls until the percentages are in, for at most five seconds; the loaded flag.
    int WaitLoaded();
    bool IsLoaded() const { return m_loaded; }
    // Month 1..12; 0 for any other.
    int GetPercent(int month) const;
    // Stores the percentage on the gateway and, only once it took it, here; 1 then.
    int SetPercent(int month, int percent);

private:
    static bool IsMonth(int month) { return month >= 1 && month <= 12; }

    CSeasonalPercents m_percents{};
    bool m_loaded = false;
};
