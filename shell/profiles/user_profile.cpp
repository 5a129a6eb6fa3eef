/*
 * Loads and saves one player's name, values and data text. Initialize must run first, since both
 * directions use the parameter set it creates.
 */
#include "shell/profiles/user_profile.h"

#include "shell/player_files/stored_text.h"

namespace qm {

namespace {
constexpr char kDataStorageTag[] = "datastorage";
}  // namespace

void TUserProfile::Initialize() {
  TPersistObject::Initialize();
  SetTagName("userprofile");
  params_ = CreateObject<TParamCollection>();
}

void TUserProfile::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  // Loading fills the existing set, so pointers handed out by GetParams stay attached to the
  // profile.
  if (const HierStoragePtr params = storage->GetChild(params_->GetTagName(), 0)) params_->Load(params);
  if (auto text = storage->ReadChildText(kDataStorageTag)) data_storage_ = std::move(*text);
}

void TUserProfile::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  params_->Save(storage->AddChild(params_->GetTagName()));
  // Only the written text is normalized; data_storage_ keeps its carriage returns until the next
  // load.
  if (!data_storage_.empty()) storage->WriteChildText(kDataStorageTag, XmlElementText(data_storage_));
}

}  // namespace qm
