#pragma once

#include <cstdint>

namespace qm::platform {

// The SDL output device: stereo floats at kOutputRate, pulled from a render function on
// SDL's audio thread.
class AudioDevice {
 public:
  using RenderFunction = void (*)(void* context, float* stereo, int frames);

  AudioDevice() = default;
  ~AudioDevice() { Close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False when SDL has no usable audio driver or device; output starts at once.
  bool Open(RenderFunction render, void* context);
  // Returns once the render function is no longer running.
  void Close();
  bool IsOpen() const { return device_ != 0; }
  void SetPaused(bool paused);

 private:
  static void Callback(void* user, std::uint8_t* stream, int length);

  std::uint32_t device_ = 0;
  RenderFunction render_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace qm::platform
