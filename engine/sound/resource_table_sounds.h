/*
 * Answers playback's queries by casting entries of a shared resource collection to the kind asked
 * for.
 */
#pragma once

#include <memory>

#include "engine/resource/resource_collection.h"
#include "engine/sound/sound_resource_table.h"

namespace qm {

// The engine's resource table as playback sees it: its sound and music resources.
class TResourceTableSounds final : public ISoundResourceTable {
 public:
  // The table must not be null: the lookups use it without a test.
  explicit TResourceTableSounds(std::shared_ptr<IResourceCollection> table)
      : table_(std::move(table)) {}

  std::optional<TSoundChoice> SelectSound(std::string_view name) override;
  std::optional<platform::SoundHandle> SelectMusic(std::string_view name) override;
  platform::SoundHandle GetSoundHandle(std::string_view name) override;
  platform::SoundHandle GetMusicHandle(std::string_view name) override;
  std::vector<platform::SoundHandle> GetSoundHandles() override;

 private:
  // Null both when the name is absent and when it belongs to a resource of another kind, so
  // callers need a single test.
  template <class Kind>
  std::shared_ptr<Kind> Find(std::string_view name) const {
    return std::dynamic_pointer_cast<Kind>(table_->GetResource(Variant(name)));
  }

  std::shared_ptr<IResourceCollection> table_;
};

}  // namespace qm
