/*
 * Decodes a WAV file in memory in one go. The bytes are first copied with their chunk lengths cut
 * to what is there, then SDL parses them, and its converter turns the result into stereo floats at
 * the output rate. Size limits are checked between the two steps, before the conversion buffer is
 * allocated. Each failure gives an empty vector.
 */
#include "platform/audio/wav_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/sound_backend.h"

namespace qm::platform {
namespace {

// Frees SDL's sample buffer on whichever return is taken; freeing null does nothing.
struct WavBuffer {
  Uint8* data = nullptr;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

std::uint32_t ReadLittleEndian32(const std::uint8_t* bytes) {
  // The top byte is widened to unsigned first, as shifting a value of 0x80 or more by 24 would not
  // fit an int.
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

void WriteLittleEndian32(std::uint8_t* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// SDL allocates what a chunk header claims before it reads; no length may claim more than
// the file holds.
std::vector<std::uint8_t> WithChunkLengthsInsideTheFile(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> file(data.begin(), data.end());
  if (file.size() < 12) return file;
  const auto clamp_length = [&](std::size_t header) {
    // Cannot wrap below zero: both callers make sure that the 8 header bytes lie inside the file.
    const std::size_t available = file.size() - (header + 8);
    if (ReadLittleEndian32(&file[header + 4]) > available)
      WriteLittleEndian32(&file[header + 4], static_cast<std::uint32_t>(available));
    return ReadLittleEndian32(&file[header + 4]);
  };
  clamp_length(0);
  for (std::size_t header = 12; header + 8 <= file.size();) {
    const std::uint32_t length = clamp_length(header);
    // Chunks of odd length are followed by a pad byte. In a 50-byte file, a chunk at 36 claiming
    // 1000 bytes is cut to 6, and the next header would be at 50, which ends the loop.
    header += 8 + static_cast<std::size_t>(length) + (length & 1);
  }
  return file;
}

}  // namespace

std::vector<float> DecodeWavToStereo(std::span<const std::uint8_t> data) {
  if (data.empty() || data.size() > static_cast<std::size_t>(INT32_MAX)) return {};
  const std::vector<std::uint8_t> file = WithChunkLengthsInsideTheFile(data);
  SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (source == nullptr) return {};
  SDL_AudioSpec wav_format{};
  WavBuffer wav;
  Uint32 length = 0;
  // The 1 makes SDL close the source, also when loading fails.
  if (SDL_LoadWAV_RW(source, 1, &wav_format, &wav.data, &length) == nullptr) return {};

  const int frame_bytes = SDL_AUDIO_BITSIZE(wav_format.format) / 8 * wav_format.channels;
  if (frame_bytes <= 0 || wav_format.freq <= 0) return {};
  // The division drops an incomplete last frame.
  const std::uint64_t frames_in = length / static_cast<std::uint64_t>(frame_bytes);
  const std::uint64_t frames_out =
      frames_in * static_cast<std::uint64_t>(kOutputRate) / static_cast<std::uint64_t>(wav_format.freq);
  // The second limit is there because SDL_AudioCVT holds its length in an int.
  if (frames_in == 0 || frames_out > static_cast<std::uint64_t>(kMaxSampleSeconds) * kOutputRate ||
      frames_in * static_cast<std::uint64_t>(frame_bytes) > static_cast<std::uint64_t>(INT32_MAX))
    return {};

  // One conversion of the whole buffer: SDL's streaming converter holds back the last
  // frames of its resampling window.
  SDL_AudioCVT conversion;
  if (SDL_BuildAudioCVT(&conversion, wav_format.format, wav_format.channels, wav_format.freq, AUDIO_F32SYS, 2,
                        kOutputRate) < 0)
    return {};
  conversion.len = static_cast<int>(frames_in * static_cast<std::uint64_t>(frame_bytes));
  // SDL converts in place, so the buffer needs room for the largest intermediate stage, len_mult
  // times the input.
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(conversion.len) *
                                   static_cast<std::size_t>(std::max(conversion.len_mult, 1)));
  std::memcpy(buffer.data(), wav.data, static_cast<std::size_t>(conversion.len));
  conversion.buf = buffer.data();
  if (conversion.needed != 0 && SDL_ConvertAudio(&conversion) != 0) return {};
  const int converted = conversion.needed != 0 ? conversion.len_cvt : conversion.len;
  // Clearing the lowest bit keeps whole stereo pairs: 7 floats become 6.
  std::vector<float> stereo((static_cast<std::size_t>(converted) / sizeof(float)) & ~std::size_t{1});
  if (stereo.empty()) return {};
  std::memcpy(stereo.data(), buffer.data(), stereo.size() * sizeof(float));
  return stereo;
}

}  // namespace qm::platform
