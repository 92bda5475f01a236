#pragma once
// The most the sample gateway keeps of what its clients send: far more than a house holds, so that
// no house is cut short, and few enough that a client cannot make the gateway grow without bound.
// A request that would keep more is refused, unanswered, as a bad request is, and what is kept
// already stays.
#include <cstddef>

namespace samplegateway {

// Subscriptions of one connection: far more than any real page set subscribes to at once.
inline constexpr size_t kMostSubscriptionsPerConnection = 256;

// Lighting: the keypads whose LEDs a press changed, the switches set, the scenes activated, the
// scenes whose devices changed, and the devices of one scene.
inline constexpr size_t kMostKeypads = 256;
inline constexpr size_t kMostSwitches = 1024;
inline constexpr size_t kMostScenes = 1024;
inline constexpr size_t kMostDevicesPerScene = 256;

}  // namespace samplegateway
