#include "platform/audio/wav_decoder.h"

#include <SDL.h>

#include <memory>

#include "platform/audio/sound_backend.h"

namespace qm::platform {
namespace {

struct WavBuffer {
  Uint8* data = nullptr;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

struct StreamDeleter {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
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
  if (frames_in == 0 || frames_out > static_cast<std::uint64_t>(kMaxSampleSeconds) * kOutputRate)
    return {};

  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(SDL_NewAudioStream(
      spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, kOutputRate));
  if (!stream) return {};
  const int usable = static_cast<int>(frames_in * static_cast<std::uint64_t>(frame_bytes));
  if (SDL_AudioStreamPut(stream.get(), wav.data, usable) != 0) return {};
  if (SDL_AudioStreamFlush(stream.get()) != 0) return {};
  const int available = SDL_AudioStreamAvailable(stream.get());
  if (available <= 0) return {};
  std::vector<float> stereo(static_cast<std::size_t>(available) / sizeof(float));
  stereo.resize(stereo.size() & ~std::size_t{1});
  const int got = SDL_AudioStreamGet(stream.get(), stereo.data(),
                                     static_cast<int>(stereo.size() * sizeof(float)));
  if (got <= 0) return {};
  stereo.resize((static_cast<std::size_t>(got) / sizeof(float)) & ~std::size_t{1});
  return stereo;
}

}  // namespace qm::platform
