#pragma once
// The kind words of the sample house's audio sources, which name each source's page to the
// tablet, and the music server's sub-sources: what the zones report of the sources they play and
// what the sources answer by.
#include <cstdint>

namespace samplegateway {

// The music server's kind word, and the feature bit of its library's "Genre" tab. The Living
// Room's music server has the Genre tab; the Garage's (in the house file) also has "Select
// Genres..." on the library's pages (0x200000).
inline constexpr int32_t kMusicServerKind = 3000;
inline constexpr int32_t kGenreTabFeature = 0x4000000;
inline constexpr int32_t kLivingMusicServerKind = kMusicServerKind | kGenreTabFeature;
// The Garage's music server: its kind word is the house file's.
inline constexpr int32_t kGarageMusicServer = 32;

// The sub-sources of the music server's zone state: {id, name, kind}.
struct SubSource {
    int32_t id;
    const char* name;
    int32_t kind;
};
inline constexpr SubSource kMusicSubSources[] = {{70, "Internet Radio", 1004}, {71, "Media Server", 5}};
inline constexpr int32_t kMediaServerId = 71;

// The internet radio's kind word carries a feature bit the radio pages do not use.
inline constexpr int32_t kInternetRadioKind = 3001;
inline constexpr int32_t kRadioKindWord = kInternetRadioKind | 0x40000000;

}  // namespace samplegateway
