/*
 * Wraps a libopenmpt module, which the object owns from Load until its destructor; Read continues
 * from where the last call or Rewind left the song.
 */
#include "platform/audio/tracker_module.h"

#include <libopenmpt/libopenmpt.h>

#include "platform/audio/sound_backend.h"

namespace qm::platform {

std::unique_ptr<TrackerModule> TrackerModule::Load(std::span<const std::uint8_t> data,
                                                   bool loop) {
  if (data.empty()) return nullptr;
  openmpt_module* module = openmpt_module_create_from_memory2(
      data.data(), data.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
      nullptr, nullptr, nullptr, nullptr);
  if (module == nullptr) return nullptr;
  // -1 repeats without end and 0 plays the song once, so Read needs no loop argument of its own.
  openmpt_module_set_repeat_count(module, loop ? -1 : 0);
  return std::unique_ptr<TrackerModule>(new TrackerModule(module));
}

TrackerModule::~TrackerModule() { openmpt_module_destroy(module_); }

int TrackerModule::Read(float* stereo, int frames) {
  // Rendering directly at kOutputRate spares a resampling step.
  return static_cast<int>(openmpt_module_read_interleaved_float_stereo(
      module_, kOutputRate, static_cast<std::size_t>(frames), stereo));
}

void TrackerModule::Rewind() { openmpt_module_set_position_seconds(module_, 0.0); }

}  // namespace qm::platform
