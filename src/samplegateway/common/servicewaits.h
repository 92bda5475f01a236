#pragma once
// The waits of the sample gateway's loopback services (the address server and the relay): how long
// a client may take to send its whole request before it is let go.

namespace samplegateway {

inline constexpr int kRequestWaitMs = 2000;

}  // namespace samplegateway
