#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct openmpt_module;

namespace qm::platform {

// A tracker module in any format libopenmpt reads, rendered at kOutputRate.
class TrackerModule {
 public:
  // Nothing when libopenmpt does not take the data.
  static std::unique_ptr<TrackerModule> Load(std::span<const std::uint8_t> data, bool loop);
  ~TrackerModule();
  TrackerModule(const TrackerModule&) = delete;
  TrackerModule& operator=(const TrackerModule&) = delete;

  // Writes up to `frames` interleaved stereo frames; fewer only once a song that does not
  // loop has ended.
  int Read(float* stereo, int frames);
  void Rewind();

 private:
  explicit TrackerModule(openmpt_module* module) : module_(module) {}
  openmpt_module* module_;
};

}  // namespace qm::platform
