/*
 * Builds a complete WAV file in memory: a 44-byte header followed by the samples as 16-bit
 * integers, with numbers stored lowest byte first.
 */
#include "tools/audio_authoring/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace qm::tools {
namespace {

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav16(std::span<const float> samples, int channels, int rate) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_bytes);
  PutText(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 44 - 8 = 36: one mono second at 44100 Hz
  // has 88200 data bytes and states 88236.
  PutLittleEndian(out, 36 + data_bytes, 4);
  PutText(out, "WAVEfmt ");
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // integer PCM
  PutLittleEndian(out, static_cast<std::uint32_t>(channels), 2);
  PutLittleEndian(out, static_cast<std::uint32_t>(rate), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(channels * 2), 2);
  PutLittleEndian(out, 16, 2);
  PutText(out, "data");
  PutLittleEndian(out, data_bytes, 4);
  for (float sample : samples) {
    // Clamping comes before the cast, as 1.5 would otherwise scale past the 16-bit range; -1
    // becomes -32767, not -32768.
    const auto value =
        static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
  }
  return out;
}

}  // namespace qm::tools
