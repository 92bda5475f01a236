#pragma once
// CVideoPacer: paces a video window's MPEG stream. It decodes at most one picture per idle tick
// and shows at most kPicturesShownPerSecond; decoding counts as behind (pictures that may be
// dropped are) while a backlog of the stream is skipped, while the gateway asks for B pictures
// to be dropped, while the tablet throttles video, and for kThrottleMs after a stamp.
#include <cstdint>

class CVideoPacer {
public:
    static constexpr int kThrottleMs = 500;
    // Each this many bytes of the stream beyond the first counts an idle tick of skipping.
    static constexpr int kSkipStep = 20000;
    static constexpr int kPicturesShownPerSecond = 33;
    static constexpr int kIdleTicksPerSecond = 60;

    CVideoPacer();

    // Whether an idle tick passed since the last decode step; when one did, the step is now.
    bool TakeIdleTick(uint64_t now);
    // Whether the step decodes behind with `fill` bytes of stream waiting, while the tablet
    // throttles video or not.
    bool IsBehind(int fill, bool throttled);
    void SetDropB(bool on) { m_dropB = on; }
    // Decoding counts as behind for kThrottleMs from now.
    void StampThrottle();
    // Waits until the next picture may be shown, and counts it shown.
    void WaitToShow();

private:
    uint64_t m_idleInterval;
    uint64_t m_showInterval;
    uint64_t m_lastIdle = 0;
    uint64_t m_lastShown = 0;
    int m_skipCounter = 0;
    bool m_dropB = false;
    uint32_t m_throttleTick;
};
