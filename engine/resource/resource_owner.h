#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/abstract_object.h"
#include "engine/core/stream.h"

namespace qm {

class IResource;

// A handle of the sound library (sample, channel or music); 0 is none.
using SoundHandle = std::uint64_t;

// What resources call on their owner, the engine: files through the virtual file system,
// the sound library's loading, and the resource table.
class IResourceOwner : public virtual IInterface {
 public:
  // A read stream of a virtual-file-system path; nil on any error.
  virtual std::unique_ptr<TStream> OpenFile(const std::string& file_name) = 0;
  // A music (tracker module) handle; 0 on failure or without sound.
  virtual SoundHandle LoadMusic(const std::string& file_name) = 0;
  virtual void FreeMusic(SoundHandle music) = 0;
  // A sample handle with at most `max_playbacks` simultaneous channels; 0 on failure.
  virtual SoundHandle LoadSample(const std::string& file_name, int max_playbacks, bool loop) = 0;
  // LoadSample(file_name, 1, true) into `sample` and one channel of it as the answer; 0 when
  // the sample does not load.
  virtual SoundHandle LoadLoopedSample(const std::string& file_name, SoundHandle& sample) = 0;
  virtual void FreeSample(SoundHandle sample) = 0;
  // The named resource of the table; nil when absent.
  virtual std::shared_ptr<IResource> GetResource(std::string_view name) = 0;
};

}  // namespace qm
