/*
 * Loads and frees one sample through the owner, with a limit on simultaneous playbacks and a
 * master volume. A group answers with the values of the member picked by its last Select, or with
 * defaults when none is chosen.
 */
#include "engine/resource/sound_resource.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/objects/storage_values.h"

namespace qm {

void TSoundResource::Load() {
  TResource::Load();
  // A second Load without Unload would lose the first sample inside the sound library.
  if (GetOwner() != nullptr && handle_ == 0)
    handle_ = GetOwner()->LoadSample(GetFileName(), max_playbacks_, false);
}

void TSoundResource::Unload() {
  if (GetOwner() != nullptr && handle_ != 0) GetOwner()->FreeSample(handle_);
  handle_ = 0;
  TResource::Unload();
}

void TSoundResource::SetOwner(IResourceOwner* owner) {
  // Must run before the base call, which may load the sample with this limit.
  if (max_playbacks_ == 0) max_playbacks_ = 1;
  TResource::SetOwner(owner);
}

void TSoundResource::LoadData(const HierStoragePtr& storage) {
  TResource::LoadData(storage);
  // Clamping before the narrowing cast keeps 70000 at 65535 instead of wrapping to 4464.
  max_playbacks_ = static_cast<std::uint16_t>(std::clamp(ReadStorageInt(storage, "maxplaybacks", 0), 0, 0xFFFF));
  master_volume_ = static_cast<std::uint8_t>(std::clamp(ReadStorageInt(storage, "master_volume", 100), 0, 100));
}

void TSoundResource::SaveData(const HierStoragePtr& storage) {
  TResource::SaveData(storage);
  WriteStorageInt(storage, "maxplaybacks", max_playbacks_, max_playbacks_ != 0);
  WriteStorageInt(storage, "master_volume", master_volume_, master_volume_ != 100);
}

SoundHandle TSoundGroupResource::GetHandle() { return chosen_ ? chosen_->GetHandle() : 0; }

int TSoundGroupResource::GetMasterVolume() { return chosen_ ? chosen_->GetMasterVolume() : 100; }

void TSoundGroupResource::Select() {
  const auto index = static_cast<int>(RandomInt(GetMembers().GetCount()));
  // The cast gives null for a member that is not a sound, which clears the previous choice.
  chosen_ = std::dynamic_pointer_cast<ISoundResource>(GetMembers().GetResource(index));
}

void TSoundGroupResource::Release() {
  // Dropped first, so the getters no longer reach a member once the group is released.
  chosen_.reset();
  TGroupResource::Release();
}

}  // namespace qm
