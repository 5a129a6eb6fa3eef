#pragma once

#include <memory>

#include "engine/resource/group_resource.h"
#include "engine/resource/resource.h"
#include "engine/resource/resource_owner.h"

namespace qm {

enum class TMusicFormat : int { Mo3 = 0, Ogg = 1 };

class IMusicResource : public virtual IResource {
 public:
  // A music handle (tracker module) or a channel of the looped sample (Ogg); 0 when unloaded.
  virtual SoundHandle GetHandle() = 0;
  virtual TMusicFormat GetFormat() = 0;
  // Called by the playback code before every play.
  virtual void Select() = 0;
};
using MusicResourcePtr = std::shared_ptr<IMusicResource>;

// A piece of music. Attribute "format": "mo3" (a tracker module, the default) or "ogg" (a
// looped sample).
class TMusicResource : public TResource, public virtual IMusicResource {
 public:
  using TResource::Load;
  // Loads through the owner unless it holds the music already.
  void Load() override;
  void Unload() override;

  SoundHandle GetHandle() override { return handle_; }
  TMusicFormat GetFormat() override { return format_; }
  void Select() override {}

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  TMusicFormat format_ = TMusicFormat::Mo3;
  SoundHandle handle_ = 0;
  SoundHandle sample_ = 0;  // the looped sample behind an Ogg channel
};

// Music of which every play picks one member at random.
class TMusicGroupResource : public TGroupResource, public virtual IMusicResource {
 public:
  // The chosen member's values; without one handle 0 and format Ogg.
  SoundHandle GetHandle() override;
  TMusicFormat GetFormat() override;
  // Picks a member uniformly at random; one that is not music leaves none chosen.
  void Select() override;
  void Release() override;

 private:
  MusicResourcePtr chosen_;
};

}  // namespace qm
