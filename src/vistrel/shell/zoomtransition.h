#pragma once
// The slide show's change of picture: the zoom of gfx/zoomframes.h played where the old picture
// shows, its frames kFrameGap apart. A touch ends it at once and is taken; every other pending
// event stays queued for the window.
#include <cstdint>

class CDibDC;
class CZVDC;

class CZoomTransition {
public:
    static constexpr uint32_t kFrameGap = 10;  // ms between frames
    // The frames are made first and then played when this many bytes a pixel are free;
    // otherwise each is drawn as it is made.
    static constexpr uint64_t kPrecomputeBytesPerPixel = 18;

    // What the transition asks of the shell.
    class Host {
    public:
        virtual ~Host() = default;
        // Removes a pending touch press and answers true; leaves every other event queued.
        virtual bool TakePendingPress() = 0;
        // Sends the client status report to the gateway before the frames are made.
        virtual void SendStatus() = 0;
        virtual uint64_t GetAvailableMemory() = 0;
    };

    explicit CZoomTransition(Host& host) : m_host(host) {}

    // Plays from what dc shows at (x, y) to the new picture; false when a touch ended it (while
    // the made frames are played, the new picture is drawn first).
    bool Play(CZVDC& dc, CDibDC& next, int x, int y);

private:
    // Draws a frame at (x, y) and shows it at once.
    static void Show(CZVDC& dc, CDibDC& frame, int x, int y);

    Host& m_host;
};
