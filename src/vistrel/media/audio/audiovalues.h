#pragma once
// The kind word of an audio source page: its low half is the source page type, its high half the
// library feature bits. The gateway face of the window tree keeps the word of the page shown
// (CGatewayFace::GetSourceKindWord), beside the zone and the source chosen in it.
#include <cstdint>

inline constexpr uint32_t kSourceFeatureMask = 0xFFFF0000u;

inline int SourceTypeOf(int kindWord) { return kindWord & 0xFFFF; }
inline int SourceFeaturesOf(int kindWord) {
    return static_cast<int>(static_cast<uint32_t>(kindWord) & kSourceFeatureMask);
}
