/*
 * Serialises a song into the bytes of a ProTracker module and supplies the note periods its cells
 * use. EncodeModule appends the parts in file order: title, sample headers, order table, tag,
 * pattern cells and sample data. No offsets are stored, so each part's size must be exact for a
 * reader to find the next one.
 */
#include "tools/audio_authoring/mod_writer.h"

#include <algorithm>

namespace qm::tools {
namespace {

// Longer names are cut and shorter ones padded with zeros, so the field is exactly `width` bytes;
// a name that fills it has no terminator.
void PutName(std::vector<std::uint8_t>& out, const std::string& name, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i)
    out.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
}

void PutBigEndian16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

}  // namespace

int ModPeriod(int octave, int semitone) {
  // The standard periods at finetune 0.
  static constexpr int kPeriods[3][12] = {
      {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453},
      {428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226},
      {214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113}};
  // Out-of-range notes take the nearest table entry. Octave 2, semitone 9 reads row 1, column 9:
  // 254.
  return kPeriods[std::clamp(octave, 1, 3) - 1][std::clamp(semitone, 0, 11)];
}

std::vector<std::uint8_t> EncodeModule(const ModSong& song) {
  std::vector<std::uint8_t> out;
  PutName(out, song.title, 20);
  for (std::size_t i = 0; i < 31; ++i) {
    if (i >= song.samples.size()) {
      PutName(out, "", 22);
      PutBigEndian16(out, 0);
      out.push_back(0);
      out.push_back(0);
      PutBigEndian16(out, 0);
      PutBigEndian16(out, 1);  // a one-word loop means "no loop"
      continue;
    }
    const ModSample& sample = song.samples[i];
    PutName(out, sample.name, 22);
    // Lengths and loop points are stored in two-byte words, so 131070 bytes becomes 65535, the
    // most that 16 bits hold.
    PutBigEndian16(out, static_cast<int>(sample.data.size() / 2));
    out.push_back(0);  // finetune
    out.push_back(static_cast<std::uint8_t>(std::clamp(sample.volume, 0, 64)));
    PutBigEndian16(out, sample.loop_start / 2);
    PutBigEndian16(out, sample.loop_length > 0 ? sample.loop_length / 2 : 1);
  }
  out.push_back(static_cast<std::uint8_t>(song.order.size()));
  out.push_back(127);
  for (std::size_t i = 0; i < 128; ++i)
    out.push_back(i < song.order.size() ? static_cast<std::uint8_t>(song.order[i]) : 0);
  for (char c : std::string("M.K.")) out.push_back(static_cast<std::uint8_t>(c));
  for (const ModPattern& pattern : song.patterns) {
    for (const auto& row : pattern) {
      for (const ModCell& cell : row) {
        // The sample number is split across bytes 0 and 2, around the 12-bit period. Sample 18,
        // period 428, effect 12 and param 64 pack as 11 AC 2C 40 in hex.
        out.push_back(static_cast<std::uint8_t>((cell.sample & 0xF0) | ((cell.period >> 8) & 0x0F)));
        out.push_back(static_cast<std::uint8_t>(cell.period));
        out.push_back(static_cast<std::uint8_t>(((cell.sample & 0x0F) << 4) | (cell.effect & 0x0F)));
        out.push_back(static_cast<std::uint8_t>(cell.param));
      }
    }
  }
  for (const ModSample& sample : song.samples)
    for (std::int8_t value : sample.data) out.push_back(static_cast<std::uint8_t>(value));
  return out;
}

}  // namespace qm::tools
