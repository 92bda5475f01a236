#pragma once
// The picture memory of the MPEG-2 library, kept when the library lets go of it so that the
// next sequence of the same picture size takes it again. A decoder's reset frees every picture
// buffer and the first picture after it asks for them anew: without the pool each reset maps,
// faults in and unmaps megabytes. Kept buffers are marked unreadable for the address checker
// until they are handed out again, so a read of a released picture is still caught.
//
// Each decoder holds a CMpegFramePoolUse for its life, made before its library decoder and gone
// after it: the first use routes the library's picture memory through the pool, and when the
// last one goes the kept buffers go back to the system.
#include <cstddef>

class CMpegFramePoolUse {
public:
    // At most this many bytes of released buffers are kept; a larger one is freed at once.
    static constexpr size_t kMaxKeptBytes = size_t{64} << 20;

    CMpegFramePoolUse();
    ~CMpegFramePoolUse();
    CMpegFramePoolUse(const CMpegFramePoolUse&) = delete;
    CMpegFramePoolUse& operator=(const CMpegFramePoolUse&) = delete;
};
