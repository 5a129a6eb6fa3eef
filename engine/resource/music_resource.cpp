/*
 * Loads and frees a piece of music through the owner, either as a tracker module or as a looped
 * sample with one channel. The format read from storage decides which owner calls Load and Unload
 * make, so it has to be known before the owner is set. A group forwards its getters to the member
 * that the last Select stored.
 */
#include "engine/resource/music_resource.h"

#include "engine/core/random.h"
#include "engine/objects/storage_values.h"

namespace qm {
namespace {

// The order must match TMusicFormat, because the position found is cast straight to the enum.
constexpr std::string_view kMusicFormats = "/mo3/ogg";

}  // namespace

void TMusicResource::Load() {
  TResource::Load();
  // A second Load without Unload would lose the first music inside the sound library.
  if (GetOwner() == nullptr || handle_ != 0) return;
  if (format_ == TMusicFormat::Ogg)
    handle_ = GetOwner()->LoadLoopedSample(GetFileName(), sample_);
  else
    handle_ = GetOwner()->LoadMusic(GetFileName());
}

void TMusicResource::Unload() {
  if (GetOwner() != nullptr) {
    if (format_ == TMusicFormat::Ogg) {
      // For Ogg the handle is only a channel, so the sample behind it is what gets freed.
      if (sample_ != 0) GetOwner()->FreeSample(sample_);
    } else if (handle_ != 0) {
      GetOwner()->FreeMusic(handle_);
    }
  }
  handle_ = 0;
  sample_ = 0;
  TResource::Unload();
}

void TMusicResource::LoadData(const HierStoragePtr& storage) {
  TResource::LoadData(storage);
  format_ = static_cast<TMusicFormat>(ReadStorageEnum(storage, "format", kMusicFormats, 0));
}

void TMusicResource::SaveData(const HierStoragePtr& storage) {
  TResource::SaveData(storage);
  // Written for Ogg only; a missing attribute reads back as index 0, Mo3.
  WriteStorageEnum(storage, "format", kMusicFormats, static_cast<int>(format_),
                   format_ == TMusicFormat::Ogg);
}

SoundHandle TMusicGroupResource::GetHandle() { return chosen_ ? chosen_->GetHandle() : 0; }

TMusicFormat TMusicGroupResource::GetFormat() {
  return chosen_ ? chosen_->GetFormat() : TMusicFormat::Ogg;
}

void TMusicGroupResource::Select() {
  const auto index = static_cast<int>(RandomInt(GetMembers().GetCount()));
  chosen_ = std::dynamic_pointer_cast<IMusicResource>(GetMembers().GetResource(index));
}

void TMusicGroupResource::Release() {
  chosen_.reset();
  TGroupResource::Release();
}

}  // namespace qm
