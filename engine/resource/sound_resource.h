#pragma once

#include <cstdint>
#include <memory>

#include "engine/resource/group_resource.h"
#include "engine/resource/resource.h"
#include "engine/resource/resource_owner.h"

namespace qm {

class ISoundResource : public virtual IResource {
 public:
  // The sound library's sample handle; 0 while unloaded or when the library refused it.
  virtual SoundHandle GetHandle() = 0;
  virtual int GetMasterVolume() = 0;  // 0-100
  // Called by the playback code before every play.
  virtual void Select() = 0;
};
using SoundResourcePtr = std::shared_ptr<ISoundResource>;

// A sample. Attributes "maxplaybacks" (default 0, which loads as 1) and "master_volume"
// (default 100).
class TSoundResource : public TResource, public virtual ISoundResource {
 public:
  using TResource::Load;
  // Loads the sample through the owner unless it holds one already.
  void Load() override;
  void Unload() override;
  void SetOwner(IResourceOwner* owner) override;

  SoundHandle GetHandle() override { return handle_; }
  int GetMasterVolume() override { return master_volume_; }
  void Select() override {}

  int GetMaxPlaybacks() const { return max_playbacks_; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  SoundHandle handle_ = 0;
  std::uint16_t max_playbacks_ = 0;
  std::uint8_t master_volume_ = 100;
};

// Sounds of which every play picks one member at random.
class TSoundGroupResource : public TGroupResource, public virtual ISoundResource {
 public:
  // The chosen member's values; without one handle 0 and master volume 100.
  SoundHandle GetHandle() override;
  int GetMasterVolume() override;
  // Picks a member uniformly at random; one that is not a sound leaves none chosen.
  void Select() override;
  void Release() override;

 private:
  SoundResourcePtr chosen_;
};

}  // namespace qm
