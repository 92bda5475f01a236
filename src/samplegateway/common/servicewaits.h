#pragma once
// The waits of the sample gateway's loopback services (the search answer, the address server and
// the relay): how often a service's thread looks at its stop flag, and how long a client may take
// to send its whole request before it is let go.

namespace samplegateway {

inline constexpr int kStopCheckMs = 100;
inline constexpr int kRequestWaitMs = 2000;

}  // namespace samplegateway
