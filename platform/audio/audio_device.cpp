/*
 * Opens an SDL playback device and passes each of its buffer requests to the render function given
 * to Open. SDL calls the static Callback with the AudioDevice as user data, and that forwards the
 * request with the stored context. A nonzero device_ means open, and each such state holds one
 * audio subsystem reference, which Close gives back.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>

#include "platform/audio/sound_backend.h"

namespace qm::platform {
namespace {

constexpr int kDeviceBufferFrames = 1024;

}  // namespace

bool AudioDevice::Open(RenderFunction render, void* context) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  render_ = render;
  context_ = context;
  SDL_AudioSpec wanted{};
  wanted.freq = kOutputRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kDeviceBufferFrames;
  wanted.callback = [](void* user, Uint8* stream, int length) { Callback(user, stream, length); };
  wanted.userdata = this;
  // No changes allowed: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens devices paused, so callbacks begin only here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::SetPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::Callback(void* user, std::uint8_t* stream, int length) {
  auto& device = *static_cast<AudioDevice*>(user);
  // The length is in bytes: 8192 bytes at 8 per stereo frame make 1024 frames.
  device.render_(device.context_, reinterpret_cast<float*>(stream),
                 length / static_cast<int>(2 * sizeof(float)));
}

}  // namespace qm::platform
