#pragma once
// The sample house's music library served to the tablet: its browses (row counts, rows per
// initial letter, each row's text) and the playlist and genre edits.
#include <memory>

namespace samplegateway {

class Gateway;
class MusicLibrary;
class RadioDirectory;

// Serves the browses and the playlist and genre edits; the library for the music server.
std::shared_ptr<const MusicLibrary> ServeMusicLibrary(Gateway& gateway,
                                                      std::shared_ptr<const RadioDirectory> radio = nullptr);

}  // namespace samplegateway
