#pragma once

#include <cstdint>
#include <vector>

namespace qm::tools {

// A short four-channel module of our own: lead, low line, arpeggiated chords and drums.
std::vector<std::uint8_t> ComposeTrackerSong();

// How long the song plays once through, in seconds.
double TrackerSongSeconds();

}  // namespace qm::tools
