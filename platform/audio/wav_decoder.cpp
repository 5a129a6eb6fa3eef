#include "platform/audio/wav_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/sound_backend.h"

namespace qm::platform {
namespace {

struct WavBuffer {
  Uint8* data = nullptr;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

std::vector<float> DecodeWavToStereo(std::span<const std::uint8_t> data) {
  if (data.empty() || data.size() > static_cast<std::size_t>(INT32_MAX)) return {};
  SDL_RWops* source = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  if (source == nullptr) return {};
  SDL_AudioSpec spec{};
  WavBuffer wav;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(source, 1, &spec, &wav.data, &length) == nullptr) return {};

  const int frame_bytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (frame_bytes <= 0 || spec.freq <= 0) return {};
  const std::uint64_t frames_in = length / static_cast<std::uint64_t>(frame_bytes);
  const std::uint64_t frames_out =
      frames_in * static_cast<std::uint64_t>(kOutputRate) / static_cast<std::uint64_t>(spec.freq);
  if (frames_in == 0 || frames_out > static_cast<std::uint64_t>(kMaxSampleSeconds) * kOutputRate ||
      frames_in * static_cast<std::uint64_t>(frame_bytes) > static_cast<std::uint64_t>(INT32_MAX))
    return {};

  // One conversion of the whole buffer: SDL's streaming converter holds back the last
  // frames of its resampling window.
  SDL_AudioCVT conversion;
  if (SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2,
                        kOutputRate) < 0)
    return {};
  conversion.len = static_cast<int>(frames_in * static_cast<std::uint64_t>(frame_bytes));
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(conversion.len) *
                                   static_cast<std::size_t>(std::max(conversion.len_mult, 1)));
  std::memcpy(buffer.data(), wav.data, static_cast<std::size_t>(conversion.len));
  conversion.buf = buffer.data();
  if (conversion.needed != 0 && SDL_ConvertAudio(&conversion) != 0) return {};
  const int converted = conversion.needed != 0 ? conversion.len_cvt : conversion.len;
  std::vector<float> stereo((static_cast<std::size_t>(converted) / sizeof(float)) & ~std::size_t{1});
  if (stereo.empty()) return {};
  std::memcpy(stereo.data(), buffer.data(), stereo.size() * sizeof(float));
  return stereo;
}

}  // namespace qm::platform
