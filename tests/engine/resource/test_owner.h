#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/stream.h"
#include "engine/vfs/virtual_file.h"
#include "engine/resource/resource.h"
#include "engine/resource/resource_collection.h"
#include "engine/resource/resource_owner.h"

namespace qm::resource_test {

// A resource owner that records what the resources ask of it. Files come through the virtual
// file system from a folder (or from `memory_files`, looked at first); sounds and music are
// handles it counts out, 0 for file names that contain "refused".
class TTestOwner : public IResourceOwner {
 public:
  struct SampleCall {
    std::string file;
    int max_playbacks;
    bool loop;
  };

  explicit TTestOwner(std::string folder) : folder_(std::move(folder)) {}

  std::unique_ptr<TStream> OpenFile(const std::string& file_name) override {
    opened.push_back(file_name);
    if (const auto it = memory_files.find(file_name); it != memory_files.end())
      return std::make_unique<TMemoryStream>(std::string(it->second.begin(), it->second.end()));
    return OpenVirtualFile(folder_ + "/" + file_name, true);
  }
  SoundHandle LoadMusic(const std::string& file_name) override {
    musics_loaded.push_back(file_name);
    return Handout(file_name);
  }
  void FreeMusic(SoundHandle music) override { Free(music, musics_freed); }
  SoundHandle LoadSample(const std::string& file_name, int max_playbacks, bool loop) override {
    samples_loaded.push_back({file_name, max_playbacks, loop});
    return Handout(file_name);
  }
  SoundHandle LoadLoopedSample(const std::string& file_name, SoundHandle& sample) override {
    sample = LoadSample(file_name, 1, true);
    return sample == 0 ? 0 : ChannelOf(sample);
  }
  static SoundHandle ChannelOf(SoundHandle sample) { return sample + 100000; }
  void FreeSample(SoundHandle sample) override { Free(sample, samples_freed); }
  std::shared_ptr<IResource> GetResource(std::string_view name) override {
    return table ? table->GetResource(Variant(name)) : nullptr;
  }

  // Sample and music handles handed out and not freed.
  std::set<SoundHandle> live;
  std::vector<std::string> opened;
  std::vector<SampleCall> samples_loaded;
  std::vector<std::string> musics_loaded;
  std::vector<SoundHandle> samples_freed;
  std::vector<SoundHandle> musics_freed;
  std::map<std::string, std::vector<std::uint8_t>> memory_files;
  IResourceCollection* table = nullptr;

 private:
  SoundHandle Handout(const std::string& file_name) {
    if (file_name.find("refused") != std::string::npos) return 0;
    live.insert(++last_handle_);
    return last_handle_;
  }
  void Free(SoundHandle handle, std::vector<SoundHandle>& record) {
    record.push_back(handle);
    live.erase(handle);
  }

  std::string folder_;
  SoundHandle last_handle_ = 100;
};

}  // namespace qm::resource_test
