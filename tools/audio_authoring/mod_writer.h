#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qm::tools {

// The four-channel ProTracker module layout ("M.K."): 31 sample slots, 64-row patterns.
inline constexpr int kModChannels = 4;
inline constexpr int kModRows = 64;

struct ModSample {
  std::string name;
  std::vector<std::int8_t> data;  // even length, at most 131070 bytes
  int volume = 64;                // 0..64
  int loop_start = 0;             // in bytes, even
  int loop_length = 0;            // in bytes, even; 0 plays once
};

struct ModCell {
  int sample = 0;  // 1..31, 0 keeps the channel's sample
  int period = 0;  // Amiga period, 0 for no note
  int effect = 0;  // 0..15
  int param = 0;   // 0..255
};

using ModPattern = std::array<std::array<ModCell, kModChannels>, kModRows>;

struct ModSong {
  std::string title;
  std::vector<ModSample> samples;  // up to 31
  std::vector<ModPattern> patterns;
  std::vector<int> order;  // pattern numbers, up to 128
};

std::vector<std::uint8_t> EncodeModule(const ModSong& song);

// The Amiga period of a note: octave 1..3, semitone 0 (C) to 11 (B).
int ModPeriod(int octave, int semitone);

}  // namespace qm::tools
